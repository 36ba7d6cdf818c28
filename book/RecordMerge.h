#pragma once
// What merging a group of alike records makes of the record kept. Its empty
// fields are filled from the others, in sort order; every other value of
// theirs that differs from the kept one goes into its Notes, on a line of its
// own as "Field name: value". So the records that go leave nothing behind.
// A record whose lines would take the Notes past their limit is not merged
// at all: it stays in the book as it is.

#include "core/AddressRecord.h"

#include <QByteArray>
#include <span>
#include <vector>

namespace vb {

class RecordMerge {
public:
    struct Result {
        // The kept record's fields after the merge.
        std::vector<QByteArray> texts;
        // Indexes into the others: those merged, and those whose values do
        // not fit into the Notes.
        std::vector<int> merged;
        std::vector<int> leftOut;
    };

    // others in sort order.
    static Result merge(const AddressRecord& kept, std::span<const AddressRecord* const> others);

    // "Company Name" … "Notes"; "Field 20" and on for the fields beyond the
    // nineteen that a book from elsewhere may carry.
    static QByteArray fieldName(int field);
    // The Notes line of a value.
    static QByteArray line(int field, QByteArrayView value);
};

} // namespace vb
