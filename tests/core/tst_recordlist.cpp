// Sort order, filing and the list operations of the book.

#include "core/FieldCatalog.h"
#include "core/RecordBatch.h"
#include "core/RecordList.h"

#include <QTest>

using namespace vb;

namespace {

// Builds a record whose fields are filled in order from field 0. Fields not given are missing
// rather than empty: rec(1, {}) has no field at all, while rec(2, {""}) has an empty field 0, and
// several tests depend on the difference.
std::unique_ptr<AddressRecord> rec(int seq, std::initializer_list<const char*> fields) {
    auto r = std::make_unique<AddressRecord>(seq);
    for (const char* f : fields)
        r->append(f);
    return r;
}

// Reads one field of every record in list order, so a single comparison with an expected column
// checks the order and the count together.
QList<QByteArray> column(const RecordList& list, int field) {
    QList<QByteArray> out;
    for (int i = 0; i < list.count(); ++i)
        out.append(list.at(i).text(field));
    return out;
}

} // namespace

// The test framework runs every private slot as a test and feeds it the rows of the slot with the
// same name and "_data", where there is one. The tests share no list; each builds its own.
class TestRecordList : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void compareTexts_data() {
        QTest::addColumn<QByteArray>("a");
        QTest::addColumn<QByteArray>("b");
        QTest::addColumn<int>("expected");
        QTest::newRow("letter case folds") << QByteArray("smith") << QByteArray("SMITH") << 0;
        QTest::newRow("plain order") << QByteArray("Adams") << QByteArray("Baker") << -1;
        // "_" is 0x5F, between "Z" (0x5A) and "a" (0x61). A result of 1 here and in the next row
        // therefore requires folding to upper case; folding to lower case would turn both into -1.
        QTest::newRow("underscore after Z") << QByteArray("_x") << QByteArray("Zx") << 1;
        QTest::newRow("underscore after folded z") << QByteArray("_") << QByteArray("z") << 1;
        // Bytes must be compared as unsigned. As a signed char, 0xC4 is negative and would sort
        // before "~" (0x7E).
        QTest::newRow("high bytes after ascii") << QByteArray("\xC4pfel") << QByteArray("~") << 1;
        // Folding stops at ASCII: the two bytes are the small and capital form of one Latin-1
        // letter, yet they stay different and 0xE9 sorts after 0xC9.
        QTest::newRow("accented not folded") << QByteArray("\xE9") << QByteArray("\xC9") << 1;
        QTest::newRow("empty first") << QByteArray() << QByteArray("A") << -1;
        // A null array and an empty one must count as the same text.
        QTest::newRow("both empty") << QByteArray() << QByteArray("") << 0;
        QTest::newRow("prefix shorter first")
            << QByteArray("Smith") << QByteArray("smithers") << -1;
        QTest::newRow("digits before letters") << QByteArray("9") << QByteArray("A") << -1;
        QTest::newRow("same bytes") << QByteArray("Bern") << QByteArray("Bern") << 0;
        // The first four letters are equal once folded, so the fifth byte decides: space (0x20)
        // comes before "_" (0x5F).
        QTest::newRow("same folded, then apart")
            << QByteArray("bERN b") << QByteArray("Bern_a") << -1;
    }
    void compareTexts() {
        QFETCH(QByteArray, a);
        QFETCH(QByteArray, b);
        QFETCH(int, expected);
        QCOMPARE(SortKey::compareTexts(a, b), expected);
        // Swapping the arguments must negate the result, so each row also tests the opposite
        // direction. The comparison is exact: results are -1, 0 or 1, not just any negative or
        // positive number.
        QCOMPARE(SortKey::compareTexts(b, a), -expected);
    }

    void compareRecords() {
        const SortKey company{};
        // Equal keys are ordered by age.
        QCOMPARE(company.compare(*rec(1, {"Smith"}), *rec(2, {"smith"})), -1);
        // Age is the sequence number: 5 against 2 gives 1 although the names are equal apart from
        // case.
        QCOMPARE(company.compare(*rec(5, {"Smith"}), *rec(2, {"smith"})), 1);
        // A record without the key field sorts after one that has it.
        QCOMPARE(company.compare(*rec(1, {}), *rec(2, {"A"})), 1);
        // The higher number does not matter here, because having the key field already decides.
        QCOMPARE(company.compare(*rec(3, {"A"}), *rec(2, {})), -1);
        // Two records without the field have equal keys. compareKeys reports 0 even though the
        // numbers 3 and 2 differ.
        QCOMPARE(company.compareKeys(*rec(3, {}), *rec(2, {})), 0);
        // A key over a range of fields goes on while fields are equal.
        const SortKey range{1, 2};
        // Field 1 is equal after folding, so field 2 decides, "B" after "A". Field 0 and the
        // sequence numbers would both give -1, so they cannot have taken part.
        QCOMPARE(range.compare(*rec(1, {"x", "Ann", "B"}), *rec(2, {"y", "ann", "A"})), 1);
        // The loop runs at least once even when last < first.
        const SortKey city = SortKey::byField(FieldId::City);
        // City is field 5. "Bern" after "Aarau" gives 1, while company "a" before "b" would give
        // -1 and a comparison of no field at all would give 0.
        QCOMPARE(city.compareKeys(*rec(1, {"a", "", "", "", "", "Bern"}),
                                  *rec(2, {"b", "", "", "", "", "Aarau"})),
                 1);
    }

    void fileKeepsOrderAndDropsNamelessRecords() {
        RecordList list;
        QCOMPARE(list.file(rec(1, {"Miller"})), RecordList::FileResult::Filed);
        QCOMPARE(list.file(rec(2, {"adams"})), RecordList::FileResult::Filed);
        // Only field 0 decides whether a record is kept. Other filled fields do not save it, and
        // an empty name is dropped just like a missing one.
        QCOMPARE(list.file(rec(3, {"", "Only a first name"})), RecordList::FileResult::Dropped);
        QCOMPARE(list.file(rec(4, {})), RecordList::FileResult::Dropped);
        QCOMPARE(list.file(rec(5, {"Smith"})), RecordList::FileResult::Filed);
        QCOMPARE(list.file(rec(6, {"smith"})), RecordList::FileResult::Filed);
        QCOMPARE(list.file(rec(7, {"Baker"})), RecordList::FileResult::Filed);
        QCOMPARE(column(list, 0),
                 (QList<QByteArray>{"adams", "Baker", "Miller", "Smith", "smith"}));
        // "Smith" and "smith" have equal keys, so they stay in the order of their numbers, 5
        // before 6.
        QCOMPARE(list.at(3).sequence(), 5);
        QCOMPARE(list.at(4).sequence(), 6);
    }

    void sortByDatePutsUndatedFirst() {
        RecordList list(1, 1, SortKey::byField(FieldId::Date));
        for (auto [seq, date] :
             {std::pair{1, "2001/02/03"}, {2, ""}, {3, "1999/12/31"}, {4, "2001/01/15"}}) {
            auto r = std::make_unique<AddressRecord>(seq);
            // Every field is appended so that the date is present even when it is empty: a missing
            // key field would sort last, not first. "Co" in field 0 keeps file() from dropping the
            // record.
            for (int k = 0; k < FieldCatalog::kFieldCount; ++k)
                r->append(k == 0 ? "Co" : k == FieldId::Date ? date : "");
            list.file(std::move(r));
        }
        QCOMPARE(column(list, FieldId::Date),
                 (QList<QByteArray>{"", "1999/12/31", "2001/01/15", "2001/02/03"}));
    }

    void resortAndBackRestoresOrder() {
        RecordList list;
        // The names hold a pair that differs only in case, and so do the cities, which also repeat
        // "Bern". Both sorts therefore have ties that only the sequence number can settle.
        const char* names[][2] = {{"Zeta", "Bern"}, {"alpha", "Aarau"}, {"Alpha", "Bern"},
                                  {"beta", ""},     {"Gamma", "aarau"}, {"delta", "Chur"}};
        int seq = 0;
        for (auto& n : names)
            list.file(rec(++seq, {n[0], "", "", "", "", n[1]}));
        const QList<QByteArray> before = column(list, 0);
        list.resort(SortKey::byField(FieldId::City));
        QCOMPARE(column(list, FieldId::City),
                 (QList<QByteArray>{"", "Aarau", "aarau", "Bern", "Bern", "Chur"}));
        // Ties between cities fall back to age: "alpha" (2) before "Gamma" (5), and "Zeta" (1)
        // before "Alpha" (3). The previous order by name plays no part.
        QCOMPARE(column(list, 0),
                 (QList<QByteArray>{"beta", "alpha", "Gamma", "Zeta", "Alpha", "delta"}));
        list.resort(SortKey::byField(FieldId::CompanyName));
        QCOMPARE(column(list, 0), before);
    }

    // A record with an empty Company Name that came from a file is dropped by the next re-sort.
    void resortDropsNamelessRecordsAndSetsAllocation() {
        RecordList list(40, 7);
        // appendUnsorted neither sorts nor drops, which is how a record with an empty name gets
        // into the list at all.
        list.appendUnsorted(rec(1, {"B"}));
        list.appendUnsorted(rec(2, {""}));
        list.appendUnsorted(rec(3, {"A"}));
        list.resort(SortKey{});
        QCOMPARE(column(list, 0), (QList<QByteArray>{"A", "B"}));
        // Rebuilt with room for one less than before, growing by 5.
        QCOMPARE(list.capacity(), 2);
        // The growth step of 7 given at construction does not survive a re-sort.
        QCOMPARE(list.delta(), 5);
        RecordList five;
        for (int i = 0; i < 5; ++i)
            five.file(rec(i + 1, {"x"}));
        QCOMPARE(five.capacity(), 5); // grown one by one from 1
        five.resort(SortKey{});
        QCOMPARE(five.capacity(), 9); // 4, then one step of 5
    }

    void operationsOnPositions() {
        RecordList list;
        for (int i = 0; i < 4; ++i)
            list.file(rec(i + 1, {QByteArray(1, char('A' + i)).constData()}));
        const AddressRecord* c = &list.at(2);
        QCOMPARE(list.indexOf(c), 2);
        // indexOf looks for the object itself, not for equal contents: this record has the same
        // text as the one at position 2 and is still not found.
        AddressRecord stranger(99);
        stranger.append("C");
        QCOMPARE(list.indexOf(&stranger), -1);
        QCOMPARE(list.next(2), 3);
        // next and previous stop at the ends instead of wrapping round or leaving the list.
        QCOMPARE(list.next(3), 3);
        QCOMPARE(list.previous(0), 0);
        QCOMPARE(list.previous(2), 1);
        QVERIFY(list.isFirst(0) && list.isFirst(-1) && !list.isFirst(1));
        QVERIFY(list.isLast(3) && !list.isLast(2));

        // An edited record keeps its number and goes back to its sorted place.
        auto taken = list.takeOut(0);
        QCOMPARE(list.count(), 3);
        taken->setTexts({"Zed"});
        // file() takes the pointer by reference, so the caller loses the record only when the list
        // accepts it.
        QCOMPARE(list.file(taken), RecordList::FileResult::Filed);
        QCOMPARE(column(list, 0), (QList<QByteArray>{"B", "C", "D", "Zed"}));
        QCOMPARE(list.at(3).sequence(), 1);
        list.remove(1);
        QCOMPARE(column(list, 0), (QList<QByteArray>{"B", "D", "Zed"}));
        // A position outside the list, here 7 with three records left, gives a null pointer.
        QVERIFY(!list.takeOut(7));
    }

    // The book stops at 16380 records; the record that does not fit stays with the caller.
    void fullListRefusesAndLosesNothing() {
        RecordList list;
        for (int i = 0; i < RecordList::kMaxCount; ++i)
            list.appendUnsorted(rec(i + 1, {"Same"}));
        auto extra = rec(100000, {"Extra"});
        // Passing a named pointer rather than a temporary lets the test look at the record after
        // the refusal.
        QCOMPARE(list.file(extra), RecordList::FileResult::Full);
        QVERIFY(extra);
        QCOMPARE(extra->text(0), QByteArray("Extra"));
        QCOMPARE(list.count(), RecordList::kMaxCount);
        QVERIFY(list.capacity() <= RecordList::kMaxCount);
        // Taking one out makes room again.
        list.remove(0);
        QCOMPARE(list.file(extra), RecordList::FileResult::Filed);
        QCOMPARE(list.at(0).text(0), QByteArray("Extra"));
    }

    // Records filed through a batch, into a list that holds some already,
    // end as filing them one by one leaves them, whatever order they come in.
    void batchFilesAsOneByOne_data() {
        QTest::addColumn<QList<int>>("order");
        QTest::newRow("in order") << QList<int>{0, 1, 2, 3, 4, 5};
        QTest::newRow("reversed") << QList<int>{5, 4, 3, 2, 1, 0};
        QTest::newRow("shuffled") << QList<int>{3, 0, 5, 1, 4, 2};
    }
    void batchFilesAsOneByOne() {
        QFETCH(QList<int>, order);
        // Three names tie with the "Smith" already filed, and the empty one must be dropped.
        const QList<const char*> names{"smith", "Adams", "Smith", "", "baker", "SMITH"};
        const auto filledList = [] {
            auto list = std::make_unique<RecordList>(2, 3);
            list->file(rec(1, {"Smith"}));
            list->file(rec(2, {"Miller"}));
            return list;
        };
        std::unique_ptr<RecordList> oneByOne = filledList();
        std::unique_ptr<RecordList> batched = filledList();
        QList<RecordList::FileResult> results;
        {
            // The inner block ends the batch: its destructor files the waiting records, so the
            // lists can be compared only after the closing brace.
            RecordBatch batch(*batched);
            for (int i : order) {
                // The number follows the name, not the arrival, so both lists get identical
                // records and ties must come out by number in every order.
                oneByOne->file(rec(10 + i, {names[i]}));
                results.append(batch.file(rec(10 + i, {names[i]})));
            }
            QCOMPARE(batched->count(), 2); // nothing enters before the batch is done
        }
        QCOMPARE(results.count(RecordList::FileResult::Dropped), 1);
        QCOMPARE(column(*batched, 0), column(*oneByOne, 0));
        // The names alone cannot tell the "Smith" numbered 1 from the one numbered 12; the
        // sequence numbers can.
        for (int i = 0; i < batched->count(); ++i)
            QCOMPARE(batched->at(i).sequence(), oneByOne->at(i).sequence());
        QCOMPARE(batched->capacity(), oneByOne->capacity());
    }

    // The records waiting in a batch and those held outside the list count
    // toward the limit; a refused record stays with the caller.
    void batchRefusesPastTheLimit() {
        RecordList list;
        for (int i = 0; i < RecordList::kMaxCount - 5; ++i)
            list.appendUnsorted(rec(i + 1, {"Same"}));
        // Five places are free and three are held outside, so the batch can accept two records.
        list.setHeldOutside(3);
        RecordBatch batch(list);
        QCOMPARE(batch.file(rec(100000, {"First"})), RecordList::FileResult::Filed);
        QCOMPARE(batch.file(rec(100001, {"Second"})), RecordList::FileResult::Filed);
        auto third = rec(100002, {"Third"});
        QCOMPARE(batch.file(third), RecordList::FileResult::Full);
        QVERIFY(third);
        batch.finish();
        // The two accepted records bring the count from five below the limit to three below it;
        // the held ones are not in the list.
        QCOMPARE(list.count(), RecordList::kMaxCount - 3);
        QCOMPARE(list.at(0).text(0), QByteArray("First"));
    }

    void recordFields() {
        AddressRecord r;
        r.setTexts(std::vector<QByteArray>(19));
        QCOMPARE(r.fieldCount(), 19);
        for (int k = 0; k < 19; ++k)
            QVERIFY(r.isEmpty(k));
        // An index outside the record gives an empty field, on either side of the range.
        QVERIFY(r.field(25).isEmpty());
        QVERIFY(r.field(-1).isEmpty());
        QCOMPARE(r.capacity(), 19);
        r.setTexts({"a", "", "c"});
        QCOMPARE(r.fieldCount(), 3);
        QCOMPARE(r.text(2), QByteArray("c"));
        QCOMPARE(r.capacity(), 19); // the field list keeps its allocation
    }

    void catalogue() {
        QCOMPARE(FieldCatalog::shortName(19), QByteArray());
        QCOMPARE(FieldCatalog::shortName(-1), QByteArray());
        QCOMPARE(FieldCatalog::shortName(FieldId::Email), QByteArray("Email"));
        QCOMPARE(FieldCatalog::controlId(FieldId::Notes), 222);
        QCOMPARE(FieldCatalog::maxLength(FieldId::Fax), 39);
        // Ten is exactly the length of a stored date such as "2024/02/29".
        QCOMPARE(FieldCatalog::maxLength(FieldId::Date), 10);
        QCOMPARE(FieldCatalog::maxLength(FieldId::Notes), 4095);
        QCOMPARE(FieldCatalog::maxLength(FieldId::Email), 59);
        QVERIFY(!FieldCatalog::isSortKeyField(FieldId::Zip));
        QCOMPARE(FieldCatalog::sortKeys()[7].name, "Business Type");
        QCOMPARE(FieldCatalog::firstColumnHeader(2), QByteArray("Person Name"));
        QCOMPARE(FieldCatalog::pickListOf(FieldId::Country), 2);
        QCOMPARE(FieldCatalog::pickListOf(FieldId::Zip), -1);
        QVERIFY(FieldCatalog::isStoredDate("2024/02/29"));
        // A stored date needs a four-digit year and slashes.
        QVERIFY(!FieldCatalog::isStoredDate("24/02/29"));
        QVERIFY(!FieldCatalog::isStoredDate("2024-02-29"));
    }
};

QTEST_APPLESS_MAIN(TestRecordList)
#include "tst_recordlist.moc"
