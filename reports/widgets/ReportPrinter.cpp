#include "reports/widgets/ReportPrinter.h"

#include "core/SafeSave.h"
#include "platform/Codec.h"
#include "reports/PdfFile.h"
#include "reports/widgets/QtPrinterPort.h"
#include "reports/widgets/ReportFontQt.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QPainter>
#include <QProgressDialog>
#include <map>
#include <optional>

namespace vb {

ReportPrinter::ReportPrinter(MessageService& messages) : m_messages(messages) {}

QString ReportPrinter::askPdfName(QWidget* owner) {
    QString name = QFileDialog::getSaveFileName(owner, QStringLiteral("Print to PDF File"),
                                                QString(), QStringLiteral("PDF files (*.pdf)"));
    if (!name.isEmpty() && QFileInfo(name).suffix().isEmpty())
        name += QStringLiteral(".pdf");
    return name;
}

void ReportPrinter::report(const char* text) {
    m_messages.show(text, "ERROR", MsgStyle::IconStop | MsgStyle::Ok, MsgOwner::ActiveDialog);
}

bool ReportPrinter::print(PrinterDevice& device, PrintDocument& document, const FontRecord& font,
                          QWidget* owner) {
    auto* port = dynamic_cast<QtPrinterPort*>(&device.port());
    if (!port)
        return false;
    QPrinter& printer = port->printer();

    document.setup(*device.metrics(font), device.printableHeight());
    const int pages = document.pageCount();
    if (pages <= 0)
        return false;

    // The PDF takes the place of a file of that name only once it is whole.
    std::optional<SafeSave::Pending> pdf;
    if (port->printsToPdf()) {
        const QString name = m_askPdfName(owner);
        if (name.isEmpty())
            return false;
        pdf.emplace(name);
        if (pdf->tempName().isEmpty()) {
            report("The PDF file could not be written. Nothing was printed.");
            return false;
        }
        printer.setOutputFileName(pdf->tempName());
    }
    const QString title = Codec::toUnicode(document.title());
    printer.setDocName(title);
    printer.setCreator(QApplication::applicationName());

    // One QFont per style, made on the printer so that sizes are device units.
    std::map<StyleCode, QFont> fonts;
    auto fontFor = [&](StyleCode style) -> const QFont& {
        auto it = fonts.find(style);
        if (it == fonts.end())
            it = fonts.emplace(style, toQFont(styledFont(font, style), QtPrinterPort::kResolution))
                     .first;
        return it->second;
    };

    QPainter painter;
    if (!painter.begin(&printer)) {
        report("The printer could not be opened. Nothing was printed.");
        return false;
    }

    QProgressDialog progress(title, QStringLiteral("Cancel"), 0, pages, owner);
    progress.setWindowTitle(QStringLiteral("Printing"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(0);
    progress.setAutoReset(false);
    progress.setAutoClose(false);

    bool cancelled = false;
    for (int p = 1; p <= pages; ++p) {
        progress.setLabelText(title + QStringLiteral("\nPage %1 of %2").arg(p).arg(pages));
        progress.setValue(p - 1);
        QApplication::processEvents();
        if (progress.wasCanceled()) {
            cancelled = true;
            break;
        }
        if (p > 1 && !printer.newPage())
            break;
        for (const DrawnText& t : document.page(p)) {
            const QFont& f = fontFor(t.style);
            painter.setFont(f);
            const int ascent = QFontMetrics(f, &printer).ascent();
            if (t.clipWidth > 0) {
                painter.save();
                painter.setClipRect(t.x, t.y, t.clipWidth, t.clipHeight);
                painter.drawText(t.x, t.y + ascent, Codec::toUnicode(t.text));
                painter.restore();
            } else {
                painter.drawText(t.x, t.y + ascent, Codec::toUnicode(t.text));
            }
        }
        if (printer.printerState() == QPrinter::Error)
            break;
    }
    if (cancelled)
        printer.abort();
    const bool ended = painter.end();
    progress.close();
    if (cancelled)
        return false;
    if (!ended || printer.printerState() == QPrinter::Error) {
        report("The printer reported an error. The report was not printed completely.");
        return false;
    }
    if (pdf && !pdf->commit(PdfFile::isWhole(pdf->tempName()))) {
        report("The PDF file could not be written. The report was not printed completely.");
        return false;
    }
    return true;
}

} // namespace vb
