#pragma once
// The printing settings kept for the run (never stored): the orientation
// each printer flavour used last, the report font and the report options.

#include "reports/PrinterDevice.h"
#include "reports/ReportFont.h"
#include "reports/ReportOptions.h"

namespace vb {

struct ReportSettings {
    RememberedOrientations orientations;
    ReportFont font;
    ReportOptions options;
};

} // namespace vb
