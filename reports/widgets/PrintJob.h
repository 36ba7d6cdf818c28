#pragma once
// One print job's pages, painted on the printer's page into a PDF file.
// With a printer it is a temporary file of the program's own, which goes to
// the desktop's printer through CUPS (CupsQueue) once painted, and the job
// counts as printed only once the scheduler has taken it. With no printer it
// is the file the user named, written beside it and put in its place only
// once it is whole (SafeSave::Pending). Reports, the printed summary and
// every envelope take this one way; the temporary file goes in every case.

#include "core/SafeSave.h"
#include "platform/MessageService.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QString>
#include <QTemporaryFile>
#include <optional>
#include <utility>
#include <vector>

namespace vb {

class JobProgress;
class QtPrinterPort;

class PrintJob {
public:
    // notCompleted ends the message of a job the printer did not take
    // ("The report was not printed completely.").
    PrintJob(QtPrinterPort& port, const QString& title, MessageService& messages,
             QByteArray notCompleted);
    ~PrintJob();
    PrintJob(const PrintJob&) = delete;
    PrintJob& operator=(const PrintJob&) = delete;

    // The PDF file a printer-less job is saved to; a folder that cannot take
    // it is reported at once (false), before any work is done.
    bool setPdfName(const QString& name);

    // A page of the job's own instead of the printer's, before begin(). One
    // in full-page mode is laid out from the paper's edges (a label sheet),
    // and the printer is asked not to scale it to its printable area.
    void setPageLayout(const QPageLayout& layout) { m_layout = layout; }
    // What the job asks of the printer: its paper, sides, orientation and
    // scaling, as CUPS options.
    std::vector<std::pair<QByteArray, QByteArray>> options() const;

    // The first page; false when the temporary file cannot be made (reported).
    bool begin();
    bool newPage();
    QPainter& painter() { return m_painter; }
    // The device the pages are painted on (the port's printer, turned into
    // a PDF writer at the port's resolution and on its page).
    QPrinter& printer();

    // Ends the pages and hands them on under progress; true when the
    // printer took them or the file was written. A failure is reported; a
    // job cancelled in progress is not.
    bool finish(JobProgress& progress);
    // Drops what was painted: nothing goes anywhere.
    void abandon();
    // The pages could not be painted: reported, and dropped.
    void fail();

    // The scheduler's number for the job it took.
    int jobId() const { return m_jobId; }

    static const char* const kPrinterError;

private:
    enum class Outcome { Done, Failed, Cancelled };
    Outcome deliverToPrinter(JobProgress& progress);
    // The file the pages are painted into.
    QString outputName() const;
    void reportFailure();
    void reportFile(const QString& name);
    void report(const QByteArray& text);

    QtPrinterPort& m_port;
    QString m_title;
    MessageService& m_messages;
    QByteArray m_notCompleted;
    // What the job needs of the printer, taken before it became a PDF writer.
    QString m_queue;
    QPageLayout m_layout;
    QPrinter::DuplexMode m_duplex;
    QString m_pdfName;
    // With no printer: the named file, in place once it is whole.
    std::optional<SafeSave::Pending> m_pdfFile;
    // With a printer: the job's file until CUPS has it.
    QTemporaryFile m_temp;
    QPainter m_painter;
    int m_jobId = 0;
};

} // namespace vb
