#pragma once
// The six pick lists of the program, in ListKind order. They are read at
// start-up, grow with every value the user types or a loaded book brings, and
// are written back at shut-down.

#include "core/AddressRecord.h"
#include "core/RecordList.h"
#include "record/PickList.h"

#include <QString>
#include <array>
#include <vector>

namespace vb {

// A value that has just entered a pick list; the filter selections take it too.
struct PickListEntry {
    ListKind kind = ListKind::City;
    QByteArray text;
    bool operator==(const PickListEntry&) const = default;
};

class PickLists {
public:
    PickLists();

    PickList& list(ListKind kind) { return m_lists[size_t(listIndex(kind))]; }
    const PickList& list(ListKind kind) const { return m_lists[size_t(listIndex(kind))]; }
    PickList& at(int index) { return m_lists[size_t(index)]; }
    const PickList& at(int index) const { return m_lists[size_t(index)]; }

    // Every list from its file in directory (the current directory when empty).
    void load(const QString& directory = {});
    // Every list to its file; a file that cannot be written is skipped.
    // Returns how many files were written.
    int save(const QString& directory = {}, const SaveFaults& faults = {}) const;

    // A value typed into a field: added when not yet in its list (exact,
    // case-sensitive). True when it was added.
    bool addValue(ListKind kind, const QByteArray& text);

    // The six list values of rec that their lists lack, added in field order.
    std::vector<PickListEntry> completeFrom(const AddressRecord& rec);
    // The same for every record of a book just opened.
    std::vector<PickListEntry> completeFrom(const RecordList& records);

    // Whether any record holds exactly text in the list's field.
    static bool isUsed(const RecordList& records, ListKind kind, QByteArrayView text);

private:
    void complete(const AddressRecord& rec, std::vector<PickListEntry>& added);

    std::array<PickList, kListKindCount> m_lists;
};

} // namespace vb
