/*
 * Sends a finished PDF file to the CUPS scheduler as one Print-Job request, then asks for the
 * job's state until there is a verdict or the user cancels. submit opens the file, connects,
 * streams the file and asks its questions over the same connection. One Waiting record goes
 * through all these steps: while the scheduler is silent, libcups calls onTimeout, which runs the
 * caller's wait function and notes a cancel. A failed step leaves its reason in detail, and the
 * cancelled flag tells a user's cancel from a lost job.
 */
#include "reports/widgets/CupsQueue.h"

#include "core/InputFile.h"
#include "reports/PrintJobWatch.h"

#include <QElapsedTimer>
#include <QLoggingCategory>
#include <cups/cups.h>
#include <memory>

namespace vb {

namespace {

Q_LOGGING_CATEGORY(lcCups, "vellbook.printing", QtWarningMsg)

// How long libcups waits before it calls back, and how long one connection
// attempt may take.
constexpr double kTickSeconds = 0.1;
constexpr int kConnectMs = 250;
constexpr qsizetype kChunk = 64 * 1024;

// Holds the caller's wait function by reference, so it must not outlive the call of submit.
struct Waiting {
    const CupsQueue::Wait& wait;
    // Since the scheduler last moved the job on.
    QElapsedTimer quiet;
    bool userMayCancel = true;
    bool cancelled = false;
    qint64 limitMs = PrintJobWatch::kLimitMs;
};

// Returning 0 makes libcups give up the call, 1 makes it wait another tick. The wait function runs
// even when a cancel no longer counts, so the caller keeps getting its turns.
int onTimeout(http_t*, void* data) {
    auto* w = static_cast<Waiting*>(data);
    if (!w->wait(0) && w->userMayCancel) {
        w->cancelled = true;
        return 0;
    }
    return w->quiet.elapsed() < w->limitMs ? 1 : 0;
}

struct HttpClose {
    void operator()(http_t* http) const { httpClose(http); }
};
using Connection = std::unique_ptr<http_t, HttpClose>;

struct IppDelete {
    void operator()(ipp_t* ipp) const { ippDelete(ipp); }
};
using Ipp = std::unique_ptr<ipp_t, IppDelete>;

// Must be read right after the failing call, as libcups keeps just its latest error.
QByteArray lastError() {
    return QByteArray(ippErrorString(cupsLastError())) + ": " + cupsLastErrorString();
}

// A scheduler that refuses the connection, or whose socket is not there,
// answers at once; only an attempt that ran out of time is made again.
Connection connectTo(Waiting& w) {
    QElapsedTimer total;
    total.start();
    for (;;) {
        QElapsedTimer attempt;
        attempt.start();
        if (http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC,
                                        cupsEncryption(), 1, kConnectMs, nullptr))
            return Connection(http);
        // A failure after 3 ms is a refusal and ends the attempts; one after 250 ms ran out of
        // time and is tried again until the limit.
        if (attempt.elapsed() < kConnectMs || total.elapsed() >= w.limitMs)
            return nullptr;
        if (!w.wait(0)) {
            w.cancelled = true;
            return nullptr;
        }
    }
}

// A queue's name without its instance ("office/duplex" is the queue "office").
QByteArray queueName(const QString& printer) {
    return printer.section(QLatin1Char('/'), 0, 0).toUtf8();
}

QByteArray queueUri(const QByteArray& queue) {
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(),
                     "/printers/%s", queue.constData());
    return uri;
}

// Print-Job with the whole file; the job's id, or 0 (detail says why).
int sendJob(http_t* http, QIODevice& pdf, const CupsQueue::Job& job, Waiting& w,
            QByteArray& detail) {
    const QByteArray queue = queueName(job.printer);
    const QByteArray resource = "/printers/" + queue;
    const QByteArray title = job.title.toUtf8();
    // cupsSendRequest does not free the request, so it stays owned here.
    Ipp request(ippNewRequest(IPP_OP_PRINT_JOB));
    ippAddString(request.get(), IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
                 queueUri(queue).constData());
    ippAddString(request.get(), IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                 cupsUser());
    ippAddString(request.get(), IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr,
                 title.constData());
    ippAddString(request.get(), IPP_TAG_OPERATION, IPP_TAG_MIMETYPE, "document-format", nullptr,
                 CUPS_FORMAT_PDF);
    std::vector<cups_option_t> options;
    // The struct wants pointers that are not const. They point into the job's own texts, which
    // must live until both encodings are done.
    for (const auto& [name, value] : job.options)
        options.push_back(
            {const_cast<char*>(name.constData()), const_cast<char*>(value.constData())});
    // Each call adds just the options that belong to its group, and IPP wants the operation group
    // ahead of the job group.
    cupsEncodeOptions2(request.get(), int(options.size()), options.data(), IPP_TAG_OPERATION);
    cupsEncodeOptions2(request.get(), int(options.size()), options.data(), IPP_TAG_JOB);

    w.quiet.restart();
    // Variable length sends the file in chunks, so its size need not be known beforehand.
    http_status_t status =
        cupsSendRequest(http, request.get(), resource.constData(), CUPS_LENGTH_VARIABLE);
    QByteArray chunk;
    // Continue means that the scheduler takes more data; another status ends the sending at once.
    // A file of 200 KB goes out in four pieces.
    while (status == HTTP_STATUS_CONTINUE && !pdf.atEnd()) {
        chunk = pdf.read(kChunk);
        if (chunk.isEmpty()) {
            detail = "the print file could not be read";
            return 0;
        }
        status = cupsWriteRequestData(http, chunk.constData(), size_t(chunk.size()));
        // The limit counts silence, not the whole transfer, so a big file may take longer than the
        // limit as long as its pieces get through.
        w.quiet.restart();
    }
    if (status != HTTP_STATUS_CONTINUE && status != HTTP_STATUS_OK) {
        detail = QByteArray("sending the job: ") + httpStatus(status) + " (" + lastError() + ")";
        return 0;
    }
    Ipp response(cupsGetResponse(http, resource.constData()));
    ipp_attribute_t* id = ippFindAttribute(response.get(), "job-id", IPP_TAG_INTEGER);
    // IPP numbers its successes lowest, so a status above this one is an error. The lookup before
    // the test copes with a null response by finding nothing.
    if (!response || cupsLastError() > IPP_STATUS_OK_CONFLICTING || !id) {
        detail = lastError();
        return 0;
    }
    return ippGetInteger(id, 0);
}

