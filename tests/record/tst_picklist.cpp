// The six pick list files, the ordering of their items and the values a
// loaded book brings into them.

#include "core/RecordList.h"
#include "record/PickLists.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace vb;

namespace {

// Writes the low 16 bits of v, low byte first: 6 becomes 06 00, and -1 would become FF FF.
void put16(QByteArray& b, int v) {
    b.append(char(v & 0xFF));
    b.append(char((v >> 8) & 0xFF));
}

// Builds the bytes of a list file: count, capacity and growth step as 16-bit numbers, then each
// item as a 16-bit length and its text without a terminator, then one zero byte. {"Unknown"} with
// 1 and 1 takes 6 + 2 + 7 + 1 = 16 bytes.
QByteArray listBytes(const QList<QByteArray>& items, int capacity, int delta) {
    QByteArray b;
    put16(b, int(items.size()));
    put16(b, capacity);
    put16(b, delta);
    for (const QByteArray& t : items) {
        put16(b, int(t.size()));
        b.append(t);
    }
    b.append('\0');
    return b;
}

// A file that cannot be opened gives an empty array. This cannot pass for a good file, since even
// an empty list takes 7 bytes.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A failed QVERIFY leaves only this helper; the calling slot goes on, with the failure recorded.
// The file is closed when f goes out of scope, so the bytes are on disk before the caller loads
// them.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

std::vector<QByteArray> items(const PickList& l) {
    return l.items().texts();
}

// City, State, Country, Type, Category 1, Category 2 at their field places.
std::unique_ptr<AddressRecord> record(const char* company, const char* city, const char* state = "",
                                      const char* type = "") {
    auto r = std::make_unique<AddressRecord>();
    // Texts are appended in field order, so the loop index is the field number. Every field needs
    // an entry, even an empty one, or those after it would move to the wrong place.
    for (int f = 0; f < FieldCatalog::kFieldCount; ++f) {
        const char* t = "";
        if (f == FieldId::CompanyName)
            t = company;
        else if (f == FieldId::City)
            t = city;
        else if (f == FieldId::State)
            t = state;
        else if (f == FieldId::Type)
            t = type;
        r->append(t);
    }
    return r;
}

} // namespace

