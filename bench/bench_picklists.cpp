// The pick lists at start-up: completing them from a full book, and reading
// a list of the largest size, each beside a plain reference doing the same
// walk or the same reading. Completion is part of start-up, which
// bench_startup times as the user waits for it; here it only says where that
// time goes.

#include "BenchReport.h"
#include "BookGenerator.h"
#include "SilentMessages.h"
#include "core/BookFile.h"
#include "core/StreamWriter.h"
#include "record/PickLists.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <cstring>

using namespace vb;
using namespace vb::bench;

namespace {

// Touches the six list fields of every record: the least any completion does.
size_t referenceWalk(const RecordList& records) {
    size_t sum = 0;
    for (int i = 0; i < records.count(); ++i) {
        const AddressRecord& rec = records.at(i);
        for (ListKind kind : kListKinds) {
            const QByteArrayView v = rec.field(listField(kind));
            sum += size_t(v.size()) + (v.isEmpty() ? 0 : uchar(v.front()));
        }
    }
    return sum;
}

enum class Order { Sorted, Reversed, Shuffled };

// A list file of count distinct texts in the order given.
QByteArray listFile(int count, Order order) {
    std::vector<int> numbers(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        numbers[size_t(i)] = order == Order::Reversed ? count - 1 - i : i;
    if (order == Order::Shuffled) {
        uint32_t state = 12345;
        for (size_t i = numbers.size() - 1; i > 0; --i) {
            state = state * 1103515245u + 12345u;
            std::swap(numbers[i], numbers[(state >> 8) % (i + 1)]);
        }
    }
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    StreamWriter out(b);
    out.writeListHeader({int16_t(count), int16_t(count), 1});
    for (const int n : numbers)
        out.writeCountedText("City " + QByteArray::number(n).rightJustified(5, '0'));
    out.writeByte(0);
    out.flush();
    return bytes;
}

// Reads the counted texts of a list file into a vector, nothing more.
size_t referenceRead(const QByteArray& file, std::vector<QByteArray>& out) {
    const auto* p = reinterpret_cast<const unsigned char*>(file.constData());
    const int count = p[0] | (p[1] << 8);
    qsizetype at = 6;
    out.clear();
    out.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        const int n = p[at] | (p[at + 1] << 8);
        out.emplace_back(file.constData() + at + 2, n);
        at += 2 + n;
    }
    return out.size();
}

} // namespace

int main() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("DATA.dat"));
    SilentMessages messages;
    SequenceCounter seq;
    {
        BookGenerator gen;
        std::unique_ptr<RecordList> full = gen.makeBook(seq);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        BookFile::write(f, *full, SortKey{});
    }
    BookFile book(messages, seq);
    const double load = medianMs(15, [&] {
        book.close();
        book.create(path);
        book.load();
    });
    const RecordList& records = book.records();
    std::printf("full book: %d records\n", records.count());
    std::printf("%-28s %15s %15s %9s\n", "figure", "measured", "reference", "ratio");
    bool ok = true;

    // Completing the lists: from lists that hold nothing yet, and from lists
    // that already hold every value of the book (every later start-up).
    volatile size_t sink = 0;
    const double walk = medianMs(15, [&] { sink = sink + referenceWalk(records); });
    PickLists lists;
    const double fresh = medianMs(
        15, [&] { sink = sink + lists.completeFrom(records).size(); },
        [&] { lists = PickLists(); });
    const double held = medianMs(15, [&] { sink = sink + lists.completeFrom(records).size(); });
    inform("complete, values held", held, walk, "ms");
    inform("complete held vs load", held, load, "ms");
    inform("complete new vs load", fresh, load, "ms");

    // Reading a list of 32767 values: in order against reading the bare
    // texts, and in reverse or no order against the same values in order.
    const QByteArray inOrder = listFile(INT16_MAX, Order::Sorted);
    const QByteArray reversed = listFile(INT16_MAX, Order::Reversed);
    const QByteArray shuffled = listFile(INT16_MAX, Order::Shuffled);
    std::vector<QByteArray> texts;
    const double bare = medianMs(9, [&] { sink = sink + referenceRead(inOrder, texts); });
    auto readList = [&](const QByteArray& bytes) {
        return medianMs(9, [&] {
            QBuffer b;
            b.setData(bytes);
            b.open(QIODevice::ReadOnly);
            PickList l;
            l.read(b);
            sink = sink + size_t(l.count());
        });
    };
    const double ordered = readList(inOrder);
    const double backwards = readList(reversed);
    inform("list of 32767, in order", ordered, bare, "ms");
    const double mixed = readList(shuffled);
    ok &= report("list of 32767, reversed", backwards, ordered, "ms", 1.5);
    ok &= report("list of 32767, shuffled", mixed, ordered, "ms", 8.0);
    return ok ? 0 : 1;
}
