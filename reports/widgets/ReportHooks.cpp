/*
 * Runs a report from the two Print commands down to paper or a file, taking settings, messages and
 * records from the application state. Both entry points share one routine and differ in the record
 * mode and in the build function that fills the pages. That routine shows the options dialog, sets
 * up font, layout and document from the outcome, asks for the target, and then prints or writes.
 * The installed hooks keep a reference to the state, which must outlive them.
 */
#include "reports/widgets/ReportHooks.h"

#include "book/AppState.h"
#include "book/widgets/TocPage.h"
#include "record/widgets/DetailPageRunner.h"
#include "reports/LinePrintout.h"
#include "reports/ReportFile.h"
#include "reports/ReportLayout.h"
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
void runReport(AppState& state, bool recordMode, QWidget* owner, const Build& build) {
    ReportSettings& settings = state.reportSettings();
    // The options model and the print job share this one device, and its printable width is read
    // after the dialog has closed.
    PrinterDevice printer = makePrinterDevice(PrinterFlavor::Report, settings.orientations);
    PrintOptionsModel model(settings, printer, state.messages(), recordMode,
                            state.filePath(ReportTemplateList::kFileName));
    {
        PrintOptionsDialog dialog(model, owner);
        if (dialog.exec() != QDialog::Accepted)
            return;
    }
    // Made once the dialog is accepted, because the cancel path above returns without a release.
    // An early return added further down would have to release the handle too.
    settings.font.makeHandle();
    const FontRecord font = settings.font.description();
    const auto metrics = printer.metrics(font);
    const ReportLayout layout(settings.options, *metrics, printer.printableWidth(),
                              state.options().dateFormatInForce());
    const ColumnSet columns = model.columns();
    // Captures by reference, so layout and build must stay alive for as long as the document may
    // call this.
    const auto laidOut = [&](ReportPages& pages, WorkProgress* progress) {
        return build(layout, pages, progress);
    };
    // The columns matter for the table form alone; the line form is built without them.
    std::unique_ptr<PrintDocument> document;
    if (settings.options.block.inColumns())
        document = std::make_unique<TablePrintout>(kTitle, laidOut, columns);
    else
        document = std::make_unique<LinePrintout>(kTitle, laidOut);

    const ReportTarget target = ReportTargetDialog::ask(owner);
    // A target that is neither the printer nor able to produce anything passes both branches, and
    // the font handle is still released below.
    if (target.kind == ReportTarget::Printer) {
        ReportPrinter job(state.messages());
        if (job.print(printer, *document, font, owner)) {
            qCDebug(lcReports).noquote() << QStringLiteral("printed pages=%1 lines=%2 job=%3")
                                                .arg(document->pageCount())
                                                .arg(document->linesPerPage())
                                                .arg(job.jobId());
        }
    } else if (!target.producesNothing()) {
        JobProgress progress(QString::fromLatin1(kTitle), owner, kFileProgressAfterMs);
        progress.setStage(QStringLiteral("Writing the file"));
        if (writeToFile(*document, target.fileName, state.messages(), &progress))
            qCDebug(lcReports).noquote() << "written" << target.fileName;
    }
    settings.font.releaseHandle();
}

} // namespace

void ReportRun::printBook(AppState& state, QWidget* owner) {
    runReport(state, false, owner,
              [&state](const ReportLayout& layout, ReportPages& pages, WorkProgress* progress) {
                  return layout.buildBook(state.book().records(), pages, progress);
              });
}

void ReportRun::printRecord(AppState& state, const DetailPageModel::Texts& texts, QWidget* owner) {
    // Laying out one record takes no progress window and has no result to pass on, so the build
    // reports success and cannot be cancelled from inside.
    runReport(state, true, owner,
              [&texts](const ReportLayout& layout, ReportPages& pages, WorkProgress*) {
                  layout.buildRecord(texts, pages);
                  return true;
              });
}

// The table of contents page serves as owner of its own dialogs, while the detail page passes an
// owner with each call.
void installReportHooks(TocPage& toc, DetailPageRunner& detail, AppState& state) {
    toc.hooks().print = [&state, &toc] { ReportRun::printBook(state, &toc); };
    detail.hooks().printRecord = [&state](const DetailPageModel::Texts& texts, QWidget* owner) {
        ReportRun::printRecord(state, texts, owner);
    };
}

} // namespace vb
