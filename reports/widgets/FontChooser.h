#pragma once
// The font dialog for a printed font. It opens on the family that really
// draws the stored face (an alias such as "Arial" is shown as the face
// fontconfig gives for it) at the stored height in screen units, and its
// answer becomes a record as chosenRecord() says: OK on what it opened on
// changes nothing.

#include "reports/FontRecord.h"
#include "reports/PrinterDevice.h"

#include <functional>

class QFontDialog;
class QWidget;

namespace vb {

// Runs the dialog and answers its result; tests answer it without a screen.
using FontDialogRunner = std::function<int(QFontDialog&)>;

// True when the user confirmed; font then holds the choice. Cancel leaves
// font exactly as it was.
bool chooseFont(QWidget* owner, const PrinterDevice& device, FontRecord& font,
                const FontDialogRunner& run = {});

} // namespace vb
