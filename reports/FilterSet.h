#pragma once
// For each pick list the values whose records are shown. The selections are
// never stored: at start-up every value of every pick list is selected, and
// they follow the pick lists as values enter and leave them during the run.

#include "core/AddressRecord.h"
#include "record/ListKind.h"
#include "record/PickLists.h"
#include "record/SortedTextSet.h"

#include <QByteArray>
#include <QByteArrayView>
#include <array>
#include <vector>

namespace vb {

// The shown values of one list: exact, case-sensitive, no duplicates.
using FilterSelection = SortedTextSet;

class FilterSet {
public:
    FilterSelection& selection(ListKind kind) { return m_selections[size_t(listIndex(kind))]; }
    const FilterSelection& selection(ListKind kind) const {
        return m_selections[size_t(listIndex(kind))];
    }

    // Every selection becomes a copy of all items of its pick list.
    void resetFromPickLists(const PickLists& lists);
    // No effect when the value is already selected.
    void addValue(ListKind kind, const QByteArray& text);
    // No effect when the value is not selected.
    void removeValue(ListKind kind, QByteArrayView text);
    // For values that just entered the pick lists (PickLists::completeFrom).
    void addValues(const std::vector<PickListEntry>& entries);

    // Whether each of the record's six list fields holds a selected value;
    // an empty or missing field is tested as "Unknown".
    bool passesFilter(const AddressRecord& rec) const;

    // Replaces one selection, as the filters dialog's OK does.
    void setSelection(ListKind kind, const FilterSelection& values) { selection(kind) = values; }

private:
    std::array<FilterSelection, kListKindCount> m_selections;
};

} // namespace vb
