/*
 * Lays out the envelope printing dialog and moves data between its controls and two models, one
 * for envelopes and an optional one for label sheets, which may be null. The constructor fills the
 * controls from one snapshot and gives them ids, by which later code finds most of them again.
 * Button clicks go through command(). Changes to the sender list and the fonts reach the envelope
 * model at once, while the typed lines, positions and choices reach it only in ok(), through
 * choices(). setPrintOn() enables either the envelope controls or the label controls.
 */
#include "settings/widgets/EnvelopeDialog.h"

#include "controls/ControlId.h"
#include "controls/Cp1252Validator.h"
#include "controls/PageFonts.h"
#include "platform/Codec.h"
#include "settings/widgets/SenderAddressDialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QStringListModel>
#include <QVBoxLayout>

namespace vb {

namespace {

// The text as the bytes the model keeps. A text that cannot be converted gives an empty array, not
// a partial one.
QByteArray bytesOf(const QLineEdit* e) {
    return Codec::fromUnicode(e->text()).value_or(QByteArray());
}

QPushButton* makeButton(int id, const char* text, QWidget* parent) {
    auto* b = new QPushButton(QString::fromLatin1(text), parent);
    setControlId(b, id);
    // In a dialog Qt would make a focused button the default one. With this off, Enter still
    // presses OK while the focus is on Use or Fonts.
    b->setAutoDefault(false);
    return b;
}

template <typename T> T* makeChoice(int id, const char* text, QWidget* parent) {
    auto* c = new T(QString::fromLatin1(text), parent);
    setControlId(c, id);
    return c;
}

} // namespace

// labels may be null: then neither the "Print on:" box nor the label sheet box is made, and each
// use of them elsewhere tests for that. Both models are kept by the dialog, so they must outlive
// it.
EnvelopeDialog::EnvelopeDialog(EnvelopeDialogModel& model, LabelDialogModel* labels,
                               bool canSetOrientation, FontChooser chooseFont, QWidget* owner)
    : QDialog(owner), m_model(model), m_chooseFont(std::move(chooseFont)),
      m_askAddress(&SenderAddressDialog::ask), m_labels(labels) {
    setObjectName(QString::fromLatin1(kName));
    setWindowTitle(QStringLiteral("Envelopes"));
    setFont(PageFonts::pageFont());
    const EnvelopeDialogModel::Choices start = m_model.opening();

    // The return address and the stored senders. Controls are made in the
    // order Tab visits them.
    auto* sender = new QGroupBox(QStringLiteral("Return Address"), this);
    auto* senderLayout = new QVBoxLayout(sender);
    for (int i = 0; i < SenderAddress::kLineCount; ++i) {
        auto* e = new QLineEdit(sender);
        // The ids of the lines are consecutive from LineEdit on; use() and choices() reach line i
        // as LineEdit + i.
        setControlId(e, LineEdit + i);
        e->setMaxLength(SenderAddress::kMaxLine);
        e->setValidator(new Cp1252Validator(e));
        e->setMinimumWidth(250);
        e->setText(Codec::toUnicode(start.lines[size_t(i)]));
        // The five lines share one title; a screen reader tells them apart.
        e->setAccessibleName(sender->title() + QStringLiteral(" line %1").arg(i + 1));
        senderLayout->addWidget(e);
    }
    auto* listLabel = new QLabel(QStringLiteral("Senders:"), sender);
    m_list = new QListWidget(sender);
    setControlId(m_list, SenderListBox);
    m_list->setMinimumHeight(90);
    listLabel->setBuddy(m_list);
    QPushButton* useButton = makeButton(UseButton, "&Use", sender);
    QPushButton* addButton = makeButton(AddButton, "&Add", sender);
    QPushButton* deleteButton = makeButton(DeleteButton, "&Delete", sender);
    auto* listButtons = new QVBoxLayout;
    listButtons->addWidget(useButton);
    listButtons->addWidget(addButton);
    listButtons->addWidget(deleteButton);
    listButtons->addStretch();
    auto* listRow = new QHBoxLayout;
    listRow->addWidget(m_list, 1);
    listRow->addLayout(listButtons);
    senderLayout->addWidget(listLabel);
    senderLayout->addLayout(listRow);
    connect(useButton, &QPushButton::clicked, this, [this] { command(UseButton); });
    connect(addButton, &QPushButton::clicked, this, [this] { command(AddButton); });
    connect(deleteButton, &QPushButton::clicked, this, [this] { command(DeleteButton); });
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this] { command(UseButton); });
    // Disabling a group box disables what is in it, so this one entry covers the lines, the sender
    // list and its buttons.
    m_envelopeOnly.append(sender);

    // What to print on, at the top of the other column (and next in Tab's
    // order, which reaches the scope backwards from the first line as before).
    QGroupBox* printOn = nullptr;
    if (m_labels) {
        printOn = new QGroupBox(QStringLiteral("Print on:"), this);
        auto* printOnLayout = new QGridLayout(printOn);
        auto* envelopes = makeChoice<QRadioButton>(EnvelopesRadio, "&Envelopes", printOn);
        auto* sheet = makeChoice<QRadioButton>(LabelSheetRadio, "&Label sheet", printOn);
        auto* group = new QButtonGroup(printOn);
        group->addButton(envelopes);
        group->addButton(sheet);
        envelopes->setChecked(true);
        printOnLayout->addWidget(envelopes, 0, 0);
        printOnLayout->addWidget(sheet, 0, 1);
        // Without the catalog the choice stays visible but disabled, and the reason is given three
        // times: as tool tip, as description for a screen reader and as a note below the radio
        // buttons.
        if (!m_labels->available()) {
            sheet->setEnabled(false);
            const QString why = QString::fromLatin1(LabelDialogModel::kMissingCatalog);
            sheet->setToolTip(why);
            sheet->setAccessibleDescription(why);
            m_missingNote = new QLabel(why, printOn);
            m_missingNote->setWordWrap(true);
            printOnLayout->addWidget(m_missingNote, 1, 0, 1, 2);
        }
        // Only the sheet button is connected: the two exclude each other, so its toggled signal
        // reports a change in either direction.
        connect(sheet, &QRadioButton::toggled, this, [this](bool on) { setPrintOn(on); });
    }

    // Positions in inches and the fonts.
    auto* place = new QGroupBox(QStringLiteral("Position (inches) and Font"), this);
    auto* grid = new QGridLayout(place);
    const auto positionEdit = [this, place](int id, const QByteArray& text) {
        auto* e = new QLineEdit(place);
        setControlId(e, id);
        // The pattern limits the number of characters, not the value: "1.5" can be typed, "1.25"
        // is refused at its fourth character.
        e->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]{0,3}")), e));
        e->setFixedWidth(48);
        e->setText(Codec::toUnicode(text));
        return e;
    };
    // The ids of a row are used by index: X field, Y field, font button. The order of the rows
    // matters too, since it selects the positions below.
    const std::pair<const char*, std::array<int, 3>> blocks[] = {
        {"Return Address", {ReturnXEdit, ReturnYEdit, ReturnFontButton}},
        {"Addressee", {AddresseeXEdit, AddresseeYEdit, AddresseeFontButton}},
    };
    int row = 0;
    for (const auto& [title, ids] : blocks) {
        // The row's title names its fields and its button for a screen
        // reader: "Return Address X", "Addressee Fonts".
        const QString name = QString::fromLatin1(title) + QLatin1Char(' ');
        auto* titleLabel = new QLabel(QString::fromLatin1(title), place);
        // Positions are stored as X, Y for each row: the return address takes 0 and 1, the
        // addressee (row 1) takes 2 and 3. choices() must write them back in the same order.
        QLineEdit* x = positionEdit(ids[0], start.positions[size_t(2 * row)]);
        x->setAccessibleName(name + QLatin1Char('X'));
        QLineEdit* y = positionEdit(ids[1], start.positions[size_t(2 * row + 1)]);
        y->setAccessibleName(name + QLatin1Char('Y'));
        QWidget* const positions[] = {new QLabel(QStringLiteral("X:"), place), x,
                                      new QLabel(QStringLiteral("Y:"), place), y};
        QPushButton* fonts = makeButton(ids[2], "Fonts", place);
        fonts->setAccessibleName(name + fonts->text());
        // A copy for the lambda: ids refers into blocks, which is gone once the constructor
        // returns, long before a click.
        const int id = ids[2];
        connect(fonts, &QPushButton::clicked, this, [this, id] { command(id); });
        grid->addWidget(titleLabel, row, 0);
        // Labels and fields take columns 1 to 4, between the title in column 0 and the font button
        // in column 5.
        for (int k = 0; k < 4; ++k)
            grid->addWidget(positions[k], row, k + 1);
        grid->addWidget(fonts, row, 5);
        // A label takes the addressee in its font at its own place.
        m_envelopeOnly.append(QList<QWidget*>(std::begin(positions), std::end(positions)));
        // For the return address the title and the font button go as well; those of the addressee
        // stay usable for labels.
        if (id == ReturnFontButton)
            m_envelopeOnly.append({titleLabel, fonts});
        ++row;
    }
    // Made here, between the positions and the Include box, to keep its place in the Tab order;
    // the layout puts it on the page further down.
    if (m_labels)
        m_labelChoice = makeLabelChoice(this);

    auto* include = new QGroupBox(QStringLiteral("Include"), this);
    auto* includeLayout = new QVBoxLayout(include);
    auto* company = makeChoice<QCheckBox>(CompanyCheck, "Company Name", include);
    auto* person = makeChoice<QCheckBox>(PersonCheck, "Person Name", include);
    company->setChecked(start.includeCompany);
    person->setChecked(start.includePerson);
    includeLayout->addWidget(company);
    includeLayout->addWidget(person);

    // Builds a titled box of radio buttons that exclude each other, with the one whose id is
    // checked switched on. The caller places the box in a layout.
    const auto radioGroup = [this](const char* title,
                                   std::initializer_list<std::pair<int, const char*>> radios,
                                   int checked) {
        auto* box = new QGroupBox(QString::fromLatin1(title), this);
        auto* lay = new QVBoxLayout(box);
        auto* group = new QButtonGroup(box);
        for (const auto& [id, text] : radios) {
            auto* r = makeChoice<QRadioButton>(id, text, box);
            r->setChecked(id == checked);
            group->addButton(r);
            lay->addWidget(r);
        }
        return box;
    };
    // Orientation and scope do not come from the opening choices: the dialog starts with Portrait
    // and Current Record each time.
    QGroupBox* orientation = radioGroup(
        "Orientation", {{PortraitRadio, "Portrait"}, {LandscapeRadio, "Landscape"}}, PortraitRadio);
    QGroupBox* scope = radioGroup("Print",
                                  {{AllRecordsRadio, "All Records"},
                                   {AllFollowingRadio, "All Following"},
                                   {CurrentRecordRadio, "Current Record"}},
                                  CurrentRecordRadio);
    // Disabled on its own, not through its box, so it stays disabled when setPrintOn() enables the
    // Orientation box again.
    control(LandscapeRadio)->setEnabled(canSetOrientation);
    m_envelopeOnly.append(orientation);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    setControlId(ok, 1);
    ok->setDefault(true);
    QPushButton* cancel = makeButton(2, "Cancel", this);
    connect(ok, &QPushButton::clicked, this, [this] { command(1); });
    connect(cancel, &QPushButton::clicked, this, [this] { command(2); });

    auto* choicesRow = new QHBoxLayout;
    choicesRow->addWidget(include);
    choicesRow->addWidget(orientation);
    choicesRow->addWidget(scope);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* right = new QVBoxLayout;
    if (printOn)
        right->addWidget(printOn);
    right->addWidget(place);
    if (m_labelChoice)
        right->addWidget(m_labelChoice);
    right->addLayout(choicesRow);
    right->addStretch();
    right->addLayout(buttons);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(sender);
    layout->addLayout(right);

    fillSenders(0);
    if (m_labels) {
        const bool onLabels = m_labels->onLabels();
        static_cast<QAbstractButton*>(control(onLabels ? LabelSheetRadio : EnvelopesRadio))
            ->setChecked(true);
        // Needed besides the signal: Envelopes is already checked, so checking it again toggles
        // nothing, and the label box would stay enabled.
        setPrintOn(onLabels);
    }
    if (printsOnLabels())
        control(LabelFindEdit)->setFocus();
    else
        edit(LineEdit)->setFocus();
    // Comes last, when every control has its text and the layout knows its size; from here on the
    // user cannot resize the dialog.
    setFixedSize(sizeHint());
}

