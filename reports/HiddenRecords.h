#pragma once
// The records a filter took out of the book, until they go back. They still
// belong to the book: while they are held the record list counts them toward
// its limit, so every one of them always fits back in.

#include "core/RecordList.h"
#include "reports/FilterSet.h"

#include <memory>
#include <vector>

namespace vb {

class HiddenRecords {
public:
    // Gives back what is held, then moves every record that fails the filter
    // out of the list, keeping the list's order among the rest.
    void applyFilter(const FilterSet& filters, RecordList& list);
    // Puts every held record back at its sorted place; true when any went
    // back. A record the list refuses stays held rather than being lost.
    bool restore(RecordList& list);

    // Absent until a filter is applied, and again after a restore.
    bool exists() const { return m_exists; }
    int count() const { return int(m_records.size()); }
    bool isEmpty() const { return m_records.empty(); }
    const AddressRecord& at(int pos) const { return *m_records[size_t(pos)]; }

private:
    void restoreOneByOne(RecordList& list);

    std::vector<std::unique_ptr<AddressRecord>> m_records;
    bool m_exists = false;
};

} // namespace vb
