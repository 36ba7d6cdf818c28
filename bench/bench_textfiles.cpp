// A full book through a filter, an export and an import, each beside the
// least that job has to do with the same bytes:
//   - a filter that hides half the book, beside one pass over the records
//     testing the same six fields;
//   - an export to a file, beside writing the finished bytes to a file the
//     same way (a temporary file renamed into place), as information: the
//     reference is raw bytes;
//   - an import of that file, beside one pass that cuts the same bytes into
//     values at separators and line ends;
//   - an import of the same lines shuffled, beside the import of them in
//     the book's order.

#include "BenchReport.h"
#include "BookGenerator.h"
#include "core/BookFile.h"
#include "core/SafeSave.h"
#include "reports/HiddenRecords.h"
#include "settings/TextExport.h"
#include "settings/TextImport.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <cstdio>

using namespace vb;
using namespace vb::bench;

namespace {

int passingReference(const RecordList& list, const FilterSet& filters) {
    const QByteArrayView unknown("Unknown");
    int passing = 0;
    for (int i = 0; i < list.count(); ++i) {
        bool pass = true;
        for (ListKind kind : kListKinds) {
            const QByteArrayView v = list.at(i).field(listField(kind));
            pass = pass && filters.selection(kind).contains(v.isEmpty() ? unknown : v);
        }
        passing += pass;
    }
    return passing;
}

bool saveBytes(const QString& path, const QByteArray& bytes) {
    return SafeSave::save(path, [&](QIODevice& d) { return d.write(bytes) == bytes.size(); });
}

qsizetype splitReference(const QByteArray& bytes, char sep) {
    qsizetype pieces = 0;
    qsizetype size = 0;
    const char* p = bytes.constData();
    const char* end = p + bytes.size();
    const char* start = p;
    for (; p < end; ++p) {
        if (*p == sep || *p == '\n') {
            const QByteArray piece(start, p - start);
            size += piece.size();
            ++pieces;
            start = p + 1;
        }
    }
    return pieces + size;
}

// The same lines in an order of their own, always the same one.
QByteArray shuffledLines(const QByteArray& bytes) {
    QList<QByteArray> lines = bytes.split('\n');
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    uint32_t state = 4711;
    for (qsizetype i = lines.size() - 1; i > 0; --i) {
        state = state * 1103515245u + 12345u;
        std::swap(lines[i], lines[qsizetype((state >> 8) % uint32_t(i + 1))]);
    }
    return lines.join('\n') + '\n';
}

// The generated book as the program holds it: read from its book file.
std::unique_ptr<RecordList> loadedBook(SequenceCounter& seq) {
    BookGenerator gen;
    const std::unique_ptr<RecordList> made = gen.makeBook(seq);
    QBuffer file;
    file.open(QIODevice::WriteOnly);
    BookFile::write(file, *made, made->sortKey());
    file.close();
    file.open(QIODevice::ReadOnly);
    SortKey key = made->sortKey();
    return std::move(BookFile::read(file, key, seq).records);
}

} // namespace

int main() {
    SequenceCounter seq;
    const std::unique_ptr<RecordList> book = loadedBook(seq);
    bool ok = true;

    // Every value of the book selected, then half the types taken out.
    FilterSet filters;
    for (int i = 0; i < book->count(); ++i) {
        for (ListKind kind : kListKinds) {
            const QByteArray v = book->at(i).text(listField(kind));
            filters.addValue(kind, v.isEmpty() ? QByteArray("Unknown") : v);
        }
    }
    filters.removeValue(ListKind::Type, "Supplier");
    filters.removeValue(ListKind::Type, "Customer");
    HiddenRecords hidden;
    int shown = 0;
    const double reference = medianMs(15, [&] { shown = passingReference(*book, filters); });
    const double apply = medianMs(
        15, [&] { hidden.applyFilter(filters, *book); }, [&] { hidden.restore(*book); });
    std::printf("full book: %d records, filter shows %d and hides %d\n",
                book->count() + hidden.count(), shown, hidden.count());
    ok &= report("filter hiding half", apply, reference, "ms", 3.0);
    // Giving the hidden half back, as every save and Load does first.
    const double restore = medianMs(
        15, [&] { hidden.restore(*book); }, [&] { hidden.applyFilter(filters, *book); });
    std::printf("restoring the hidden half: %.3f ms\n", restore);

    ExchangeSettings settings;
    settings.separatorChoice = ExchangeSettings::Separator::Commas;
    settings.delimiterChoice = ExchangeSettings::Delimiter::Quotes;
    const TextExport writer(settings);
    QBuffer memory;
    memory.open(QIODevice::WriteOnly);
    writer.write(*book, memory);
    const QByteArray bytes = memory.data();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("book.txt"));
    // In turns, so that other work on the machine (above all the disk
    // syncs of each commit) weighs on both alike.
    const PairMs exportTime = medianPairMs(
        15, [&] { SafeSave::save(path, [&](QIODevice& f) { return writer.write(*book, f); }); },
        [&] { saveBytes(path, bytes); });
    std::printf("export: %lld bytes\n", static_cast<long long>(bytes.size()));
    inform("export to a file", exportTime);

    qsizetype split = 0;
    const double splitTime = medianMs(15, [&] { split = splitReference(bytes, ','); });
    std::unique_ptr<RecordList> target;
    PickLists lists;
    int added = 0;
    const auto importOf = [&](const QByteArray& file) {
        return [&] {
            QBuffer in;
            in.setData(file);
            in.open(QIODevice::ReadOnly);
            TextImport::Target t{*target, seq, lists, PickListSelections()};
            added = TextImport::read(in, settings, t).added;
        };
    };
    const auto emptyBook = [&] { target = std::make_unique<RecordList>(1, 1, book->sortKey()); };
    const double importTime = medianMs(15, importOf(bytes), emptyBook);
    std::printf("import: %d records (%lld)\n", added, static_cast<long long>(split > 0));
    ok &= report("import of the export", importTime, splitTime, "ms", 3.0);

    const QByteArray shuffled = shuffledLines(bytes);
    const PairMs shuffledTime = medianPairMs(15, importOf(shuffled), importOf(bytes), emptyBook);
    std::printf("import: %d records in no order\n", added);
    ok &= report("import shuffled vs sorted", shuffledTime, 1.3);
    return ok ? 0 : 1;
}
