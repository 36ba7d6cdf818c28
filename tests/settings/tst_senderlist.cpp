// The stored return addresses: their order, duplicates, and sender.lst byte
// for byte, also cut short or with a foreign entry.

#include "settings/SenderList.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace vb;

namespace {

// Checks stored senders in two directions: lists built by insertion are compared by keys, places
// and written bytes, and hand-made bytes are read back. The helpers header() and entry() build the
// expected file image without help from SenderList, and the tests add the closing zero byte
// themselves. written() and readOf() pass a list through a buffer in memory, so only the last test
// needs a real path.
SenderAddress address(const QByteArray& first, const QByteArray& second = {}) {
    SenderAddress a;
    a.lines[0] = first;
    a.lines[1] = second;
    return a;
}

QByteArrayList keys(const SenderList& list) {
    QByteArrayList out;
    for (const SenderAddress& a : list.items())
        out << a.key();
    return out;
}

// Low byte first: 2093 is 0x082D and becomes 2D 08. A negative number goes in as two's complement,
// so -1 becomes FF FF.
void put16(QByteArray& b, int v) {
    b.append(char(v & 0xFF)).append(char((v >> 8) & 0xFF));
}

// A line is its 16-bit length and then its bytes, with no terminator. "Alpha" with four empty
// lines takes 2 + 7 + 4 * 2 = 17 bytes. Another tag than the default makes an entry the reader has
// to stop at.
QByteArray entry(const QByteArrayList& lines, int tag = 2093) {
    QByteArray b;
    put16(b, tag);
    for (const QByteArray& l : lines) {
        put16(b, int(l.size()));
        b.append(l);
    }
    return b;
}

// Always six bytes, which is why damaged_data() can put another header before the same entries
// with mid(6).
QByteArray header(int count, int capacity, int delta) {
    QByteArray b;
    put16(b, count);
    put16(b, capacity);
    put16(b, delta);
    return b;
}

QByteArray written(const SenderList& list) {
    QByteArray out;
    QBuffer buf(&out);
    buf.open(QIODevice::WriteOnly);
    // QVERIFY leaves its function with a bare return, which does not compile where a QByteArray is
    // due. The lambda gives it a void function to leave.
    [&] { QVERIFY(list.write(buf)); }();
    return out;
}

// What read() returns is not looked at: damaged input is judged by the entries that are left in
// the list.
SenderList readOf(QByteArray bytes) {
    QBuffer buf(&bytes);
    buf.open(QIODevice::ReadOnly);
    SenderList list;
    list.read(buf);
    return list;
}

} // namespace

