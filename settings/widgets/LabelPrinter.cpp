/*
 * Draws a label printout page by page into one print job. print makes a fresh device for each run,
 * asks for a file name if the port writes a PDF, and then alternates between progress steps, new
 * pages and text drawing. A cancelled step abandons the job, while a page that cannot be started
 * marks it as failed. The job number is kept only after finish succeeds.
 */
#include "settings/widgets/LabelPrinter.h"

#include "platform/Codec.h"
#include "reports/widgets/JobProgress.h"
#include "reports/widgets/PrintJob.h"
#include "reports/widgets/QtPrinterPort.h"
#include "reports/widgets/ReportFontQt.h"
#include "reports/widgets/ReportPrinter.h"

#include <QFontMetrics>
#include <QPainter>

namespace vb {

namespace {
const QString kTitle = QStringLiteral("Labels");
} // namespace

LabelPrinter::LabelPrinter(MessageService& messages, const FontRecord& font, DeviceMaker device,
                           QWidget* owner)
    : m_messages(messages), m_font(font), m_makeDevice(std::move(device)), m_owner(owner),
      m_askPdfName(&ReportPrinter::askPdfName) {}

// Full page mode with zero margins puts the origin at the paper's corner, from which label
// positions are counted.
QPageLayout LabelPrinter::pageOf(const LabelTemplate& product) {
    const QPageSize paper(QSizeF(product.pageWidth, product.pageHeight), QPageSize::Point,
                          QString(), QPageSize::FuzzyMatch);
    QPageLayout layout(paper, QPageLayout::Portrait, QMarginsF());
    layout.setMode(QPageLayout::FullPageMode);
    return layout;
}

bool LabelPrinter::print(const LabelPrintout& labels) {
    // Cleared first, so a run that ends early does not leave the number of the previous job.
    m_jobId = 0;
    PrinterDevice device = m_makeDevice();
    auto* port = dynamic_cast<QtPrinterPort*>(&device.port());
    if (!port)
        return false;
    PrintJob job(*port, kTitle, m_messages, "The labels were not printed completely.");
    job.setPageLayout(pageOf(labels.sheet().product()));
    if (port->printsToPdf()) {
        const QString name = m_askPdfName(m_owner);
        if (name.isEmpty() || !job.setPdfName(name))
            return false;
    }
    JobProgress progress(kTitle, m_owner);
    if (!job.begin())
        return false;
    const QFont font = toQFont(m_font, QtPrinterPort::kResolution);
    const std::unique_ptr<TextMetrics> metrics = device.metrics(m_font);
    QPainter& painter = job.painter();
    painter.setFont(font);
    // drawText takes the baseline, while t.y is the top of the text: with a top of 100 and an
    // ascent of 30 the baseline is 130.
    const int ascent = QFontMetrics(font, &job.printer()).ascent();
    const int pages = labels.pageCount();
    for (int p = 1; p <= pages; ++p) {
        progress.setStage(JobProgress::pageStage(p, pages));
        if (!progress.step(p - 1, pages)) {
            job.abandon();
            return false;
        }
        // The job begins on its first page, so three pages need two calls.
        if (p > 1 && !job.newPage()) {
            job.fail();
            return false;
        }
        for (const DrawnText& t : labels.page(p, *metrics, QtPrinterPort::kResolution)) {
            painter.save();
            painter.setClipRect(t.x, t.y, t.clipWidth, t.clipHeight);
            painter.drawText(t.x, t.y + ascent, Codec::toUnicode(t.text));
            painter.restore();
        }
    }
    if (!job.finish(progress))
        return false;
    m_jobId = job.jobId();
    return true;
}

} // namespace vb