// Covers the mapping from list to field, file and radio button, the ordering of items, the file
// format with its damaged forms, and the values taken over from a book. Slots that touch files use
// a temporary directory of their own.
class TestPickList : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The file number is the kind and the radio id is the kind plus 101. The field numbers follow
    // no such rule (5, 6, 8, 14, 15, 16), so they have to be listed.
    void kinds_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("radio");
        QTest::newRow("City") << 1 << 5 << QStringLiteral("LIST1.cmb") << 102;
        QTest::newRow("State") << 2 << 6 << QStringLiteral("LIST2.cmb") << 103;
        QTest::newRow("Country") << 3 << 8 << QStringLiteral("LIST3.cmb") << 104;
        QTest::newRow("Type") << 4 << 14 << QStringLiteral("LIST4.cmb") << 105;
        QTest::newRow("Category 1") << 5 << 15 << QStringLiteral("LIST5.cmb") << 106;
        QTest::newRow("Category 2") << 6 << 16 << QStringLiteral("LIST6.cmb") << 107;
    }
    void kinds() {
        QFETCH(int, kind);
        QFETCH(int, field);
        QFETCH(QString, file);
        QFETCH(int, radio);
        const ListKind k = ListKind(kind);
        QCOMPARE(listField(k), field);
        QCOMPARE(listFileName(k), file);
        QCOMPARE(listRadioId(k), radio);
        // The way back from field to list is optional because most fields, such as Zip, have no
        // list.
        QCOMPARE(listOfField(field), std::optional<ListKind>(k));
        QCOMPARE(PickLists().list(k).kind(), k);
        // The list's index and the field catalogue's numbering must agree, since both stand for
        // the same list.
        QCOMPARE(listIndex(k), FieldCatalog::pickListOf(field));
    }

    void fieldsWithoutList() {
        QVERIFY(!listOfField(FieldId::Zip));
        QVERIFY(!listOfField(FieldId::CompanyName));
    }

    // Plain byte order: capitals first, then "Unknown", then lower case and
    // bytes above 127.
    void caseSensitiveOrderWithoutDuplicates() {
        PickList l;
        // The escape \xC4 ends before the 'g', which is not a hex digit, so this is the single
        // byte C4 followed by "gypten".
        for (const char* t : {"berlin", "Unknown", "Berlin", "\xC4gypten", "Zurich", "Berlin"})
            l.insert(t);
        // insert() tells whether the item was added: false for a repeat and for an empty text.
        QVERIFY(!l.insert("Berlin"));
        QVERIFY(!l.insert(""));
        // Bytes compare as unsigned: U (55) before Z (5A), before b (62), before C4. With signed
        // characters C4 would be negative and come first.
        QCOMPARE(items(l),
                 (std::vector<QByteArray>{"Berlin", "Unknown", "Zurich", "berlin", "\xC4gypten"}));
        QVERIFY(l.contains("berlin"));
        QVERIFY(!l.contains("BERLIN"));
        QVERIFY(l.remove("Unknown"));
        QVERIFY(!l.remove("Unknown"));
    }

    void missingFilesGiveUnknown() {
        QTemporaryDir dir;
        PickLists lists;
        lists.load(dir.path());
        for (ListKind k : kListKinds)
            QCOMPARE(items(lists.list(k)), (std::vector<QByteArray>{"Unknown"}));
        // save() returns the number of files written. A list that had no file is saved with
        // capacity 1 and step 1.
        QCOMPARE(lists.save(dir.path()), 6);
        for (int n = 1; n <= 6; ++n)
            QCOMPARE(readAll(dir.filePath(QStringLiteral("LIST%1.cmb").arg(n))),
                     listBytes({"Unknown"}, 1, 1));
    }

    // A file the program wrote is read and written back byte for byte.
    void fileRoundTrip() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("LIST1.cmb"));
        // The capacity of 6 is larger than the four items and must survive the round trip.
        // "Unknown" is already among them, so loading adds nothing and the bytes stay equal.
        const QByteArray bytes = listBytes({"Berlin", "Paris", "Unknown", "paris"}, 6, 1);
        writeFile(path, bytes);
        PickList l(ListKind::City);
        l.load(path);
        QCOMPARE(items(l), (std::vector<QByteArray>{"Berlin", "Paris", "Unknown", "paris"}));
        QCOMPARE(l.capacity(), 6);
        QVERIFY(l.save(path));
        QCOMPARE(readAll(path), bytes);
    }

    // "Unknown" is added after loading and the allocation grows by the step.
    void unknownAddedToLoadedFile() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("LIST4.cmb"));
        // Two items fill the capacity of 2, so adding "Unknown" grows it by the step of 3 to 5,
        // while the count becomes 3.
        writeFile(path, listBytes({"Retail", "Software"}, 2, 3));
        PickList l(ListKind::Type);
        l.load(path);
        QVERIFY(l.save(path));
        QCOMPARE(readAll(path), listBytes({"Retail", "Software", "Unknown"}, 5, 3));
    }

    void emptyFile() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("LIST2.cmb"));
        // A valid file with no items ends up like a missing one, with "Unknown" alone.
        writeFile(path, listBytes({}, 1, 1));
        PickList l(ListKind::State);
        l.load(path);
        QCOMPARE(items(l), (std::vector<QByteArray>{"Unknown"}));
    }

    void damagedFiles_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QList<QByteArray>>("expected");
        QTest::addColumn<bool>("whole");
        // 27 bytes: a header of 6, items of 7, 6 and 7 with their lengths, and the final zero
        // byte. The rows below cut it at chosen places.
        const QByteArray good = listBytes({"Alpha", "Beta", "Gamma"}, 3, 1);
        QTest::newRow("header cut") << good.left(5) << QList<QByteArray>{} << false;
        // Dropping 3 bytes takes the final byte and the last two letters of Gamma. The partial
        // "Gam" must not be kept as an item.
        QTest::newRow("third item cut")
            << good.left(good.size() - 3) << QList<QByteArray>{"Alpha", "Beta"} << false;
        // All items are complete, yet read() reports failure because the closing byte is missing.
        QTest::newRow("flag missing")
            << good.chopped(1) << QList<QByteArray>{"Alpha", "Beta", "Gamma"} << false;
        // The length 7 is given because the literal contains zero bytes and would otherwise end at
        // the first of them. The count FF FF reads as -1, and no items come of it.
        QTest::newRow("negative count")
            << QByteArray("\xFF\xFF\x01\x00\x01\x00\x00", 7) << QList<QByteArray>{} << false;
        // Wrong order and repeats are put right while reading and do not count as damage, so the
        // result is still true.
        QTest::newRow("out of order, repeated") << listBytes({"Gamma", "Alpha", "Gamma"}, 3, 1)
                                                << QList<QByteArray>{"Alpha", "Gamma"} << true;
        QTest::newRow("reversed, with a repeat and an empty text")
            << listBytes({"Gamma", "Beta", "Beta", "", "Alpha"}, 5, 1)
            << QList<QByteArray>{"Alpha", "Beta", "Gamma"} << true;
        // 6 + 7 + 6 bytes end exactly after Beta, so the cut falls between two items. The two that
        // were read are still put in order.
        QTest::newRow("reversed, cut short")
            << listBytes({"Gamma", "Beta", "Alpha"}, 3, 1).left(6 + 7 + 6)
            << QList<QByteArray>{"Beta", "Gamma"} << false;
    }
    void damagedFiles() {
        QFETCH(QByteArray, bytes);
        QFETCH(QList<QByteArray>, expected);
        QFETCH(bool, whole);
        // QBuffer works on the array it is given without copying it, so bytes must stay alive
        // while buf is in use.
        QBuffer buf(&bytes);
        buf.open(QIODevice::ReadOnly);
        PickList l;
        const bool ok = l.read(buf);
        QCOMPARE(ok, whole);
        // read() adds no "Unknown" by itself, as the rows with an empty result show; that happens
        // only in load().
        QCOMPARE(items(l), std::vector<QByteArray>(expected.begin(), expected.end()));
        // Whatever the header said, the capacity must end up large enough for the items held.
        QVERIFY(l.capacity() >= l.count());
    }

    void saveSkipsFileThatCannotBeCreated() {
        QTemporaryDir dir;
        PickLists lists;
        lists.load(dir.path());
        // The directory does not exist and is not created, so each of the six files is skipped and
        // the count is 0.
        QCOMPARE(lists.save(dir.filePath(QStringLiteral("absent"))), 0);
    }

    // A typed value is added only when no item matches it exactly.
    void typedValues() {
        PickLists lists;
        lists.list(ListKind::City).insert("Paris");
        QVERIFY(!lists.addValue(ListKind::City, "Paris"));
        QVERIFY(lists.addValue(ListKind::City, "paris"));
        QVERIFY(!lists.addValue(ListKind::City, ""));
        QCOMPARE(items(lists.list(ListKind::City)), (std::vector<QByteArray>{"Paris", "paris"}));
        // Lists that were never loaded start empty, without "Unknown".
        QCOMPARE(lists.list(ListKind::State).count(), 0);
    }

    void completionFromBook() {
        QTemporaryDir dir;
        PickLists lists;
        lists.load(dir.path());
        lists.list(ListKind::City).insert("Oslo");
        RecordList book;
        book.file(record("Acme", "Oslo", "", "Retail"));
        book.file(record("Brick", "Bergen", "NO", "Retail"));
        book.file(record("Cobalt", "bergen", "", ""));
        // The City, State and Type places do not exist in this record, so completeFrom() must cope
        // with records shorter than the field numbers it asks for.
        auto rec = std::make_unique<AddressRecord>(); // a record of one field only
        rec->append("Dune");
        book.file(std::move(rec));
        // Same length, first and last letter as a value already met.
        book.file(record("Ember", "Olso"));

        const std::vector<PickListEntry> added = lists.completeFrom(book);
        // The result lists only what was new, record by record. Acme gives just Retail because
        // Oslo was already there, Brick gives Bergen and NO but not Retail again, and "bergen"
        // counts as a value of its own.
        QCOMPARE(added, (std::vector<PickListEntry>{{ListKind::Type, "Retail"},
                                                    {ListKind::City, "Bergen"},
                                                    {ListKind::State, "NO"},
                                                    {ListKind::City, "bergen"},
                                                    {ListKind::City, "Olso"}}));
        QCOMPARE(items(lists.list(ListKind::City)),
                 (std::vector<QByteArray>{"Bergen", "Olso", "Oslo", "Unknown", "bergen"}));
        // A second run finds every value already present, so completing is repeatable.
        QVERIFY(lists.completeFrom(book).empty());
    }

    void itemInUse() {
        RecordList book;
        book.file(record("Acme", "Oslo"));
        // isUsed() looks only at the field that belongs to the given list and compares exactly, so
        // the same text in another field or another case does not count.
        QVERIFY(PickLists::isUsed(book, ListKind::City, "Oslo"));
        QVERIFY(!PickLists::isUsed(book, ListKind::City, "oslo"));
        QVERIFY(!PickLists::isUsed(book, ListKind::State, "Oslo"));
        // An empty field does not hold any item, not even "Unknown".
        QVERIFY(!PickLists::isUsed(book, ListKind::State, "Unknown"));
        // The record's State is empty, but an empty text never counts as used.
        QVERIFY(!PickLists::isUsed(book, ListKind::State, ""));
    }
};

QTEST_GUILESS_MAIN(TestPickList)
#include "tst_picklist.moc"
