#pragma once
// The desktop's printer as a PrinterPort: a QPrinter on the default CUPS
// printer (or the first one there is), at 300 dpi whatever the printer's own
// resolution, measured from the printable area. With no printer at all it
// prints into a PDF file on the locale's paper, named when a job starts.

#include "reports/PrinterDevice.h"
#include "reports/PrinterPort.h"

#include <QPrinter>

namespace vb {

class QtPrinterPort : public PrinterPort {
public:
    static constexpr int kResolution = 300;

    QtPrinterPort();

    QPrinter& printer() { return m_printer; }
    // No printer: the job goes into a PDF file.
    bool printsToPdf() const { return m_toPdf; }

    int dpiX() const override { return kResolution; }
    int dpiY() const override { return kResolution; }
    int pageWidth() const override;
    int pageHeight() const override;
    bool canSetOrientation() const override { return true; }
    void setLandscape(bool landscape) override;
    bool isLandscape() const override;
    // Each distinct short text measured once (TextWidthCache).
    std::unique_ptr<TextMetrics> metrics(const FontRecord& font) const override;
    // Every text shaped anew, as the cache's answers are checked against.
    std::unique_ptr<TextMetrics> uncachedMetrics(const FontRecord& font) const;

private:
    QPrinter m_printer;
    bool m_toPdf = false;
};

} // namespace vb

namespace vb {

// A device of that flavour on the desktop's printer.
inline PrinterDevice makePrinterDevice(PrinterFlavor flavor, RememberedOrientations& remembered) {
    return PrinterDevice(flavor, remembered, std::make_unique<QtPrinterPort>());
}

} // namespace vb
