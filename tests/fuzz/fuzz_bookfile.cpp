// Fuzz target for the book file reader: any bytes must be read without a
// crash, a leak or a hang, and whatever is accepted must write back to a file
// that reads as the same book.

#include "core/BookFile.h"

#include <QBuffer>

#include <cstdint>
#include <cstdlib>

namespace {

bool sameBook(const vb::RecordList& a, const vb::RecordList& b) {
    if (a.count() != b.count())
        return false;
    for (int i = 0; i < a.count(); ++i) {
        if (a.at(i).fieldCount() != b.at(i).fieldCount())
            return false;
        for (int f = 0; f < a.at(i).fieldCount(); ++f) {
            if (a.at(i).field(f) != b.at(i).field(f))
                return false;
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QBuffer in(&bytes);
    in.open(QIODevice::ReadOnly);
    vb::SortKey key;
    vb::SequenceCounter seq;
    vb::BookFile::ReadOutcome got = vb::BookFile::read(in, key, seq);
    if (!got.records)
        return 0;

    QBuffer out;
    out.open(QIODevice::WriteOnly);
    if (!vb::BookFile::write(out, *got.records, key))
        std::abort();
    out.close();
    out.open(QIODevice::ReadOnly);
    vb::SortKey key2;
    vb::BookFile::ReadOutcome again = vb::BookFile::read(out, key2, seq);
    if (again.result != vb::BookFile::ReadResult::Ok || !again.records ||
        !sameBook(*got.records, *again.records) || !(key == key2))
        std::abort();
    return 0;
}
