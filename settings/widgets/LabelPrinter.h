#pragma once
// Where a label run's sheets go: one print job titled "Labels" on the
// desktop's printer through PrintJob (so it counts as printed only once CUPS
// has taken it), on the product's own paper with nothing scaled, or into a
// PDF file named first when there is no printer. Each label's lines are
// drawn in the addressee font, cut to the label's text area.

#include "platform/MessageService.h"
#include "reports/PrinterDevice.h"
#include "settings/LabelRun.h"

#include <QPageLayout>
#include <QString>
#include <functional>

class QWidget;

namespace vb {

class LabelPrinter : public LabelOutput {
public:
    using DeviceMaker = std::function<PrinterDevice()>;
    // Asks for the PDF's name; empty for Cancel.
    using PdfNameAsker = std::function<QString(QWidget* owner)>;

    LabelPrinter(MessageService& messages, const FontRecord& font, DeviceMaker device,
                 QWidget* owner);
    void setPdfNameAsker(PdfNameAsker asker) { m_askPdfName = std::move(asker); }

    bool print(const LabelPrintout& labels) override;
    // The scheduler's number of the job it took.
    int jobId() const { return m_jobId; }

    // The product's paper, portrait and whole: labels are placed from its edges.
    static QPageLayout pageOf(const LabelTemplate& product);

private:
    MessageService& m_messages;
    FontRecord m_font;
    DeviceMaker m_makeDevice;
    QWidget* m_owner;
    PdfNameAsker m_askPdfName;
    int m_jobId = 0;
};

} // namespace vb
