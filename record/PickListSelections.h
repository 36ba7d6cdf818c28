#pragma once
// The filter selections that follow the pick lists, seen from the pages that
// add and remove pick-list values. The filter owns the selections; this view
// only reaches them, so the record pages need not know the filter.

#include "record/ListKind.h"
#include "record/SortedTextSet.h"

#include <functional>

namespace vb {

class PickListSelections {
public:
    using Lookup = std::function<SortedTextSet&(ListKind)>;

    // No selections: values reach the pick lists only.
    PickListSelections() = default;
    explicit PickListSelections(Lookup lookup) : m_lookup(std::move(lookup)) {}

    void add(ListKind kind, const QByteArray& text) {
        if (m_lookup && !text.isEmpty())
            m_lookup(kind).insert(text);
    }
    void remove(ListKind kind, QByteArrayView text) {
        if (m_lookup)
            m_lookup(kind).remove(text);
    }

private:
    Lookup m_lookup;
};

} // namespace vb
