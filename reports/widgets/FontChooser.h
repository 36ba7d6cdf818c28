#pragma once
// The font dialog for a printed font. The record's height is shown in
// screen units and converted back to the printer's afterwards.

#include "reports/FontRecord.h"
#include "reports/PrinterDevice.h"

class QWidget;

namespace vb {

// True when the user confirmed; font then holds the choice. Cancel leaves
// font exactly as it was.
bool chooseFont(QWidget* owner, const PrinterDevice& device, FontRecord& font);

} // namespace vb
