#pragma once
// A book file for a whole-program test: n records, each filled by the test
// from nineteen empty fields, in the book's own format.

#include "core/BookFile.h"
#include "core/FieldCatalog.h"
#include "core/RecordList.h"

#include <QBuffer>
#include <functional>
#include <vector>

namespace vb::test {

using FieldTexts = std::vector<QByteArray>;

inline QByteArray bookOf(int n, const std::function<void(int, FieldTexts&)>& fill) {
    SequenceCounter seq;
    RecordList list;
    for (int i = 0; i < n; ++i) {
        auto rec = std::make_unique<AddressRecord>(seq.next());
        FieldTexts f(FieldCatalog::kFieldCount);
        fill(i, f);
        rec->setTexts(f);
        list.file(std::move(rec));
    }
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    BookFile::write(out, list, SortKey{});
    return out.data();
}

} // namespace vb::test