// Needs m_labels. The find field narrows the list, the list sets the chosen sheet, and the sheet
// sets the range of the start position.
QWidget* EnvelopeDialog::makeLabelChoice(QWidget* parent) {
    auto* box = new QGroupBox(QStringLiteral("Label Sheet"), parent);
    auto* grid = new QGridLayout(box);
    auto* findLabel = new QLabel(QStringLiteral("Fi&nd:"), box);
    auto* find = new QLineEdit(box);
    setControlId(find, LabelFindEdit);
    find->setClearButtonEnabled(true);
    findLabel->setBuddy(find);
    m_labelNames = new QStringListModel(box);
    m_labelList = new QListView(box);
    setControlId(m_labelList, LabelList);
    m_labelList->setModel(m_labelNames);
    m_labelList->setAccessibleName(QStringLiteral("Label sheets"));
    m_labelList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_labelList->setUniformItemSizes(true);
    m_labelList->setMinimumSize(440, 150);
    auto* startLabel = new QLabel(QStringLiteral("&Start at label:"), box);
    m_startAt = new QSpinBox(box);
    setControlId(m_startAt, StartAtSpin);
    startLabel->setBuddy(m_startAt);
    grid->addWidget(findLabel, 0, 0);
    grid->addWidget(find, 0, 1, 1, 2);
    grid->addWidget(m_labelList, 1, 0, 1, 3);
    grid->addWidget(startLabel, 2, 0);
    grid->addWidget(m_startAt, 2, 1);
    grid->setColumnStretch(2, 1);

    connect(find, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_labels->setFilter(text);
        showLabels();
    });
    // The selection model must be fetched after setModel(), which gives the view a new one; a
    // connection to the earlier one would never report a row.
    connect(m_labelList->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& index) { chooseLabel(index.row()); });
    // Goes before setValue(), because it sets the range: a spin box starts with 0 to 99 and would
    // cut a larger start position to 99.
    showLabels();
    m_startAt->setValue(m_labels->start());
    return box;
}

