/*
 * Builds the modal search dialog in code and turns what the user leaves in it into a request.
 * ask() does the whole round: it fills the dialog with the last text, waits for it to close, and
 * reads the request while the controls still exist. Text comes in and goes out as bytes, and is
 * Unicode only inside the edit.
 */
#include "book/widgets/SearchDialog.h"

#include "controls/ControlId.h"
#include "controls/Cp1252Validator.h"
#include "platform/Codec.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vb {

SearchDialog::SearchDialog(const QByteArray& lastText, QWidget* parent) : QDialog(parent) {
    setObjectName(QString::fromLatin1(kName));
    setWindowTitle(QStringLiteral("Search"));

    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(QStringLiteral("Text to Find:"), this);
    layout->addWidget(label);
    m_text = new QLineEdit(this);
    setControlId(m_text, kText);
    m_text->setMaxLength(SearchState::kMaxTextLength);
    m_text->setValidator(new Cp1252Validator(m_text));
    m_text->setMinimumWidth(320);
    m_text->setText(Codec::toUnicode(lastText));
    // Selected, so that the first key typed replaces the old text.
    m_text->selectAll();
    label->setBuddy(m_text);
    layout->addWidget(m_text);

    auto* scope = new QGroupBox(this);
    auto* scopeLayout = new QHBoxLayout(scope);
    m_all = new QRadioButton(QStringLiteral("All Fields"), scope);
    m_company = new QRadioButton(QStringLiteral("Company Name"), scope);
    m_notes = new QRadioButton(QStringLiteral("Notes"), scope);
    setControlId(m_all, kAllFields);
    setControlId(m_company, kCompanyName);
    setControlId(m_notes, kNotes);
    for (QRadioButton* r : {m_all, m_company, m_notes})
        scopeLayout->addWidget(r);
    // Radio buttons with one parent exclude each other, so one stays checked from here on.
    // request() relies on that: it passes on two of the buttons and never asks about Notes.
    m_all->setChecked(true);
    layout->addWidget(scope);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    setControlId(buttons->button(QDialogButtonBox::Ok), 1);
    setControlId(buttons->button(QDialogButtonBox::Cancel), 2);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // Keeps the dialog at the size its contents need; the user cannot stretch it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    m_text->setFocus();
}

SearchRequest SearchDialog::request() const {
    SearchRequest r;
    // Text that cannot be converted becomes an empty search text, not an error.
    r.text = Codec::fromUnicode(m_text->text()).value_or(QByteArray());
    r.scope = SearchState::scopeOf(m_all->isChecked(), m_company->isChecked());
    return r;
}

// Gives null for an id that is none of the three scopes.
QRadioButton* SearchDialog::scopeButton(int id) const {
    switch (id) {
    case kAllFields:
        return m_all;
    case kCompanyName:
        return m_company;
    case kNotes:
        return m_notes;
    default:
        return nullptr;
    }
}

std::optional<SearchRequest> SearchDialog::ask(const QByteArray& lastText, QWidget* parent) {
    SearchDialog dialog(lastText, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.request();
}

} // namespace vb
