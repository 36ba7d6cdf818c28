/*
 * Paints a job into a PDF file, then either puts that file under the name the user gave or hands
 * it to a CUPS queue. m_pdfFile tells the two ways apart: setPdfName() fills it, and without it
 * the pages go into m_temp. The order is constructor, setPdfName() or setPageLayout() where
 * needed, begin(), painting with newPage(), then finish(); abandon() and fail() give up along the
 * way.
 */
#include "reports/widgets/PrintJob.h"

#include "platform/Codec.h"
#include "reports/PdfFile.h"
#include "reports/widgets/CupsQueue.h"
#include "reports/widgets/JobProgress.h"
#include "reports/widgets/QtPrinterPort.h"

#include <QApplication>
#include <QDir>
#include <QLoggingCategory>

namespace vb {

namespace {

Q_LOGGING_CATEGORY(lcJob, "vellbook.printing", QtWarningMsg)

// The options Qt's own CUPS printing gives a job: the paper, the sides
// the queue prints by default, and the orientation.
std::vector<std::pair<QByteArray, QByteArray>> jobOptions(const QPageLayout& layout,
                                                          QPrinter::DuplexMode duplex) {
    std::vector<std::pair<QByteArray, QByteArray>> options;
    options.emplace_back("media", layout.pageSize().key().toUtf8());
    const bool portrait = layout.orientation() == QPageLayout::Portrait;
    // The automatic mode picks the edge from the orientation: a landscape job with DuplexAuto asks
    // for two-sided-short-edge, a portrait one for two-sided-long-edge. The explicit modes ignore
    // the orientation.
    switch (duplex) {
    case QPrinter::DuplexNone:
        options.emplace_back("sides", "one-sided");
        break;
    case QPrinter::DuplexAuto:
        options.emplace_back("sides", portrait ? "two-sided-long-edge" : "two-sided-short-edge");
        break;
    case QPrinter::DuplexLongSide:
        options.emplace_back("sides", "two-sided-long-edge");
        break;
    case QPrinter::DuplexShortSide:
        options.emplace_back("sides", "two-sided-short-edge");
        break;
    }
    if (!portrait)
        options.emplace_back("landscape", "");
    // Fitted to the printable area, a page placed from the paper's edges
    // would miss what it was placed on.
    if (layout.mode() == QPageLayout::FullPageMode)
        options.emplace_back("print-scaling", "none");
    return options;
}

// A message names a file as the code page can show it.
QByteArray shownName(const QString& name) {
    QByteArray out;
    for (const QChar c : QDir::toNativeSeparators(name))
        out += char(Codec::encode(c).value_or('?'));
    return out;
}

} // namespace

const char* const PrintJob::kPrinterError = "The printer reported an error. ";

// Queue, layout and duplex are copied here because begin() changes the same QPrinter; read later,
// they would describe the PDF writer.
PrintJob::PrintJob(QtPrinterPort& port, const QString& title, MessageService& messages,
                   QByteArray notCompleted)
    : m_port(port), m_title(title), m_messages(messages), m_notCompleted(std::move(notCompleted)),
      m_queue(port.printsToPdf() ? QString() : port.printer().printerName()),
      m_layout(port.printer().pageLayout()), m_duplex(port.printer().duplex()) {}

PrintJob::~PrintJob() {
    abandon();
}

void PrintJob::report(const QByteArray& text) {
    qCDebug(lcJob).noquote() << "reported:" << text;
    m_messages.show(text, "ERROR", MsgStyle::IconStop | MsgStyle::Ok, MsgOwner::ActiveDialog);
}

void PrintJob::reportFile(const QString& name) {
    report("The file " + shownName(name) + " could not be written. Nothing was printed.");
}

std::vector<std::pair<QByteArray, QByteArray>> PrintJob::options() const {
    return jobOptions(m_layout, m_duplex);
}

// The pending file is made at once, and an empty temporary name means that this failed. The caller
// must stop on false.
bool PrintJob::setPdfName(const QString& name) {
    m_pdfName = name;
    m_pdfFile.emplace(name);
    if (!m_pdfFile->tempName().isEmpty())
        return true;
    reportFile(name);
    return false;
}

QString PrintJob::outputName() const {
    return m_pdfFile ? m_pdfFile->tempName() : m_temp.fileName();
}

bool PrintJob::begin() {
    QPrinter& pdf = printer();
    bool ready = true;
    if (!m_pdfFile) {
        m_temp.setFileTemplate(
            QDir(QDir::tempPath()).filePath(QStringLiteral("vellbook-XXXXXX.pdf")));
        // Opening creates the file and settles its unique name; it is closed again because the PDF
        // writer opens it by that name.
        ready = m_temp.open();
        m_temp.close();
    }
    if (ready) {
        // The printer's own device turned into a PDF writer: a fresh QPrinter
        // would ask the scheduler for the default printer first.
        pdf.setOutputFileName(outputName());
        pdf.setOutputFormat(QPrinter::PdfFormat);
        pdf.setResolution(QtPrinterPort::kResolution);
        // The layout is set after setFullPage(false), which would otherwise turn a full-page
        // layout back to standard mode. All of these settings must be in place before the painter
        // begins.
        pdf.setFullPage(false);
        pdf.setPageLayout(m_layout);
        pdf.setDocName(m_title);
        pdf.setCreator(QApplication::applicationName());
        ready = m_painter.begin(&pdf);
    }
    if (!ready) {
        // Cleaned up before the message, which may stay open for as long as the user likes.
        abandon();
        if (m_pdfName.isEmpty())
            report("The print job could not be written to the folder " +
                   shownName(QDir::tempPath()) + ". Nothing was printed.");
        else
            reportFile(m_pdfName);
    }
    return ready;
}

QPrinter& PrintJob::printer() {
    return m_port.printer();
}

bool PrintJob::newPage() {
    return printer().newPage();
}

// The painter ends first, since it is still writing to the file that is removed next. Each step
// checks whether it has anything to do, so a second call, such as the destructor's, does no harm.
void PrintJob::abandon() {
    if (m_painter.isActive())
        m_painter.end();
    if (!m_temp.fileName().isEmpty())
        m_temp.remove();
    // Without its commit the file under the name stays as it was.
    m_pdfFile.reset();
}

void PrintJob::fail() {
    abandon();
    reportFailure();
}

// Chosen by m_pdfName, not by m_pdfFile: fail() has already reset m_pdfFile through abandon() when
// it gets here.
void PrintJob::reportFailure() {
    if (m_pdfName.isEmpty())
        report(kPrinterError + m_notCompleted);
    else
        reportFile(m_pdfName);
}

bool PrintJob::finish(JobProgress& progress) {
    // The order of the tests matters: end() writes out the rest of the PDF, so the file can be
    // judged only after it.
    const bool whole = m_painter.end() && printer().printerState() != QPrinter::Error &&
                       PdfFile::isWhole(outputName());
    Outcome outcome = Outcome::Failed;
    if (m_pdfFile)
        outcome = m_pdfFile->commit(whole) ? Outcome::Done : Outcome::Failed;
    else if (whole)
        outcome = deliverToPrinter(progress);
    // Gone before any message waits for the user.
    if (!m_temp.fileName().isEmpty())
        m_temp.remove();
    // A cancelled job also returns false below, but without a message.
    if (outcome == Outcome::Failed)
        reportFailure();
    return outcome == Outcome::Done;
}

// Blocks until submit() has a verdict, while the callback keeps the window alive and passes Cancel
// on. m_jobId is set only when the scheduler took the job and otherwise stays 0.
PrintJob::Outcome PrintJob::deliverToPrinter(JobProgress& progress) {
    progress.setStage(JobProgress::kSending);
    const CupsQueue::Result result =
        CupsQueue::submit(m_temp.fileName(), {m_queue, m_title, options()},
                          [&progress](int ms) { return progress.wait(ms); });
    switch (result.outcome) {
    case CupsQueue::Result::Taken:
        m_jobId = result.jobId;
        return Outcome::Done;
    case CupsQueue::Result::Cancelled:
        return Outcome::Cancelled;
    case CupsQueue::Result::Lost:
        break;
    }
    return Outcome::Failed;
}

} // namespace vb
