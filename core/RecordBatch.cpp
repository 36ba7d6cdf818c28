/*
 * Checks records as they arrive and holds the accepted ones until finish() merges them into the
 * list together.
 */
#include "core/RecordBatch.h"

namespace vb {

RecordList::FileResult RecordBatch::file(std::unique_ptr<AddressRecord>& rec) {
    if (!rec)
        return RecordList::FileResult::Dropped;
    if (!RecordList::hasCompanyName(*rec)) {
        rec.reset();
        return RecordList::FileResult::Dropped;
    }
    // With 16000 listed, 300 held outside and 80 waiting, the next record is refused.
    if (m_list.count() + m_list.heldOutside() + int(m_waiting.size()) >= RecordList::kMaxCount)
        return RecordList::FileResult::Full;
    m_waiting.push_back(std::move(rec));
    return RecordList::FileResult::Filed;
}

void RecordBatch::finish() {
    if (!m_waiting.empty())
        m_list.merge(std::move(m_waiting));
    m_waiting.clear();
}

} // namespace vb