void EnvelopeDialog::showLabels() {
    m_labelNames->setStringList(m_labels->shownNames());
    const int row = m_labels->currentRow();
    if (row >= 0) {
        const QModelIndex index = m_labelNames->index(row);
        m_labelList->setCurrentIndex(index);
        m_labelList->scrollTo(index, QAbstractItemView::PositionAtCenter);
    }
    // Called even without a current row: then no index was set and no signal came, and the label
    // model still has to be told -1.
    chooseLabel(row);
}

// row counts in the filtered list, as shown, and is -1 when nothing is current. The limit is read
// after choose(), and the spin box pulls its value into the new range: 25 becomes 10 on a sheet
// with 10 labels.
void EnvelopeDialog::chooseLabel(int row) {
    m_labels->choose(row);
    const int labels = m_labels->maxStart();
    m_startAt->setRange(1, labels);
    m_startAt->setSuffix(QStringLiteral(" of %1").arg(labels));
}

// Label controls and envelope controls are never enabled together. Disabled ones keep their
// contents, so switching back and forth loses nothing typed.
void EnvelopeDialog::setPrintOn(bool labels) {
    for (QWidget* w : std::as_const(m_envelopeOnly))
        w->setEnabled(!labels);
    if (m_labelChoice)
        m_labelChoice->setEnabled(labels);
}

