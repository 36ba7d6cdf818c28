/*
 * Runs a report with the settings, messages, templates file and date format handed to the
 * constructor. Printing the book and printing one record go through the same routine, with a
 * different record mode and build function. The options dialog comes first and can end the run;
 * its outcome shapes the layout and the kind of document, and the target chosen after that decides
 * between the print job and the file writer.
 */
#include "reports/widgets/ReportRun.h"

#include "reports/LinePrintout.h"
#include "reports/ReportFile.h"
#include "reports/ReportLayout.h"
#include "reports/ReportSettings.h"
#include "reports/TablePrintout.h"
#include "reports/widgets/JobProgress.h"
#include "reports/widgets/PrintOptionsDialog.h"
#include "reports/widgets/QtPrinterPort.h"
#include "reports/widgets/ReportPrinter.h"
#include "reports/widgets/ReportTargetDialog.h"

#include <QLoggingCategory>
#include <functional>

namespace vb {

namespace {

// What a job printed, for tests that look at the pages (QT_LOGGING_RULES).
Q_LOGGING_CATEGORY(lcReports, "vellbook.reports", QtWarningMsg)

constexpr const char* kTitle = "Printing Data";
// A report file shows its progress only when writing it takes this long.
constexpr int kFileProgressAfterMs = 400;

using Build = std::function<bool(const ReportLayout&, ReportPages&, WorkProgress*)>;

// The options dialog, the target, and the layout by build as the report is
// printed or written.
void runReport(ReportSettings& settings, MessageService& messages, const QString& templatesFile,
               int dateFormat, bool recordMode, QWidget* owner, const Build& build) {
    PrinterDevice printer = makePrinterDevice(PrinterFlavor::Report, settings.orientations);
    PrintOptionsModel model(settings, printer, messages, recordMode, templatesFile);
    {
        // The inner scope destroys the dialog before anything is measured or the target is asked
        // for. The model lives on, as the columns are read from it later.
        PrintOptionsDialog dialog(model, owner);
        if (dialog.exec() != QDialog::Accepted)
            return;
    }
    settings.font.makeHandle();
    // The same record measures the text for the layout and is passed on for printing, so the
    // widths the layout counted on fit the text that is drawn.
    const FontRecord font = settings.font.description();
    const auto metrics = printer.metrics(font);
    // Built after the dialog, so that it works from the accepted options and the printable width
    // as it stands then.
    const ReportLayout layout(settings.options, *metrics, printer.printableWidth(), dateFormat);
    const ColumnSet columns = model.columns();
    // A false result from build travels back through the document. ReportPrinter::print treats a
    // failed setup as a cancelled job and paints no page.
    const auto laidOut = [&](ReportPages& pages, WorkProgress* progress) {
        return build(layout, pages, progress);
    };
    // The column option picks the document class here, once; the printing and writing branches
    // below work through the common base and need not know which it is.
    std::unique_ptr<PrintDocument> document;
    if (settings.options.block.inColumns())
        document = std::make_unique<TablePrintout>(kTitle, laidOut, columns);
    else
        document = std::make_unique<LinePrintout>(kTitle, laidOut);

    const ReportTarget target = ReportTargetDialog::ask(owner);
    if (target.kind == ReportTarget::Printer) {
        ReportPrinter job(messages);
        // False covers a cancelled job as well as an error, and print reports errors itself, so
        // there is nothing to tell the user here.
        if (job.print(printer, *document, font, owner)) {
            qCDebug(lcReports).noquote() << QStringLiteral("printed pages=%1 lines=%2 job=%3")
                                                .arg(document->pageCount())
                                                .arg(document->linesPerPage())
                                                .arg(job.jobId());
        }
    } else if (!target.producesNothing()) {
        JobProgress progress(QString::fromLatin1(kTitle), owner, kFileProgressAfterMs);
        progress.setStage(QStringLiteral("Writing the file"));
        if (writeToFile(*document, target.fileName, messages, &progress))
            qCDebug(lcReports).noquote() << "written" << target.fileName;
    }
    // Reached from the printer branch, the file branch and a target that produces nothing, which
    // keeps the handle made above paired with one release.
    settings.font.releaseHandle();
}

} // namespace

ReportRun::ReportRun(ReportSettings& settings, MessageService& messages, QString templatesFile,
                     int dateFormat)
    : m_settings(settings), m_messages(messages), m_templatesFile(std::move(templatesFile)),
      m_dateFormat(dateFormat) {}

void ReportRun::printBook(const RecordList& records, QWidget* owner) {
    // The records are captured by reference, which is enough because runReport finishes the whole
    // report before it returns.
    runReport(m_settings, m_messages, m_templatesFile, m_dateFormat, false, owner,
              [&records](const ReportLayout& layout, ReportPages& pages, WorkProgress* progress) {
                  return layout.buildBook(records, pages, progress);
              });
}

void ReportRun::printRecord(const DetailPageModel::Texts& texts, QWidget* owner) {
    runReport(m_settings, m_messages, m_templatesFile, m_dateFormat, true, owner,
              [&texts](const ReportLayout& layout, ReportPages& pages, WorkProgress*) {
                  // The progress argument goes unused, and true is returned because buildRecord
                  // gives no result to test.
                  layout.buildRecord(texts, pages);
                  return true;
              });
}

} // namespace vb