// A missing response or attribute becomes NoAnswer, which leaves it to the verdict whether to ask
// again.
PrintJobWatch::JobState stateOf(http_t* http, int jobId, Waiting& w) {
    Ipp request(ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES));
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(),
                     "/jobs/%d", jobId);
    ippAddString(request.get(), IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri);
    ippAddString(request.get(), IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                 cupsUser());
    ippAddString(request.get(), IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
                 "job-state");
    w.quiet.restart();
    // cupsDoRequest takes the request.
    Ipp response(cupsDoRequest(http, request.release(), "/"));
    ipp_attribute_t* state = ippFindAttribute(response.get(), "job-state", IPP_TAG_ENUM);
    return state ? PrintJobWatch::fromIpp(ippGetInteger(state, 0))
                 : PrintJobWatch::JobState::NoAnswer;
}

// What the scheduler was still doing when the user cancelled goes too.
void cancelJob(http_t* http, const QByteArray& queue, int jobId, Waiting& w) {
    // The wait function may still answer no after the user's cancel. Without this, onTimeout would
    // break off the very request that cancels the job.
    w.userMayCancel = false;
    // The user is waiting to be let go, so a silent scheduler gets two seconds here.
    w.limitMs = 2000;
    w.quiet.restart();
    cupsCancelJob2(http, queue.constData(), jobId, 0);
}

} // namespace

CupsQueue::Result CupsQueue::submit(const QString& pdfFile, const Job& job, const Wait& wait) {
    Result result;
    // Declared before the connection, and so destroyed after it, because the connection keeps its
    // address for the time-outs.
    Waiting w{wait, {}};
    w.quiet.start();
    InputFile pdf(pdfFile, InputFile::kImportLimit);
    if (!pdf.isOpen()) {
        result.detail = "the print file could not be read";
        return result;
    }
    const Connection http = connectTo(w);
    if (!http) {
        result.outcome = w.cancelled ? Result::Cancelled : Result::Lost;
        result.detail = QByteArray("no scheduler at ") + cupsServer();
        qCDebug(lcCups).noquote() << "job lost:" << result.detail;
        return result;
    }
    httpSetTimeout(http.get(), kTickSeconds, onTimeout, &w);
    qCDebug(lcCups).noquote() << "sending job to" << job.printer;

    result.jobId = sendJob(http.get(), pdf, job, w, result.detail);
    // A cancel during the sending also ends here, with id 0, and the flag tells it from a failure.
    if (result.jobId <= 0) {
        result.outcome = w.cancelled ? Result::Cancelled : Result::Lost;
        qCDebug(lcCups).noquote() << "job lost:" << result.detail;
        return result;
    }
    qCDebug(lcCups).noquote() << "job" << result.jobId << "sent";

    QElapsedTimer watched;
    watched.start();
    for (;;) {
        const PrintJobWatch::JobState state = stateOf(http.get(), result.jobId, w);
        const PrintJobWatch::Verdict verdict = PrintJobWatch::verdict(state, watched.elapsed());
        // Set at every turn, so the result names the last state seen.
        result.detail = PrintJobWatch::name(state);
        // Tested before the cancel: a job already taken counts as taken even if the user cancelled
        // during this question.
        if (verdict == PrintJobWatch::Verdict::Taken) {
            result.outcome = Result::Taken;
            break;
        }
        if (verdict == PrintJobWatch::Verdict::Lost)
            break;
        // The flag comes first, since onTimeout may have noted a cancel during the question.
        // Otherwise this wait is the pause before the next one.
        if (w.cancelled || !wait(PrintJobWatch::kAskEveryMs)) {
            result.outcome = Result::Cancelled;
            cancelJob(http.get(), queueName(job.printer), result.jobId, w);
            break;
        }
    }
    qCDebug(lcCups).noquote() << "job" << result.jobId
                              << (result.outcome == Result::Taken ? "taken:" : "lost:")
                              << result.detail;
    return result;
}

} // namespace vb
