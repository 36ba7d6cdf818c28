// A full book through vCard and CSV files, each beside the least that job
// has to do with the same bytes:
//   - an export to a file, beside writing the finished bytes to a file the
//     same way (a temporary file renamed into place) and, for cards, the
//     SHA-1 of every record's texts, the least that a UID made of them
//     takes;
//   - an import of that file into an empty book (read in steps, filed, the
//     pick lists completed), beside one pass that cuts
//     the same bytes into lines and values.

#include "BenchReport.h"
#include "BookGenerator.h"
#include "core/SafeSave.h"
#include "settings/ContactImport.h"
#include "settings/CsvWriter.h"
#include "settings/VCardWriter.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QTemporaryDir>
#include <cstdio>

using namespace vb;
using namespace vb::bench;

namespace {

bool saveBytes(const QString& path, const QByteArray& bytes) {
    return SafeSave::save(path, [&](QIODevice& d) { return d.write(bytes) == bytes.size(); });
}

// Every line and every value between the separators as a text of its own.
qsizetype splitReference(const QByteArray& bytes, const char* separators) {
    qsizetype pieces = 0;
    qsizetype size = 0;
    const char* p = bytes.constData();
    const char* end = p + bytes.size();
    const char* start = p;
    for (; p < end; ++p) {
        if (*p == '\n' || std::strchr(separators, *p)) {
            const QByteArray piece(start, p - start);
            size += piece.size();
            ++pieces;
            start = p + 1;
        }
    }
    return pieces + size;
}

// The import as the program runs it: from a file device, in steps, filed
// into the book with its pick lists.
int importInto(RecordList& list, const QByteArray& bytes, ExchangeFormat format,
               SequenceCounter& seq) {
    QBuffer in;
    in.setData(bytes);
    in.open(QIODevice::ReadOnly);
    PickLists lists;
    TextImport::Target target{list, seq, lists, PickListSelections()};
    return ContactImport::read(in, format, ContactText::allFields(), target).added;
}

// What hashing every record's texts once gives, so that it is not left out.
qsizetype hashTexts(const RecordList& book) {
    qsizetype bytes = 0;
    for (int i = 0; i < book.count(); ++i)
        bytes += QCryptographicHash::hash(book.at(i).allText(), QCryptographicHash::Sha1).size();
    return bytes;
}

template <class Writer>
bool measure(const char* name, ExchangeFormat format, const RecordList& book,
             const char* separators, bool uids) {
    const Writer writer;
    QBuffer memory;
    memory.open(QIODevice::WriteOnly);
    writer.write(book, memory);
    const QByteArray bytes = memory.data();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("book"));
    const PairMs exportTimes = medianPairMs(
        9, [&] { SafeSave::save(path, [&](QIODevice& f) { return writer.write(book, f); }); },
        [&] {
            if (uids)
                hashTexts(book);
            saveBytes(path, bytes);
        });
    std::printf("%s: %lld bytes\n", name, static_cast<long long>(bytes.size()));
    bool ok = report((QByteArray(name) + " export").constData(), exportTimes, 3.0);

    SequenceCounter seq;
    std::unique_ptr<RecordList> target;
    int added = 0;
    qsizetype split = 0;
    const PairMs importTimes = medianPairMs(
        9, [&] { added = importInto(*target, bytes, format, seq); },
        [&] { split = splitReference(bytes, separators); },
        [&] { target = std::make_unique<RecordList>(1, 1, book.sortKey()); });
    std::printf("%s: %d records read back (%lld)\n", name, added,
                static_cast<long long>(split > 0));
    ok &= added == book.count();
    ok &= report((QByteArray(name) + " import").constData(), importTimes, 3.0);
    return ok;
}

} // namespace

int main() {
    SequenceCounter seq;
    const std::unique_ptr<RecordList> book = BookGenerator().makeBook(seq);
    bool ok = measure<VCardWriter>("vCard", ExchangeFormat::VCard, *book, ":;,", true);
    ok &= measure<CsvWriter>("CSV", ExchangeFormat::Csv, *book, ",", false);
    return ok ? 0 : 1;
}
