#include "settings/widgets/EnvelopePrinter.h"

#include "platform/Codec.h"
#include "reports/PdfFile.h"
#include "reports/widgets/QtPrinterPort.h"
#include "reports/widgets/ReportFontQt.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPrinter>

namespace vb {

namespace {

const QString kTitle = QStringLiteral("Envelope");

QtPrinterPort* qtPort(PrinterDevice& device) {
    return dynamic_cast<QtPrinterPort*>(&device.port());
}

} // namespace

EnvelopePrinter::EnvelopePrinter(MessageService& messages, const EnvelopeOptions& options,
                                 DeviceMaker device, QWidget* owner)
    : m_messages(messages), m_options(options), m_makeDevice(std::move(device)),
      m_preview(options.includeCompany, options.includePerson, owner) {
    PrinterDevice probe = m_makeDevice();
    const QtPrinterPort* port = qtPort(probe);
    m_printsToPdf = port && port->printsToPdf();
}

EnvelopePrinter::~EnvelopePrinter() {
    finish();
}

void EnvelopePrinter::report(const char* text) {
    m_messages.show(text, "ERROR", MsgStyle::IconStop | MsgStyle::Ok, MsgOwner::ActiveDialog);
}

void EnvelopePrinter::showPreview(const EnvelopePreview& envelope) {
    m_preview.showEnvelope(envelope);
}

void EnvelopePrinter::drawPage(QPainter& painter, QPrinter& printer, const PrinterDevice& device,
                               const EnvelopePreview& envelope) {
    const QFont returnFont = toQFont(m_options.returnFont, device.printerDpiY());
    const QFont addresseeFont = toQFont(m_options.addresseeFont, device.printerDpiY());
    const QFontMetrics returnMetrics(returnFont, &printer);
    const QFontMetrics addresseeMetrics(addresseeFont, &printer);
    const EnvelopePreview::Device geometry{device.printerDpiX(), device.printerDpiY(),
                                           returnMetrics.height(), addresseeMetrics.height()};
    // Each text's position is the top of its line.
    for (const EnvelopeText& t : envelope.pageTexts(m_options, geometry)) {
        painter.setFont(t.large ? addresseeFont : returnFont);
        const int ascent = t.large ? addresseeMetrics.ascent() : returnMetrics.ascent();
        painter.drawText(t.x, t.y + ascent, Codec::toUnicode(t.text));
    }
}

void EnvelopePrinter::print(const EnvelopePreview& envelope) {
    if (m_printsToPdf) {
        if (m_pdfFailed || m_pdfName.isEmpty())
            return;
        if (!m_pdfDevice) {
            // The PDF takes the place of a file of that name only once it is whole.
            m_pdfFile = std::make_unique<SafeSave::Pending>(m_pdfName);
            if (m_pdfFile->tempName().isEmpty()) {
                m_pdfFailed = true;
                report("The PDF file could not be written. Nothing was printed.");
                return;
            }
            m_pdfDevice = std::make_unique<PrinterDevice>(m_makeDevice());
            m_pdfDevice->setOrientation(m_options.portrait);
            QPrinter& printer = qtPort(*m_pdfDevice)->printer();
            printer.setOutputFileName(m_pdfFile->tempName());
            printer.setDocName(kTitle);
            printer.setCreator(QApplication::applicationName());
            if (!m_pdfPainter.begin(&printer)) {
                m_pdfFailed = true;
                report("The PDF file could not be written. Nothing was printed.");
                return;
            }
        } else if (!qtPort(*m_pdfDevice)->printer().newPage()) {
            m_pdfFailed = true;
            report("The PDF file could not be written. The envelopes were not printed completely.");
            return;
        }
        drawPage(m_pdfPainter, qtPort(*m_pdfDevice)->printer(), *m_pdfDevice, envelope);
        return;
    }

    // A job of its own for every envelope, on a fresh printer object.
    PrinterDevice device = m_makeDevice();
    device.setOrientation(m_options.portrait);
    QtPrinterPort* port = qtPort(device);
    if (!port)
        return;
    QPrinter& printer = port->printer();
    printer.setDocName(kTitle);
    printer.setCreator(QApplication::applicationName());
    QPainter painter;
    if (!painter.begin(&printer)) {
        report("The printer could not be opened. The envelope was not printed.");
        return;
    }
    drawPage(painter, printer, device, envelope);
    if (!painter.end() || printer.printerState() == QPrinter::Error)
        report("The printer reported an error. The envelope was not printed completely.");
}

bool EnvelopePrinter::finish() {
    if (!m_pdfPainter.isActive())
        return !m_pdfFailed;
    QPrinter& printer = qtPort(*m_pdfDevice)->printer();
    const bool ended = m_pdfPainter.end() && printer.printerState() != QPrinter::Error;
    // A run already reported as cut short leaves the old file alone.
    if (m_pdfFailed)
        return m_pdfFile->commit(false);
    if (!m_pdfFile->commit(ended && PdfFile::isWhole(m_pdfFile->tempName()))) {
        report("The PDF file could not be written. The envelopes were not printed completely.");
        m_pdfFailed = true;
    }
    return !m_pdfFailed;
}

} // namespace vb