class TestSenderList : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void order_data() {
        QTest::addColumn<QByteArrayList>("inserted");
        QTest::addColumn<QByteArrayList>("expected");
        QTest::newRow("letter case ignored first")
            << QByteArrayList{"delta", "Bravo", "alpha", "Charlie"}
            << QByteArrayList{"alpha", "Bravo", "Charlie", "delta"};
        // All three are equal once folded, so the plain bytes decide: M (0x4D) comes before m
        // (0x6D), hence "SMITH" before "Smith".
        QTest::newRow("then with case, capitals first")
            << QByteArrayList{"smith", "Smith", "SMITH"}
            << QByteArrayList{"SMITH", "Smith", "smith"};
        QTest::newRow("exact duplicate ignored")
            << QByteArrayList{"Home", "Office", "Home"} << QByteArrayList{"Home", "Office"};
        QTest::newRow("case-only twin kept beside")
            << QByteArrayList{"Home", "Office", "home"} << QByteArrayList{"Home", "home", "Office"};
        QTest::newRow("prefix first")
            << QByteArrayList{"Homestead", "Home"} << QByteArrayList{"Home", "Homestead"};
        // Letters fold to capitals, so the underscore (after Z) sorts after z too.
        QTest::newRow("only a-z fold") << QByteArrayList{"a_", "aZ"} << QByteArrayList{"aZ", "a_"};
        QTest::newRow("empty key first") << QByteArrayList{"b", ""} << QByteArrayList{"", "b"};
    }
    void order() {
        QFETCH(QByteArrayList, inserted);
        QFETCH(QByteArrayList, expected);
        SenderList list;
        for (const QByteArray& k : inserted)
            list.insert(address(k));
        QCOMPARE(keys(list), expected);
    }

    // insert() gives the index after sorting, or -1 for a key already held. "Home" goes before
    // "Office" and so gets 0 as well. Only the first line counts as the key: other text in the
    // second line does not make a new sender.
    void insertReportsPlace() {
        SenderList list;
        QCOMPARE(list.insert(address("Office")), 0);
        QCOMPARE(list.insert(address("Home")), 0);
        QCOMPARE(list.insert(address("Office", "other lines")), -1);
        QCOMPARE(list.at(1).lines[1], QByteArray()); // the first one stays
        QCOMPARE(list.insert(address("office")), 2);
    }

    void writesBytes() {
        SenderList list;
        // Adding the character '\0' appends a real zero byte, so an empty list is seven bytes
        // long.
        QCOMPARE(written(list), header(0, 3, 1) + '\0');

        SenderAddress a;
        a.lines = {"Vellumark Ltd", "12 Long Road", "", "Leeds", "UK"};
        list.insert(a);
        list.insert(address("Arden"));
        // Entries come out sorted, not in the order of insertion. Hex keeps the zero bytes
        // readable when the comparison fails.
        QCOMPARE(written(list).toHex(),
                 (header(2, 3, 1) + entry({"Arden", "", "", "", ""}) +
                  entry({"Vellumark Ltd", "12 Long Road", "", "Leeds", "UK"}) + '\0')
                     .toHex());
        // A fourth entry grows the list by its step.
        list.insert(address("B"));
        list.insert(address("C"));
        // Three entries fit the first capacity of 3; the fourth raises it by the delta of 1 to 4.
        QCOMPARE(written(list).left(6), header(4, 4, 1));
    }

    void readsWhatItWrote() {
        SenderList list;
        SenderAddress a;
        a.lines = {"Vellumark Ltd", "12 Long Road", "", "Leeds", "UK"};
        list.insert(a);
        list.insert(address("arden", "x"));
        const SenderList back = readOf(written(list));
        QCOMPARE(back.items(), list.items());
        // Equal bytes also cover the capacity and delta, which items() does not show.
        QCOMPARE(written(back), written(list));
    }

    void readsHeaderAsHeld() {
        const SenderList back = readOf(header(1, 10, 5) + entry({"A", "", "", "", ""}) + '\0');
        QCOMPARE(back.capacity(), 10);
        QCOMPARE(back.delta(), 5);
    }

    void damaged_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QByteArrayList>("expected");
        // 6 + 17 + 16 + 1 = 40 bytes. Cutting four of them takes the end byte, the length of
        // Beta's fifth line and half the length of its fourth, so Beta is dropped whole.
        const QByteArray two = header(2, 3, 1) + entry({"Alpha", "", "", "", ""}) +
                               entry({"Beta", "", "", "", ""}) + '\0';
        QTest::newRow("empty file") << QByteArray() << QByteArrayList{};
        QTest::newRow("header cut") << two.left(4) << QByteArrayList{};
        QTest::newRow("second entry cut") << two.left(two.size() - 4) << QByteArrayList{"Alpha"};
        QTest::newRow("end byte missing") << two.chopped(1) << QByteArrayList{"Alpha", "Beta"};
        QTest::newRow("foreign tag") << header(2, 3, 1) + entry({"Alpha", "", "", "", ""}) +
                                            entry({"Beta", "", "", "", ""}, 2094) + '\0'
                                     << QByteArrayList{"Alpha"};
        QTest::newRow("count larger than the entries")
            << header(7, 7, 1) + two.mid(6) << QByteArrayList{"Alpha", "Beta"};
        QTest::newRow("negative count") << header(-1, 3, 1) + two.mid(6) << QByteArrayList{};
        // Entries read go to their sorted place, whatever their order in the file, and a repeated
        // key is dropped.
        QTest::newRow("unsorted, with a duplicate")
            << header(3, 3, 1) + entry({"Beta", "", "", "", ""}) +
                   entry({"Alpha", "", "", "", ""}) + entry({"Beta", "", "", "", ""}) + '\0'
            << QByteArrayList{"Alpha", "Beta"};
    }
    void damaged() {
        QFETCH(QByteArray, file);
        QFETCH(QByteArrayList, expected);
        QCOMPARE(keys(readOf(file)), expected);
    }

    // The reader must still step over all 50 bytes of a line, or the next length would be taken
    // from the middle of the text. The last line coming out right shows that it does.
    void linesCutTo39() {
        const QByteArray long50(50, 'x');
        const SenderList back =
            readOf(header(1, 3, 1) + entry({long50, long50, "", "", long50}) + '\0');
        QCOMPARE(back.count(), 1);
        for (int i : {0, 1, 4})
            QCOMPARE(back.at(0).lines[size_t(i)], QByteArray(39, 'x'));
    }

    void fileOnDisk() {
        QTemporaryDir dir;
        const QString path = dir.filePath("sender.lst");
        // A missing file is simply an empty list.
        QVERIFY(SenderList::load(path).isEmpty());
        SenderList list;
        list.insert(address("Home"));
        QVERIFY(list.save(path));
        QCOMPARE(SenderList::load(path).items(), list.items());
        // A folder in the file's place cannot be replaced.
        QVERIFY(QDir(dir.path()).mkdir("taken"));
        QVERIFY(!list.save(dir.filePath("taken")));
    }
};

QTEST_GUILESS_MAIN(TestSenderList)
#include "tst_senderlist.moc"
