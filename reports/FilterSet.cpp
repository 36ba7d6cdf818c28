/*
 * Holds one set of shown values per pick list and tests a record's list fields against them. A
 * record must pass for every list, so one empty selection is enough to hide all records.
 */
#include "reports/FilterSet.h"

namespace vb {

void FilterSet::resetFromPickLists(const PickLists& lists) {
    for (ListKind kind : kListKinds)
        selection(kind) = lists.list(kind).items();
}

void FilterSet::addValue(ListKind kind, const QByteArray& text) {
    // An empty text could never match, because passesFilter looks an empty field up under
    // PickList::kUnknown instead.
    if (!text.isEmpty())
        selection(kind).insert(text);
}

void FilterSet::removeValue(ListKind kind, QByteArrayView text) {
    selection(kind).remove(text);
}

bool FilterSet::passesFilter(const AddressRecord& rec) const {
    const QByteArrayView unknown(PickList::kUnknown);
    for (ListKind kind : kListKinds) {
        const QByteArrayView value = rec.field(listField(kind));
        if (!selection(kind).contains(value.isEmpty() ? unknown : value))
            return false;
    }
    return true;
}

void FilterSet::addValues(const std::vector<PickListEntry>& entries) {
    for (const PickListEntry& e : entries)
        addValue(e.kind, e.text);
}

} // namespace vb
