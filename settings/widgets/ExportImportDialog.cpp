/*
 * Asks for the separator, the delimiter and the fields of a text exchange, and turns the controls
 * into an ExchangeSettings value. The constructor builds two radio groups and a column block of
 * check boxes, giving each control an id by which radio and edit find it again. settings reads the
 * controls afresh on each call. OK goes through tryAccept, which closes the dialog only when those
 * settings report no problem.
 */
#include "settings/widgets/ExportImportDialog.h"

#include "controls/ControlId.h"
#include "controls/Cp1252Validator.h"
#include "platform/Codec.h"
#include "platform/MessageService.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vb {

namespace {

// Indexed by field number, so the order must match the catalog's fields: index 7 is "ZIP", and its
// check box gets the id 107.
constexpr std::array<const char*, FieldCatalog::kFieldCount> kFieldNames = {
    "Company", "First Name", "Last Name",  "Address 1", "Address 2", "City", "State",
    "ZIP",     "Country",    "Phone 1",    "Phone 2",   "Cellular",  "Fax",  "Email",
    "Type",    "Category 1", "Category 2", "Date",      "Notes"};

QRadioButton* makeRadio(QWidget* parent, const char* text, int id) {
    auto* r = new QRadioButton(QString::fromLatin1(text), parent);
    setControlId(r, id);
    return r;
}

// Holds at most one character, since a separator or delimiter is a single one; the validator
// belongs to the edit and is deleted with it.
QLineEdit* makeCharacterEdit(QWidget* parent, int id) {
    auto* e = new QLineEdit(parent);
    setControlId(e, id);
    e->setMaxLength(1);
    e->setValidator(new Cp1252Validator(e));
    e->setFixedWidth(32);
    return e;
}

// A group of three radio buttons, the last with a one-character edit.
QGroupBox* makeChoice(QWidget* parent, const char* title, QRadioButton* a, QRadioButton* b,
                      QRadioButton* other, QLineEdit* edit) {
    auto* box = new QGroupBox(QString::fromLatin1(title), parent);
    auto* layout = new QVBoxLayout(box);
    // Qt makes radio buttons exclusive among those with the same parent. Moving them from the
    // dialog into the box lets the separator and the delimiter each keep a choice of their own.
    for (QRadioButton* r : {a, b, other})
        r->setParent(box);
    edit->setParent(box);
    layout->addWidget(a);
    layout->addWidget(b);
    auto* row = new QHBoxLayout;
    row->addWidget(other);
    row->addWidget(edit);
    row->addStretch();
    layout->addLayout(row);
    // Typing a character means choosing it.
    QObject::connect(edit, &QLineEdit::textEdited, other, [other] { other->setChecked(true); });
    return box;
}

} // namespace

ExportImportDialog::ExportImportDialog(MessageService& messages, QWidget* parent)
    : QDialog(parent), m_messages(messages) {
    setObjectName(QString::fromLatin1(kName));
    setWindowTitle(QStringLiteral("Export/Import Options"));

    auto* grid = new QGridLayout(this);
    QRadioButton* tabs = makeRadio(this, "T&ABs", kTabs);
    QGroupBox* separator = makeChoice(
        this, "Fields Separator", tabs, makeRadio(this, "Co&mmas", kCommas),
        makeRadio(this, "O&ther :", kOtherSeparator), makeCharacterEdit(this, kSeparatorEdit));
    QRadioButton* nothing = makeRadio(this, "&Nothing", kNothing);
    QGroupBox* delimiter = makeChoice(
        this, "Fields Delimiter", nothing, makeRadio(this, "&Quotes", kQuotes),
        makeRadio(this, "Ot&her :", kOtherDelimiter), makeCharacterEdit(this, kDelimiterEdit));
    // Set after both groups exist, so that each starts with exactly one button checked and
    // settings finds a choice in either.
    tabs->setChecked(true);
    nothing->setChecked(true);
    grid->addWidget(separator, 0, 0);
    grid->addWidget(delimiter, 1, 0);

    auto* fields = new QGroupBox(QStringLiteral("Fields"), this);
    auto* fieldGrid = new QGridLayout(fields);
    constexpr int kRows = 10;
    // Fills the columns downwards, ten to a column: field 12 lands in row 2 of column 1, as 12 %
    // 10 is 2 and 12 / 10 is 1.
    for (int k = 0; k < FieldCatalog::kFieldCount; ++k) {
        auto* box = new QCheckBox(QString::fromLatin1(kFieldNames[size_t(k)]), fields);
        setControlId(box, kFirstField + k);
        box->setChecked(true);
        fieldGrid->addWidget(box, k % kRows, k / kRows);
        m_fields[size_t(k)] = box;
    }
    grid->addWidget(fields, 0, 1, 3, 1);

    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("&OK"), this);
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    setControlId(ok, kOk);
    setControlId(cancel, kCancel);
    ok->setDefault(true);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    grid->addLayout(buttons, 3, 0, 1, 2);
    grid->setRowStretch(2, 1);
    grid->setSizeConstraint(QLayout::SetFixedSize);

    // OK is not wired to accept directly, because the choices have to be checked first.
    connect(ok, &QPushButton::clicked, this, &ExportImportDialog::tryAccept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    tabs->setFocus();
}

QRadioButton* ExportImportDialog::radio(int id) const {
    return findControl<QRadioButton>(this, id);
}

QLineEdit* ExportImportDialog::edit(int id) const {
    return findControl<QLineEdit>(this, id);
}

// TABs and Nothing have no branch here: they are what ExchangeSettings starts with when no other
// button is checked. The text of both edits is taken over even while their radio button is off.
ExchangeSettings ExportImportDialog::settings() const {
    ExchangeSettings s;
    // A character the codec cannot encode yields an empty string here.
    auto text = [this](int id) { return Codec::fromUnicode(edit(id)->text()).value_or(""); };
    if (radio(kCommas)->isChecked())
        s.separatorChoice = ExchangeSettings::Separator::Commas;
    else if (radio(kOtherSeparator)->isChecked())
        s.separatorChoice = ExchangeSettings::Separator::Other;
    s.otherSeparator = text(kSeparatorEdit);
    if (radio(kQuotes)->isChecked())
        s.delimiterChoice = ExchangeSettings::Delimiter::Quotes;
    else if (radio(kOtherDelimiter)->isChecked())
        s.delimiterChoice = ExchangeSettings::Delimiter::Other;
    s.otherDelimiter = text(kDelimiterEdit);
    for (int k = 0; k < FieldCatalog::kFieldCount; ++k)
        s.included[size_t(k)] = m_fields[size_t(k)]->isChecked();
    return s;
}

// On a problem the message is shown and the dialog stays open with its controls unchanged, so the
// user can correct the choice.
void ExportImportDialog::tryAccept() {
    const QByteArray problem = settings().problem();
    if (problem.isEmpty()) {
        accept();
        return;
    }
    m_messages.show(problem, "Warning", MsgStyle::Ok | MsgStyle::IconExclamation,
                    MsgOwner::ActiveDialog);
}

} // namespace vb
