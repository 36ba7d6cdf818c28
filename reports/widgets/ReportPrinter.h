#pragma once
// Prints a document on a device's printer: page after page under a cancel
// dialog, each text in its variant of the report font. A document without
// pages starts no job. When the device prints into a PDF file, the file is
// named in a save dialog first (the job's title becomes the PDF's title).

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

    // True when every page went to the printer; false for nothing to print,
    // a cancelled job or an error (which has been reported).
    bool print(PrinterDevice& device, PrintDocument& document, const FontRecord& font,
               QWidget* owner);

    // The save dialog for the PDF file; ".pdf" is added to a bare name.
    static QString askPdfName(QWidget* owner);

private:
    void report(const char* text);

    MessageService& m_messages;
    PdfNameAsker m_askPdfName = &ReportPrinter::askPdfName;
};

} // namespace vb
