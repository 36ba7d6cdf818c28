#pragma once
// Book files for the whole-program tests: the bytes of a book made from the
// records' texts, as the program writes one, and the records of a book file
// the program left behind.

#include "core/BookFile.h"

#include <QBuffer>
#include <QFile>
#include <memory>
#include <vector>

namespace vb::test {

inline QByteArray bookBytes(const std::vector<std::vector<QByteArray>>& records) {
    SequenceCounter seq;
    RecordList list;
    for (const std::vector<QByteArray>& texts : records) {
        auto rec = std::make_unique<AddressRecord>(seq.next());
        rec->setTexts(texts);
        list.file(std::move(rec));
    }
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    BookFile::write(out, list, SortKey{});
    return out.data();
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
