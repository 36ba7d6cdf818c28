/*
 * Maps a job-state number to a JobState and judges it by the time watched; nothing is stored
 * between calls, so the caller keeps the clock and asks again while the verdict is Watching.
 */
#include "reports/PrintJobWatch.h"

namespace vb {

PrintJobWatch::JobState PrintJobWatch::fromIpp(int jobState) {
    switch (jobState) {
    case 3:
        return JobState::Pending;
    case 4:
        return JobState::Held;
    case 5:
        return JobState::Processing;
    case 6:
        return JobState::Stopped;
    case 7:
        return JobState::Canceled;
    case 8:
        return JobState::Aborted;
    case 9:
        return JobState::Completed;
    // A number outside 3 to 9 is treated as no answer, so watching goes on until the limit.
    default:
        return JobState::NoAnswer;
    }
}

PrintJobWatch::Verdict PrintJobWatch::verdict(JobState state, qint64 elapsedMs) {
    switch (state) {
    case JobState::Pending:
    case JobState::Held:
    case JobState::Processing:
    case JobState::Completed:
        return Verdict::Taken;
    case JobState::Canceled:
    case JobState::Aborted:
        return Verdict::Lost;
    case JobState::NoAnswer:
    case JobState::Stopped:
        break;
    }
    // Only these two states depend on time: at 9999 ms the job is still watched, at 10000 ms it is
    // lost. The states above decide at once, however late they come.
    return elapsedMs < kLimitMs ? Verdict::Watching : Verdict::Lost;
}

const char* PrintJobWatch::name(JobState state) {
    switch (state) {
    case JobState::Pending:
        return "pending";
    case JobState::Held:
        return "held";
    case JobState::Processing:
        return "processing";
    case JobState::Stopped:
        return "stopped";
    case JobState::Canceled:
        return "canceled";
    case JobState::Aborted:
        return "aborted";
    case JobState::Completed:
        return "completed";
    case JobState::NoAnswer:
        break;
    }
    return "no answer";
}

} // namespace vb
