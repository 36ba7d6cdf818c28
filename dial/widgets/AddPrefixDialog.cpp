/*
 * Asks for one prefix entry in a small modal form: the stored bytes become Unicode for the two
 * edits and are turned back into bytes when the result is read. A caller normally needs only
 * ask(), which runs the dialog and reads the edits after OK, so that a cancel gives an empty
 * optional and not an entry with empty texts.
 */
#include "dial/widgets/AddPrefixDialog.h"

#include "controls/ControlId.h"
#include "controls/Cp1252Validator.h"
#include "controls/PageFonts.h"
#include "dial/widgets/DialogButtons.h"
#include "platform/Codec.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace vb {

namespace {
QLineEdit* textEdit(QWidget* owner, int id, const QByteArray& text) {
    auto* e = new QLineEdit(owner);
    setControlId(e, id);
    e->setMaxLength(PrefixList::kMaxText);
    e->setValidator(new Cp1252Validator(e));
    e->setText(Codec::toUnicode(text));
    e->setMinimumWidth(220);
    return e;
}
} // namespace

AddPrefixDialog::AddPrefixDialog(const PrefixEntry& entry, QWidget* owner) : QDialog(owner) {
    setObjectName(QString::fromLatin1(kName));
    setWindowTitle(QStringLiteral("Add Prefix Item"));
    setFont(PageFonts::pageFont());
    m_name = textEdit(this, 101, entry.name);
    m_number = textEdit(this, 102, entry.number);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Prefix Name:"), m_name);
    form->addRow(QStringLiteral("Prefix Number:"), m_number);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(okCancelButtons(this));
    setFixedSize(sizeHint());
}

PrefixEntry AddPrefixDialog::entry() const {
    // A text that cannot be converted comes back as an empty field, just like an edit left blank.
    return {Codec::fromUnicode(m_name->text()).value_or(QByteArray()),
            Codec::fromUnicode(m_number->text()).value_or(QByteArray())};
}

std::optional<PrefixEntry> AddPrefixDialog::ask(const PrefixEntry& entry, QWidget* owner) {
    AddPrefixDialog dialog(entry, owner);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.entry();
}

} // namespace vb
