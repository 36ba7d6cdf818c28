#pragma once
// The printing settings kept for the run (never stored): the orientation
// each printer flavour used last and the report font.

#include "reports/PrinterDevice.h"
#include "reports/ReportFont.h"

namespace vb {

struct ReportSettings {
    RememberedOrientations orientations;
    ReportFont font;
};

} // namespace vb
