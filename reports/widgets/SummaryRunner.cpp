/*
 * Opens one modeless summary dialog for the page and supplies what its Print button does. The hook
 * set by installSummaryHooks() leads to open(), which disables the page until the dialog's
 * finished signal, and an event filter on the frame rejects the dialog when a close event arrives.
 * Printing runs through printSummary(), which lays the table out, asks for the target and sends
 * the same document to the printer or a file.
 */
#include "reports/widgets/SummaryRunner.h"

#include "book/AppState.h"
#include "book/widgets/TocPage.h"
#include "reports/ReportFile.h"
#include "reports/SummaryPrintout.h"
#include "reports/widgets/QtPrinterPort.h"
#include "reports/widgets/ReportPrinter.h"
#include "reports/widgets/ReportTargetDialog.h"
#include "reports/widgets/SummaryDialog.h"

#include <QEvent>

namespace vb {

void printSummary(AppState& state, const SummaryModel& model, QWidget* owner) {
    ReportSettings& settings = state.reportSettings();
    PrinterDevice device = makePrinterDevice(PrinterFlavor::Report, settings.orientations);
    // The summary always prints in the default report font.
    settings.font.resetToDefault(device.printerDpiY(), device.screenDpiY());
    // Read after the reset, so that the layout and the print job both use the default font.
    const FontRecord& font = settings.font.description();
    SummaryPrintout printout(model.table(), model.choice(), *device.metrics(font));
    const ReportTarget target = ReportTargetDialog::ask(owner);
    if (target.kind == ReportTarget::Printer) {
        ReportPrinter printer(state.messages());
        printer.print(device, printout.document(), font, owner);
    } else if (!target.producesNothing()) {
        // A cancelled dialog is a file target too, so the empty case is ruled out before this.
        writeToFile(printout.document(), target.fileName, state.messages());
    }
    settings.font.releaseHandle();
}

SummaryRunner::SummaryRunner(TocPage& toc, AppState& state)
    : QObject(&toc), m_toc(toc), m_state(state) {
    // The page must already sit in its frame here; while it is its own window no filter is
    // installed.
    if (QWidget* frame = toc.window(); frame && frame != &toc)
        frame->installEventFilter(this);
}

SummaryDialog* SummaryRunner::dialog() const {
    return m_dialog.data();
}

void SummaryRunner::open() {
    if (m_dialog) {
        m_dialog->raise();
        m_dialog->activateWindow();
        return;
    }
    QWidget* frame = m_toc.window();
    const RecordList* records = m_state.book().hasList() ? &m_state.book().records() : nullptr;
    m_dialog = new SummaryDialog(records, frame, frame);
    // Deletion clears the QPointer, which lets the next open() build a fresh dialog.
    m_dialog->setAttribute(Qt::WA_DeleteOnClose);
    m_dialog->setPrintHandler(
        [this](const SummaryModel& model, QWidget* owner) { printSummary(m_state, model, owner); });
    m_toc.setEnabled(false);
    connect(m_dialog, &QDialog::finished, this, [this] { m_toc.setEnabled(true); });
    m_dialog->show();
}

bool SummaryRunner::eventFilter(QObject* watched, QEvent* event) {
    // The frame is about to close and save: the summary and its chart go first.
    if (event->type() == QEvent::Close && m_dialog && watched == m_toc.window())
        m_dialog->reject();
    // The close event itself goes on to the frame.
    return false;
}

SummaryRunner* installSummaryHooks(TocPage& toc, AppState& state) {
    auto* runner = new SummaryRunner(toc, state);
    toc.hooks().summary = [runner] { runner->open(); };
    return runner;
}

} // namespace vb
