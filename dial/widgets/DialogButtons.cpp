/*
 * Builds the OK and Cancel row and connects it to the dialog's accept() and reject(); both are
 * virtual, so an override such as ModemDialog::accept() runs on OK.
 */
#include "dial/widgets/DialogButtons.h"

#include "controls/ControlId.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>

namespace vb {

QDialogButtonBox* okCancelButtons(QDialog* dialog) {
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    setControlId(buttons->button(QDialogButtonBox::Ok), 1);
    setControlId(buttons->button(QDialogButtonBox::Cancel), 2);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

} // namespace vb
