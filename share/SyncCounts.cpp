/*
 * Builds the one-line summary of a sync from its counters, with a part about the full book only
 * when cards were left out.
 */
#include "share/SyncCounts.h"

#include "core/RecordList.h"

namespace vb {

// Each arg() fills the lowest place still open, so the calls must keep the order of %1 to %5.
QString SyncCounts::line() const {
    QString s = QStringLiteral("sent %1, received %2, deleted here %3, deleted there %4, "
                               "conflicts %5")
                    .arg(sent)
                    .arg(received)
                    .arg(deletedHere)
                    .arg(deletedThere)
                    .arg(conflicts);
    if (notBroughtIn > 0)
        s += QStringLiteral("; %1 cards not brought in: the book is full (%2 records)")
                 .arg(notBroughtIn)
                 .arg(RecordList::kMaxCount);
    return s;
}

} // namespace vb
