// Load, save, re-sort and memory of a full book, each beside a plain reference
// doing the same work on the same bytes. Load, save and memory are against
// raw bytes and only say where the time goes: what the user waits for at
// start-up is timed by bench_startup.

#include "BenchReport.h"
#include "BookGenerator.h"
#include "SilentMessages.h"
#include "core/BookFile.h"
#include "core/StreamReader.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <cstring>
#include <malloc.h>
#include <unistd.h>

using namespace vb;
using namespace vb::bench;

namespace {

// Reads the whole file and copies every length-prefixed field into one fresh
// buffer: the same reading and the same new memory a loaded book needs, with
// none of its structure.
size_t referenceLoad(const QString& path, QByteArray& sink) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    const QByteArray all = f.readAll();
    const auto* p = reinterpret_cast<const unsigned char*>(all.constData());
    auto word = [&](qsizetype at) { return int(p[at] | (p[at + 1] << 8)); };
    qsizetype at = 2 + 1 + p[2] + 2;
    const int count = word(at);
    at += 6;
    sink = QByteArray(all.size(), Qt::Uninitialized);
    char* out = sink.data();
    size_t copied = 0;
    for (int r = 0; r < count; ++r) {
        const int fields = word(at + 2);
        at += 8;
        for (int k = 0; k < fields; ++k) {
            const int n = word(at);
            std::memcpy(out + copied, all.constData() + at + 2, size_t(n));
            copied += size_t(n);
            at += 2 + n;
        }
    }
    return copied;
}

// The book's bytes put together field by field in a buffer of their size,
// then written to a new file, synced and renamed over the old one.
void referenceSave(const RecordList& records, const QString& path) {
    qsizetype size = 2 + 1 + BookFile::kSignature.size() + 2 + 6 + 1;
    for (int i = 0; i < records.count(); ++i) {
        const AddressRecord& rec = records.at(i);
        size += 8;
        for (int f = 0; f < rec.fieldCount(); ++f)
            size += 2 + rec.field(f).size();
    }
    QByteArray bytes(size, Qt::Uninitialized);
    char* out = bytes.data();
    auto word = [&](int v) {
        *out++ = char(v & 0xFF);
        *out++ = char((v >> 8) & 0xFF);
    };
    word(BookFile::kCurrentMark);
    *out++ = char(BookFile::kSignature.size());
    std::memcpy(out, BookFile::kSignature.constData(), size_t(BookFile::kSignature.size()));
    out += BookFile::kSignature.size();
    *out++ = 0;
    *out++ = 0;
    word(records.count());
    word(records.capacity());
    word(records.delta());
    for (int i = 0; i < records.count(); ++i) {
        const AddressRecord& rec = records.at(i);
        word(BookFile::kRecordTypeId);
        word(rec.fieldCount());
        word(rec.capacity());
        word(rec.delta());
        for (int f = 0; f < rec.fieldCount(); ++f) {
            const QByteArrayView text = rec.field(f);
            word(int(text.size()));
            if (!text.isEmpty())
                std::memcpy(out, text.data(), size_t(text.size()));
            out += text.size();
        }
    }
    *out++ = 1;
    const QString temp = path + QStringLiteral(".new");
    QFile f(temp);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(bytes);
    f.flush();
    ::fsync(f.handle());
    f.close();
    ::rename(QFile::encodeName(temp).constData(), QFile::encodeName(path).constData());
}

size_t heapInUse() {
    return mallinfo2().uordblks;
}

} // namespace

int main() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("DATA.dat"));
    SilentMessages messages;
    SequenceCounter seq;
    BookGenerator gen;
    std::unique_ptr<RecordList> full = gen.makeBook(seq);
    {
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        BookFile::write(f, *full, SortKey{});
    }
    const qint64 fileSize = QFileInfo(path).size();
    std::printf("full book: %d records, %lld bytes\n", full->count(), fileSize);
    std::printf("%-28s %15s %15s %9s\n", "figure", "measured", "reference", "ratio");
    bool ok = true;

    // Load, in turns with the reference.
    QByteArray sink;
    std::unique_ptr<BookFile> loaded;
    const PairMs load = medianPairMs(
        15,
        [&] {
            loaded = std::make_unique<BookFile>(messages, seq);
            loaded->create(path);
            loaded->load();
        },
        [&] { referenceLoad(path, sink); },
        [&] {
            loaded.reset();
            sink = QByteArray();
        });
    loaded.reset();
    inform("load", load);

    // Save: the book's safe save against the same work done plainly: the
    // records turned into the same bytes, written to a new file, synced and
    // renamed into place.
    BookFile book(messages, seq);
    book.create(path);
    book.load();
    const QString refPath = dir.filePath(QStringLiteral("REF.dat"));
    const PairMs save = medianPairMs(
        15, [&] { book.save(); }, [&] { referenceSave(book.records(), refPath); });
    inform("save", save);

    // Re-sort by City, against a stable sort of the same pointers.
    std::vector<const AddressRecord*> ptrs;
    const SortKey city = SortKey::byField(FieldId::City);
    const double refSort = medianMs(
        9,
        [&] {
            std::stable_sort(ptrs.begin(), ptrs.end(), [&](const auto* a, const auto* b) {
                return city.compare(*a, *b) < 0;
            });
        },
        [&] {
            book.resort(FieldId::CompanyName);
            ptrs.clear();
            for (int i = 0; i < book.records().count(); ++i)
                ptrs.push_back(&book.records().at(i));
        });
    const double sort = medianMs(
        9, [&] { book.resort(FieldId::City); }, [&] { book.resort(FieldId::CompanyName); });
    ok &= report("re-sort by City", sort, refSort, "ms", 2.0);

    // Memory of the loaded book against its file size.
    full.reset();
    book.close();
    malloc_trim(0);
    const size_t before = heapInUse();
    BookFile measured(messages, seq);
    measured.create(path);
    measured.load();
    const size_t after = heapInUse();
    inform("memory of the loaded book", double(after - before) / 1024.0, double(fileSize) / 1024.0,
           "KiB");
    return ok ? 0 : 1;
}
