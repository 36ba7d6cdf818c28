#pragma once
// The platform's printer behind a PrinterDevice: its resolution, its page,
// its orientation and its measure of fonts. The program's port is a QPrinter
// on the desktop's default printer; tests put a fixed page in its place.

#include "reports/FontRecord.h"
#include "reports/TextMetrics.h"

#include <memory>

namespace vb {

class PrinterPort {
public:
    virtual ~PrinterPort() = default;
    virtual int dpiX() const = 0;
    virtual int dpiY() const = 0;
    // The printable area in device units for the orientation set now.
    virtual int pageWidth() const = 0;
    virtual int pageHeight() const = 0;
    // Whether the printer lets the program turn the page.
    virtual bool canSetOrientation() const = 0;
    virtual void setLandscape(bool landscape) = 0;
    virtual bool isLandscape() const = 0;
    // The measure of a font on this printer.
    virtual std::unique_ptr<TextMetrics> metrics(const FontRecord& font) const = 0;
};

} // namespace vb
