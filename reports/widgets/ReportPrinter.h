#pragma once
// Prints a document on a device's printer. A PDF file (no printer) is named
// first; then the progress window shows at once, the document is laid out
// and its pages painted in steps that keep the window painting, each text in
// its variant of the report font, and the job goes through PrintJob: to the
// printer, which must take it, or into the named file. Cancel stops it at
// any step before the job is handed on, and nothing is printed. A document
// without pages starts no job.

#include "platform/MessageService.h"
#include "reports/PrintDocument.h"
#include "reports/PrinterDevice.h"

#include <QString>
#include <functional>

class QWidget;

namespace vb {

class ReportPrinter {
public:
    // Asks for the PDF's name; empty for Cancel. Tests and callers with a
    // name of their own replace it.
    using PdfNameAsker = std::function<QString(QWidget* owner)>;

    explicit ReportPrinter(MessageService& messages);
    void setPdfNameAsker(PdfNameAsker asker) { m_askPdfName = std::move(asker); }

    // True when the printer took every page, or the PDF file was written;
    // false for nothing to print, a cancelled job or an error (which has
    // been reported).
    bool print(PrinterDevice& device, PrintDocument& document, const FontRecord& font,
               QWidget* owner);
    // The scheduler's number of the last job it took.
    int jobId() const { return m_jobId; }

    // The save dialog for the PDF file; ".pdf" is added to a bare name.
    static QString askPdfName(QWidget* owner);

private:
    MessageService& m_messages;
    PdfNameAsker m_askPdfName = &ReportPrinter::askPdfName;
    int m_jobId = 0;
};

} // namespace vb
