#pragma once
// Hands a PDF file to a CUPS queue and follows the job until the scheduler
// has taken it (PrintJobWatch). Everything goes over one connection of its
// own, so that every wait on the scheduler is bounded: libcups calls back
// every tenth of a second while it waits, and the callback lets the window
// paint, honours Cancel and gives up after ten seconds without progress.
//
// The calls: httpConnect2 (short attempts, tried again only while they time
// out), httpSetTimeout, a Print-Job request (ippNewRequest, cupsEncodeOptions2)
// sent with cupsSendRequest, cupsWriteRequestData and cupsGetResponse, then
// Get-Job-Attributes through cupsDoRequest until the verdict; a job the user
// cancelled after the scheduler had it is cancelled with cupsCancelJob2.

#include <QByteArray>
#include <QString>
#include <functional>
#include <utility>
#include <vector>

namespace vb {

class CupsQueue {
public:
    struct Job {
        QString printer;
        QString title;
        std::vector<std::pair<QByteArray, QByteArray>> options;
    };
    struct Result {
        enum Outcome { Taken, Lost, Cancelled };
        Outcome outcome = Lost;
        int jobId = 0;
        // What the scheduler said, for the trace.
        QByteArray detail;
    };

    // Pumps the event loop for up to ms (0: once); false once the user has
    // cancelled.
    using Wait = std::function<bool(int ms)>;

    static Result submit(const QString& pdfFile, const Job& job, const Wait& wait);
};

} // namespace vb