// The test of m_labels comes first because the radio button exists only with a label model.
bool EnvelopeDialog::printsOnLabels() const {
    return m_labels && static_cast<QAbstractButton*>(control(LabelSheetRadio))->isChecked();
}

QWidget* EnvelopeDialog::control(int id) const {
    return findControl<QWidget>(this, id);
}

QLineEdit* EnvelopeDialog::edit(int id) const {
    return findControl<QLineEdit>(this, id);
}

// Rebuilds the list in the order of the model, so that a row number can be handed to the model's
// use() and remove() as it is.
void EnvelopeDialog::fillSenders(int select) {
    m_list->clear();
    for (const SenderAddress& a : m_model.senders().items())
        m_list->addItem(Codec::toUnicode(a.key()));
    // The range for clamp exists only when the list has a row; with none, its upper end would be
    // -1, below the lower one.
    if (m_list->count() > 0)
        m_list->setCurrentRow(std::clamp(select, 0, m_list->count() - 1));
}

EnvelopeDialogModel::Choices EnvelopeDialog::choices() const {
    EnvelopeDialogModel::Choices c;
    // The cast is not checked at run time: pass only ids of radio buttons and check boxes.
    const auto checked = [this](int id) {
        return static_cast<QAbstractButton*>(control(id))->isChecked();
    };
    // Current Record is what remains when neither of the other two is checked.
    c.scope = checked(AllRecordsRadio)     ? EnvelopeOptions::AllRecords
              : checked(AllFollowingRadio) ? EnvelopeOptions::AllFollowing
                                           : EnvelopeOptions::CurrentRecord;
    const int positions[] = {ReturnXEdit, ReturnYEdit, AddresseeXEdit, AddresseeYEdit};
    for (size_t i = 0; i < c.positions.size(); ++i)
        c.positions[i] = bytesOf(edit(positions[i]));
    for (int i = 0; i < SenderAddress::kLineCount; ++i)
        c.lines[size_t(i)] = bytesOf(edit(LineEdit + i));
    c.includeCompany = checked(CompanyCheck);
    c.includePerson = checked(PersonCheck);
    c.portrait = !checked(LandscapeRadio);
    return c;
}

