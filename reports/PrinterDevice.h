#pragma once
// One print job's or one dialog's printer: the port's resolution and page,
// orientation changes, and unit conversions between the screen and the
// printer. Each flavour remembers its last orientation for the whole run, so
// the next device of that flavour starts with it: the report flavour for
// reports and the printed summary, the envelope flavour for envelopes.

#include "reports/PrinterPort.h"

#include <memory>

namespace vb {

enum class PrinterFlavor { Report, Envelope };

// The orientation each flavour used last; portrait at every start.
struct RememberedOrientations {
    bool reportLandscape = false;
    bool envelopeLandscape = false;

    bool& of(PrinterFlavor flavor) {
        return flavor == PrinterFlavor::Report ? reportLandscape : envelopeLandscape;
    }
};

class PrinterDevice {
public:
    // Every job measures against a screen of this resolution.
    static constexpr int kScreenDpi = 96;

    // Applies landscape at once when the flavour last used it.
    PrinterDevice(PrinterFlavor flavor, RememberedOrientations& remembered,
                  std::unique_ptr<PrinterPort> port);

    PrinterFlavor flavor() const { return m_flavor; }
    PrinterPort& port() { return *m_port; }
    const PrinterPort& port() const { return *m_port; }

    int printerDpiX() const { return m_dpiX; }
    int printerDpiY() const { return m_dpiY; }
    int screenDpiY() const { return kScreenDpi; }
    // Re-read after every orientation change.
    int printableWidth() const { return m_width; }
    int printableHeight() const { return m_port->pageHeight(); }

    bool canSetOrientation() const { return m_port->canSetOrientation(); }
    bool isPortrait() const { return !m_port->isLandscape(); }
    // Turns the page and makes this the flavour's remembered orientation;
    // nothing changes on a printer that cannot turn.
    void setOrientation(bool portrait);

    int toPrinterUnits(int screenHeight) const { return mulDiv(screenHeight, m_dpiY, kScreenDpi); }
    int toScreenUnits(int printerHeight) const { return mulDiv(printerHeight, kScreenDpi, m_dpiY); }

    // The measure of a font on this printer (what a device context with the
    // font selected answers).
    std::unique_ptr<TextMetrics> metrics(const FontRecord& font) const {
        return m_port->metrics(font);
    }

private:
    PrinterFlavor m_flavor;
    RememberedOrientations& m_remembered;
    std::unique_ptr<PrinterPort> m_port;
    int m_dpiX = 0;
    int m_dpiY = 0;
    int m_width = 0;
};

} // namespace vb
