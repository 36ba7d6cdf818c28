/*
 * Takes the records that fail a filter out of a RecordList, owns them meanwhile and gives them
 * back. Ownership moves by unique_ptr between the list and m_records. Applying a filter begins
 * with a restore, so records hidden by an earlier filter are tested again under the new one.
 */
#include "reports/HiddenRecords.h"

#include <algorithm>

namespace vb {

void HiddenRecords::applyFilter(const FilterSet& filters, RecordList& list) {
    restore(list);
    // Set after restore(), which clears it when nothing stays behind; it is true even if the
    // filter then hides no record.
    m_exists = true;
    // One pass that keeps the shown records in their order: taking failing
    // records out one by one would move the rest of the list each time.
    std::vector<std::unique_ptr<AddressRecord>> shown;
    shown.reserve(size_t(list.count()));
    while (!list.isEmpty()) {
        // Taking from the end means that no later record has to move up.
        std::unique_ptr<AddressRecord> rec = list.takeOut(list.count() - 1);
        if (filters.passesFilter(*rec))
            shown.push_back(std::move(rec));
        else
            m_records.push_back(std::move(rec));
    }
    std::reverse(m_records.begin(), m_records.end());
    list.setHeldOutside(list.heldOutside() + count());
    // The shown records were collected last to first, so walking them backwards restores their
    // order.
    for (auto it = shown.rbegin(); it != shown.rend(); ++it)
        list.appendUnsorted(std::move(*it));
}

bool HiddenRecords::restore(RecordList& list) {
    const size_t before = m_records.size();
    // The records held here come off the outside count first; otherwise the sum below would count
    // them twice.
    list.setHeldOutside(list.heldOutside() - count());
    if (m_records.empty() || list.count() + list.heldOutside() + count() > RecordList::kMaxCount) {
        restoreOneByOne(list);
    } else {
        list.merge(std::move(m_records));
        // A moved-from vector has no guaranteed content, and the size is read again below.
        m_records.clear();
    }
    m_exists = !m_records.empty();
    // True when at least one record went back, even if others had to stay.
    return m_records.size() < before;
}

void HiddenRecords::restoreOneByOne(RecordList& list) {
    std::vector<std::unique_ptr<AddressRecord>> refused;
    for (auto& rec : m_records) {
        if (list.hasRoom())
            list.insert(std::move(rec));
        else
            refused.push_back(std::move(rec));
    }
    // Records that found no room stay owned here, in their order, for a later restore.
    m_records = std::move(refused);
    list.setHeldOutside(list.heldOutside() + count());
}

} // namespace vb