void EnvelopeDialog::command(int id) {
    switch (id) {
    case 1:
        ok();
        break;
    case 2:
        reject();
        break;
    case UseButton:
        use();
        break;
    case AddButton:
        add();
        break;
    case DeleteButton:
        remove();
        break;
    case ReturnFontButton:
        chooseFont(m_model.returnFont());
        break;
    case AddresseeFontButton:
        chooseFont(m_model.addresseeFont());
        break;
    default:
        break;
    }
}

// Replaces all the lines, including those the stored sender leaves empty. The model receives them
// as the return address only with OK.
void EnvelopeDialog::use() {
    const int row = m_list->currentRow();
    if (row < 0)
        return;
    const SenderLines lines = m_model.use(row);
    for (int i = 0; i < SenderAddress::kLineCount; ++i)
        edit(LineEdit + i)->setText(Codec::toUnicode(lines[size_t(i)]));
}

void EnvelopeDialog::add() {
    // No value means that no address was given; the list and its selection then stay as they are.
    const std::optional<SenderLines> lines = m_askAddress(this);
    if (!lines)
        return;
    const int at = m_model.add(*lines);
    // Selects the sender at the index the model returned, or the first one when that is negative.
    fillSenders(at >= 0 ? at : 0);
}

void EnvelopeDialog::remove() {
    if (m_list->count() == 0)
        return;
    if (m_model.remove(m_list->currentRow()))
        fillSenders(0);
}

// font is the model's own record, so what the chooser writes to it is in the model at once;
// choices() does not collect fonts. Without a chooser the button does nothing.
void EnvelopeDialog::chooseFont(FontRecord& font) {
    if (m_chooseFont)
        m_chooseFont(this, font);
}

void EnvelopeDialog::ok() {
    // The label model is asked first: when it refuses, the dialog stays open and the envelope
    // model has not yet taken the choices.
    if (m_labels && !m_labels->accept(printsOnLabels(), m_startAt->value()))
        return;
    m_model.accept(choices());
    // The choices are handed over before close(); when that returns false, the dialog stays open.
    if (m_model.close())
        QDialog::accept();
}

// Qt calls this for Escape and for the window's close button too, so those pass through the
// model's close() like Cancel and can be held back by it.
void EnvelopeDialog::reject() {
    if (m_model.close())
        QDialog::reject();
}

} // namespace vb
