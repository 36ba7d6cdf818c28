#include "reports/widgets/ReportHooks.h"

#include "book/AppState.h"
#include "book/widgets/TocPage.h"
#include "record/widgets/DetailPageRunner.h"
#include "reports/LinePrintout.h"
#include "reports/ReportFile.h"
#include "reports/ReportLayout.h"
#include "reports/TablePrintout.h"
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

// The options dialog, the layout by build, the target, and the job.
void runReport(AppState& state, bool recordMode, QWidget* owner,
               const std::function<void(const ReportLayout&, ReportPages&)>& build) {
    ReportSettings& settings = state.reportSettings();
    PrinterDevice printer = makePrinterDevice(PrinterFlavor::Report, settings.orientations);
    PrintOptionsModel model(settings, printer, state.messages(), recordMode,
                            state.filePath(ReportTemplateList::kFileName));
    {
        PrintOptionsDialog dialog(model, owner);
        if (dialog.exec() != QDialog::Accepted)
            return;
    }
    settings.font.makeHandle();
    const FontRecord font = settings.font.description();
    const auto metrics = printer.metrics(font);
    const ReportLayout layout(settings.options, *metrics, printer.printableWidth(),
                              state.options().dateFormatInForce());
    const ColumnSet columns = model.columns();
    ReportPages rows;
    std::unique_ptr<PrintDocument> document;
    if (settings.options.block.inColumns()) {
        build(layout, rows);
        document = std::make_unique<TablePrintout>(kTitle, rows.rows, columns);
    } else {
        // Laid out when printed or written.
        document = std::make_unique<LinePrintout>(
            kTitle, [&](ReportPages& pages) { build(layout, pages); });
    }

    const ReportTarget target = ReportTargetDialog::ask(owner);
    if (target.kind == ReportTarget::Printer) {
        if (ReportPrinter(state.messages()).print(printer, *document, font, owner)) {
            qCDebug(lcReports).noquote() << QStringLiteral("printed pages=%1 lines=%2")
                                                .arg(document->pageCount())
                                                .arg(document->linesPerPage());
        }
    } else if (!target.producesNothing()) {
        writeToFile(*document, target.fileName, state.messages());
    }
    settings.font.releaseHandle();
}

} // namespace

void ReportRun::printBook(AppState& state, QWidget* owner) {
    runReport(state, false, owner, [&state](const ReportLayout& layout, ReportPages& pages) {
        layout.buildBook(state.book().records(), pages);
    });
}

void ReportRun::printRecord(AppState& state, const DetailPageModel::Texts& texts, QWidget* owner) {
    runReport(state, true, owner, [&texts](const ReportLayout& layout, ReportPages& pages) {
        layout.buildRecord(texts, pages);
    });
}

void installReportHooks(TocPage& toc, DetailPageRunner& detail, AppState& state) {
    toc.hooks().print = [&state, &toc] { ReportRun::printBook(state, &toc); };
    detail.hooks().printRecord = [&state](const DetailPageModel::Texts& texts, QWidget* owner) {
        ReportRun::printRecord(state, texts, owner);
    };
}

} // namespace vb
