#pragma once
// Long report work (laying out a full book, painting its pages, writing its
// file) hands control back through this now and then, so that the window
// keeps painting and the user can stop it. The work runs on the one thread
// the program has; whoever passes no progress gets the work done in one go.

#include <QtGlobal>

namespace vb {

class WorkProgress {
public:
    virtual ~WorkProgress() = default;
    // done of total units so far; false when the work is to stop.
    virtual bool step(qint64 done, qint64 total) = 0;
};

// A step of optional progress: with none the work goes on.
inline bool stepOn(WorkProgress* progress, qint64 done, qint64 total) {
    return !progress || progress->step(done, total);
}

} // namespace vb
