#pragma once
// Where the print loop's envelopes go: the preview window, and each
// confirmed envelope as a one-page job titled "Envelope" on the desktop's
// printer. With no printer the envelopes become the pages of one PDF file,
// named once before the loop.

#include "core/SafeSave.h"
#include "platform/MessageService.h"
#include "reports/PrinterDevice.h"
#include "settings/EnvelopeRun.h"
#include "settings/widgets/EnvelopePreviewWindow.h"

#include <QPainter>
#include <QString>
#include <functional>
#include <memory>

class QPrinter;

namespace vb {

class QtPrinterPort;

class EnvelopePrinter : public EnvelopeOutput {
public:
    using DeviceMaker = std::function<PrinterDevice()>;

    EnvelopePrinter(MessageService& messages, const EnvelopeOptions& options, DeviceMaker device,
                    QWidget* owner);
    ~EnvelopePrinter() override;

    // With no printer, the PDF file that takes every envelope of the run.
    bool printsToPdf() const { return m_printsToPdf; }
    void setPdfName(const QString& name) { m_pdfName = name; }

    void showPreview(const EnvelopePreview& envelope) override;
    void print(const EnvelopePreview& envelope) override;
    // Ends the PDF file; false when it could not be completed (reported).
    bool finish();

    EnvelopePreviewWindow& preview() { return m_preview; }

private:
    void drawPage(QPainter& painter, QPrinter& printer, const PrinterDevice& device,
                  const EnvelopePreview& envelope);
    void report(const char* text);

    MessageService& m_messages;
    const EnvelopeOptions& m_options;
    DeviceMaker m_makeDevice;
    EnvelopePreviewWindow m_preview;
    bool m_printsToPdf = false;
    QString m_pdfName;
    // The PDF run's one file, device and painter, from its first envelope on.
    std::unique_ptr<SafeSave::Pending> m_pdfFile;
    std::unique_ptr<PrinterDevice> m_pdfDevice;
    QPainter m_pdfPainter;
    bool m_pdfFailed = false;
};

} // namespace vb
