#pragma once
// Whether the print scheduler has taken a job it was handed. A job counts as
// printed only once the scheduler reports it pending, held, processing or
// completed; a job it reports canceled or aborted is lost, and so is one it
// gives no such answer about within ten seconds (the scheduler went away, or
// keeps the job stopped).

#include <QtGlobal>

namespace vb {

class PrintJobWatch {
public:
    static constexpr qint64 kLimitMs = 10000;
    // How often the scheduler is asked again.
    static constexpr int kAskEveryMs = 100;

    // No answer, or the job states of the printing protocol.
    enum class JobState {
        NoAnswer,
        Pending,
        Held,
        Processing,
        Stopped,
        Canceled,
        Aborted,
        Completed
    };
    enum class Verdict { Watching, Taken, Lost };

    // The protocol's job-state value (3 pending … 9 completed).
    static JobState fromIpp(int jobState);
    // What the state seen after elapsedMs of watching means.
    static Verdict verdict(JobState state, qint64 elapsedMs);
    static const char* name(JobState state);
};

} // namespace vb
