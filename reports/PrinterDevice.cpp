/*
 * Starts a printer in the orientation its flavour last used and keeps the cached width in step
 * with each turn.
 */
#include "reports/PrinterDevice.h"

namespace vb {

PrinterDevice::PrinterDevice(PrinterFlavor flavor, RememberedOrientations& remembered,
                             std::unique_ptr<PrinterPort> port)
    : m_flavor(flavor), m_remembered(remembered), m_port(std::move(port)), m_dpiX(m_port->dpiX()),
      m_dpiY(m_port->dpiY()), m_width(m_port->pageWidth()) {
    if (m_remembered.of(m_flavor))
        setOrientation(false);
}

void PrinterDevice::setOrientation(bool portrait) {
    if (!m_port->canSetOrientation())
        return;
    m_port->setLandscape(!portrait);
    // Read after the turn, since the port answers for the orientation set now.
    m_width = m_port->pageWidth();
    m_remembered.of(m_flavor) = !portrait;
}

} // namespace vb
