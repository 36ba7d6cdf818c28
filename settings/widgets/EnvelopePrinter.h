#pragma once
// Where the print loop's envelopes go: the preview window, and each
// confirmed envelope as a one-page job titled "Envelope" that the desktop's
// printer must take (PrintJob). With no printer the envelopes become the
// pages of one PDF file, named once before the loop and written when it ends.

#include "platform/MessageService.h"
#include "reports/PrinterDevice.h"
#include "settings/EnvelopeRun.h"
#include "settings/widgets/EnvelopePreviewWindow.h"

#include <QString>
#include <functional>
#include <memory>

class QPainter;
class QPrinter;

namespace vb {

class PrintJob;

class EnvelopePrinter : public EnvelopeOutput {
public:
    using DeviceMaker = std::function<PrinterDevice()>;

    EnvelopePrinter(MessageService& messages, const EnvelopeOptions& options, DeviceMaker device,
                    QWidget* owner);
    ~EnvelopePrinter() override;

    // With no printer, the PDF file that takes every envelope of the run.
    bool printsToPdf() const { return m_printsToPdf; }
    // False when the file's folder cannot take it (reported).
    bool setPdfName(const QString& name);

    void showPreview(const EnvelopePreview& envelope) override;
    void print(const EnvelopePreview& envelope) override;
    // Writes the PDF file; false when it could not be written (reported).
    bool finish();
    // The scheduler's number of the last envelope's job.
    int jobId() const { return m_jobId; }

    EnvelopePreviewWindow& preview() { return m_preview; }

private:
    void drawPage(QPainter& painter, QPrinter& printer, const PrinterDevice& device,
                  const EnvelopePreview& envelope);
    std::unique_ptr<PrintJob> makeJob(PrinterDevice& device);

    MessageService& m_messages;
    const EnvelopeOptions& m_options;
    DeviceMaker m_makeDevice;
    QWidget* m_owner;
    EnvelopePreviewWindow m_preview;
    bool m_printsToPdf = false;
    QString m_pdfName;
    // The PDF run's one device and job, from its first envelope on.
    std::unique_ptr<PrinterDevice> m_pdfDevice;
    std::unique_ptr<PrintJob> m_pdfJob;
    bool m_pdfFailed = false;
    int m_jobId = 0;
};

} // namespace vb
