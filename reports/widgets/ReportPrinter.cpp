/*
 * Paints a laid-out document onto the printer or into a PDF file and tells the caller whether the
 * whole job went through. The steps depend on their order: the PDF name comes first, then the
 * layout, which fixes the page count, then the start of the job, the pages and the finish. The
 * progress window lives through all of it and can stop the layout or the page loop. The job number
 * is set at the very end, so it stays 0 after any failure.
 */
#include "reports/widgets/ReportPrinter.h"

#include "platform/Codec.h"
#include "reports/widgets/JobProgress.h"
#include "reports/widgets/PrintJob.h"
#include "reports/widgets/QtPrinterPort.h"
#include "reports/widgets/ReportFontQt.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLoggingCategory>
#include <map>

namespace vb {

namespace {
Q_LOGGING_CATEGORY(lcPrint, "vellbook.printing", QtWarningMsg)
} // namespace

ReportPrinter::ReportPrinter(MessageService& messages) : m_messages(messages) {}

QString ReportPrinter::askPdfName(QWidget* owner) {
    QString name = QFileDialog::getSaveFileName(owner, QStringLiteral("Print to PDF File"),
                                                QString(), QStringLiteral("PDF files (*.pdf)"));
    // A typed "report" becomes "report.pdf", while "report.txt" keeps its suffix. An empty name
    // means Cancel and must stay empty.
    if (!name.isEmpty() && QFileInfo(name).suffix().isEmpty())
        name += QStringLiteral(".pdf");
    return name;
}

bool ReportPrinter::print(PrinterDevice& device, PrintDocument& document, const FontRecord& font,
                          QWidget* owner) {
    m_jobId = 0;
    // The painting needs a real QPrinter, so a device on another kind of port is refused without a
    // message.
    auto* port = dynamic_cast<QtPrinterPort*>(&device.port());
    if (!port)
        return false;
    const QString title = Codec::toUnicode(document.title());
    PrintJob job(*port, title, m_messages, "The report was not printed completely.");
    if (port->printsToPdf()) {
        const QString name = m_askPdfName(owner);
        if (name.isEmpty() || !job.setPdfName(name))
            return false;
    }

    JobProgress progress(title, owner);
    progress.setStage(JobProgress::kLayingOut);
    if (!document.setup(*device.metrics(font), device.printableHeight(), &progress)) {
        qCDebug(lcPrint) << "cancelled while laying out";
        return false;
    }
    const int pages = document.pageCount();
    if (pages <= 0 || !job.begin())
        return false;

    // One QFont per style, made on the printer so that sizes are device units.
    std::map<StyleCode, QFont> fonts;
    // Adding to a std::map leaves its existing elements in place, so a reference returned earlier
    // stays valid when another style is added.
    auto fontFor = [&](StyleCode style) -> const QFont& {
        auto it = fonts.find(style);
        if (it == fonts.end())
            it = fonts.emplace(style, toQFont(styledFont(font, style), QtPrinterPort::kResolution))
                     .first;
        return it->second;
    };
    QPainter& painter = job.painter();
    for (int p = 1; p <= pages; ++p) {
        progress.setStage(JobProgress::pageStage(p, pages));
        // Reports the pages already done: before page 1 of 5 that is 0 of 5. A false answer means
        // the user cancelled, and the job is abandoned rather than failed.
        if (!progress.step(p - 1, pages)) {
            qCDebug(lcPrint) << "cancelled at page" << p;
            job.abandon();
            return false;
        }
        // The first page is there once the job has begun; asking for a new one at page 1 would put
        // a blank sheet in front.
        if (p > 1 && !job.newPage()) {
            job.fail();
            return false;
        }
        for (const DrawnText& t : document.page(p)) {
            const QFont& f = fontFor(t.style);
            painter.setFont(f);
            // The document gives the top of the text but drawText wants the baseline: y 100 with
            // ascent 40 draws at 140.
            const int ascent = QFontMetrics(f, &job.printer()).ascent();
            if (t.clipWidth > 0) {
                // Saving and restoring keeps this clip from cutting off the texts that follow.
                painter.save();
                painter.setClipRect(t.x, t.y, t.clipWidth, t.clipHeight);
                painter.drawText(t.x, t.y + ascent, Codec::toUnicode(t.text));
                painter.restore();
            } else {
                painter.drawText(t.x, t.y + ascent, Codec::toUnicode(t.text));
            }
        }
    }
    if (!job.finish(progress))
        return false;
    m_jobId = job.jobId();
    return true;
}

} // namespace vb
