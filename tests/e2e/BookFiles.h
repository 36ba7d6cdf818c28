#pragma once
// Book files for the whole-program tests: the bytes of a book made from the
// records' texts, as the program writes one, and the records of a book file
// the program left behind.

#include "core/BookFile.h"
#include "core/FieldCatalog.h"
#include "core/RecordList.h"

#include <QBuffer>
#include <QFile>
#include <functional>
#include <memory>
#include <vector>

namespace vb::test {

// The bytes of the book file that holds list.
inline QByteArray bookBytes(const RecordList& list) {
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    BookFile::write(out, list, SortKey{});
    return out.data();
}

inline QByteArray bookBytes(const std::vector<std::vector<QByteArray>>& records) {
    SequenceCounter seq;
    RecordList list;
    for (const std::vector<QByteArray>& texts : records) {
        auto rec = std::make_unique<AddressRecord>(seq.next());
        rec->setTexts(texts);
        list.file(std::move(rec));
    }
    return bookBytes(list);
}

using FieldTexts = std::vector<QByteArray>;

// n records, each filled by the test from nineteen empty fields.
inline QByteArray bookOf(int n, const std::function<void(int, FieldTexts&)>& fill) {
    std::vector<FieldTexts> records(size_t(n), FieldTexts(FieldCatalog::kFieldCount));
    for (int i = 0; i < n; ++i)
        fill(i, records[size_t(i)]);
    return bookBytes(records);
}

// Empty when the file cannot be opened.
inline std::unique_ptr<RecordList> readBook(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return nullptr;
    SortKey key;
    SequenceCounter seq;
    return std::move(BookFile::read(f, key, seq).records);
}

} // namespace vb::test
