/*
 * Asks for a template name in a one-line edit and hands it out as code-page bytes. The constructor
 * builds the whole dialog and ties OK and Cancel to accept() and reject(); the caller reads name()
 * after the dialog has been accepted.
 */
#include "record/widgets/TemplateNameDialog.h"

#include "controls/ControlId.h"
#include "controls/Cp1252Validator.h"
#include "controls/PageFonts.h"
#include "platform/Codec.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vb {

TemplateNameDialog::TemplateNameDialog(QWidget* owner) : QDialog(owner) {
    setObjectName(QString::fromLatin1(kName));
    setWindowTitle(QStringLiteral("SAVE TEMPLATE"));
    setFont(PageFonts::pageFont());
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(QStringLiteral("Enter Template Name:"), this);
    m_edit = new QLineEdit(this);
    setControlId(m_edit, 101);
    m_edit->setMaxLength(kMaxName);
    // The line edit does not take ownership of a validator; as its child, the validator is deleted
    // along with it.
    m_edit->setValidator(new Cp1252Validator(m_edit));
    m_edit->setMinimumWidth(260);
    label->setBuddy(m_edit);
    layout->addWidget(label);
    layout->addWidget(m_edit);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // Their own letters: Alt+O must not type an "o" into the name.
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("&OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("&Cancel"));
    setControlId(buttons->button(QDialogButtonBox::Ok), 1);
    setControlId(buttons->button(QDialogButtonBox::Cancel), 2);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // Comes last because the size hint has to include every widget above; one added after this
    // would not get its space.
    setFixedSize(sizeHint());
}

QByteArray TemplateNameDialog::name() const {
    // Text that cannot be converted gives an empty array, just as an empty edit does, so the
    // caller cannot tell the two apart.
    return Codec::fromUnicode(m_edit->text()).value_or(QByteArray());
}

} // namespace vb
