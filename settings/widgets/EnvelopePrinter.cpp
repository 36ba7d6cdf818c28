/*
 * Turns confirmed envelopes into printed pages by one of two routes, chosen once at construction
 * by asking a trial device whether it prints to PDF. On a printer, each envelope gets its own
 * device and job, finished before print() returns. For PDF, one device and job stay open across
 * calls: setPdfName() must come first, print() adds pages, and finish() closes the file. Both
 * routes share the job setup and the page drawing.
 */
#include "settings/widgets/EnvelopePrinter.h"

#include "platform/Codec.h"
#include "reports/widgets/JobProgress.h"
#include "reports/widgets/PrintJob.h"
#include "reports/widgets/QtPrinterPort.h"
#include "reports/widgets/ReportFontQt.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>

namespace vb {

namespace {

const QString kTitle = QStringLiteral("Envelope");
// The progress of one envelope's job shows only when the printer is slow to
// take it.
constexpr int kProgressAfterMs = 500;

// Null when the device's port is not a Qt one; callers check for that.
QtPrinterPort* qtPort(PrinterDevice& device) {
    return dynamic_cast<QtPrinterPort*>(&device.port());
}

} // namespace

// The options are kept by reference and must outlive this object. The preview is a member but also
// a child of owner, so this object must be destroyed before owner is.
EnvelopePrinter::EnvelopePrinter(MessageService& messages, const EnvelopeOptions& options,
                                 DeviceMaker device, QWidget* owner)
    : m_messages(messages), m_options(options), m_makeDevice(std::move(device)), m_owner(owner),
      m_preview(options.includeCompany, options.includePerson, owner) {
    PrinterDevice probe = m_makeDevice();
    const QtPrinterPort* port = qtPort(probe);
    m_printsToPdf = port && port->printsToPdf();
}

// Defined here because the header only forward-declares PrintJob, and unique_ptr needs the full
// type to delete it.
EnvelopePrinter::~EnvelopePrinter() = default;

bool EnvelopePrinter::setPdfName(const QString& name) {
    m_pdfName = name;
    // The job works on this device's port, so the device is kept as a member, declared before the
    // job and thus destroyed after it.
    m_pdfDevice = std::make_unique<PrinterDevice>(m_makeDevice());
    m_pdfJob = makeJob(*m_pdfDevice);
    m_pdfFailed = !m_pdfJob || !m_pdfJob->setPdfName(name);
    return !m_pdfFailed;
}

std::unique_ptr<PrintJob> EnvelopePrinter::makeJob(PrinterDevice& device) {
    // Set before the job exists, so the orientation is in place when the caller begins it.
    device.setOrientation(m_options.portrait);
    QtPrinterPort* port = qtPort(device);
    if (!port)
        return nullptr;
    return std::make_unique<PrintJob>(*port, kTitle, m_messages,
                                      "The envelope was not printed completely.");
}

void EnvelopePrinter::showPreview(const EnvelopePreview& envelope) {
    m_preview.showEnvelope(envelope);
}

void EnvelopePrinter::drawPage(QPainter& painter, QPrinter& printer, const PrinterDevice& device,
                               const EnvelopePreview& envelope) {
    const QFont returnFont = toQFont(m_options.returnFont, device.printerDpiY());
    const QFont addresseeFont = toQFont(m_options.addresseeFont, device.printerDpiY());
    // Metrics are taken against the printer, so line heights and ascents are in its dots, like the
    // resolution passed with them.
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
        if (m_pdfFailed || !m_pdfJob)
            return;
        // The first envelope finds the painter inactive and calls begin(); the second finds it
        // active and calls newPage().
        const bool pageReady =
            m_pdfJob->painter().isActive() ? m_pdfJob->newPage() : m_pdfJob->begin();
        if (!pageReady) {
            if (m_pdfJob->painter().isActive())
                m_pdfJob->fail();
            // One failure stops the rest of the run: later calls return at the check above.
            m_pdfFailed = true;
            return;
        }
        drawPage(m_pdfJob->painter(), m_pdfJob->printer(), *m_pdfDevice, envelope);
        return;
    }

    // A job of its own for every envelope, on a fresh printer object.
    PrinterDevice device = m_makeDevice();
    const std::unique_ptr<PrintJob> job = makeJob(device);
    if (!job || !job->begin())
        return;
    drawPage(job->painter(), job->printer(), device, envelope);
    JobProgress progress(kTitle, m_owner, kProgressAfterMs);
    // The number changes only on success, so after a failed job jobId() still gives the previous
    // one, or 0.
    if (job->finish(progress))
        m_jobId = job->jobId();
}

bool EnvelopePrinter::finish() {
    // Nothing was begun, as on a printer or when no envelope was confirmed for the PDF, so there
    // is nothing to write and only an earlier failure gives false.
    if (!m_pdfJob || !m_pdfJob->painter().isActive())
        return !m_pdfFailed;
    JobProgress progress(kTitle, m_owner, kProgressAfterMs);
    m_pdfFailed = !m_pdfJob->finish(progress);
    return !m_pdfFailed;
}

} // namespace vb
