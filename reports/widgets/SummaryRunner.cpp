/*
 * Keeps at most one summary window open over a page and carries out its printing. open() disables
 * the page and shows the dialog, whose finished signal enables the page again. The dialog's Print
 * button leads to printSummary(), which lays the table out first and asks for the target
 * afterwards. An event filter on the frame closes the dialog ahead of the frame.
 */
#include "reports/widgets/SummaryRunner.h"

#include "core/BookFile.h"
#include "reports/ReportFile.h"
#include "reports/ReportSettings.h"
#include "reports/SummaryPrintout.h"
#include "reports/widgets/QtPrinterPort.h"
#include "reports/widgets/ReportPrinter.h"
#include "reports/widgets/ReportTargetDialog.h"
#include "reports/widgets/SummaryDialog.h"

#include <QEvent>

namespace vb {

void printSummary(ReportSettings& settings, MessageService& messages, const SummaryModel& model,
                  QWidget* owner) {
    PrinterDevice device = makePrinterDevice(PrinterFlavor::Report, settings.orientations);
    // The summary always prints in the default report font.
    settings.font.resetToDefault(device.printerDpiY(), device.screenDpiY());
    // A reference into the settings' font, so releaseHandle() waits until the printing is over.
    const FontRecord& font = settings.font.description();
    // Laid out with the printer's metrics even if the report then goes to a file.
    SummaryPrintout printout(model.table(), model.choice(), *device.metrics(font));
    const ReportTarget target = ReportTargetDialog::ask(owner);
    if (target.kind == ReportTarget::Printer) {
        ReportPrinter printer(messages);
        printer.print(device, printout.document(), font, owner);
    } else if (!target.producesNothing()) {
        writeToFile(printout.document(), target.fileName, messages);
    }
    settings.font.releaseHandle();
}

SummaryRunner::SummaryRunner(QWidget& page, const BookFile& book, ReportSettings& settings,
                             MessageService& messages)
    : QObject(&page), m_page(page), m_book(book), m_settings(settings), m_messages(messages) {
    // The frame is looked up once, so the page must already be inside it; a page that is its own
    // window gets no filter.
    if (QWidget* frame = page.window(); frame && frame != &page)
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
    QWidget* frame = m_page.window();
    const RecordList* records = m_book.hasList() ? &m_book.records() : nullptr;
    m_dialog = new SummaryDialog(records, frame, frame);
    // Deletion on close clears m_dialog, so the next open() builds a new dialog from the records
    // of that moment.
    m_dialog->setAttribute(Qt::WA_DeleteOnClose);
    m_dialog->setPrintHandler([this](const SummaryModel& model, QWidget* owner) {
        printSummary(m_settings, m_messages, model, owner);
    });
    m_page.setEnabled(false);
    connect(m_dialog, &QDialog::finished, this, [this] { m_page.setEnabled(true); });
    m_dialog->show();
}

bool SummaryRunner::eventFilter(QObject* watched, QEvent* event) {
    // The frame is about to close and save: the summary and its chart go first.
    if (event->type() == QEvent::Close && m_dialog && watched == m_page.window())
        m_dialog->reject();
    // The event is only observed; the frame still gets its close.
    return false;
}

} // namespace vb
