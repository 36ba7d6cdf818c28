#pragma once
// The OK and Cancel buttons (ids 1 and 2) at the foot of the dialling
// program's small dialogs.

class QDialog;
class QDialogButtonBox;

namespace vb {

QDialogButtonBox* okCancelButtons(QDialog* dialog);

} // namespace vb
