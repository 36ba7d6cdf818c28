// Which records a filter shows, how it takes the others out and gives them
// back, and that records it holds still count toward the book's limit.

#include "core/DateFormat.h"
#include "core/FieldCatalog.h"
#include "record/DetailPageModel.h"
#include "reports/HiddenRecords.h"
#include "tests/support/ScriptedMessages.h"

#include <QTest>

using namespace vb;

namespace {

// Texts by field: {field, text} pairs, Company Name first.
std::unique_ptr<AddressRecord>
record(SequenceCounter& seq, const QByteArray& company,
       std::initializer_list<std::pair<int, const char*>> texts = {}) {
    auto rec = std::make_unique<AddressRecord>(seq.next());
    std::vector<QByteArray> f(FieldCatalog::kFieldCount);
    f[FieldId::CompanyName] = company;
    for (const auto& [field, text] : texts)
        f[size_t(field)] = text;
    rec->setTexts(f);
    return rec;
}

// Every selection holds "Unknown" and the values in use below.
FilterSet filters() {
    FilterSet s;
    for (ListKind k : kListKinds)
        s.addValue(k, "Unknown");
    for (const char* city : {"Oslo", "Bergen", "Bergenhus"})
        s.addValue(ListKind::City, city);
    s.addValue(ListKind::State, "VL");
    s.addValue(ListKind::Country, "Norway");
    s.addValue(ListKind::Type, "Shop");
    s.addValue(ListKind::Category1, "Gold");
    s.addValue(ListKind::Category2, "Blue");
    return s;
}

QList<QByteArray> companies(const RecordList& list) {
    QList<QByteArray> out;
    for (int i = 0; i < list.count(); ++i)
        out << list.at(i).text(FieldId::CompanyName);
    return out;
}

} // namespace

class TestHiddenRecords : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void predicate_data() {
        QTest::addColumn<int>("field");
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QByteArray>("deselected"); // taken out of that field's list
        QTest::addColumn<bool>("passes");
        QTest::newRow("all empty") << int(FieldId::City) << QByteArray() << QByteArray() << true;
        QTest::newRow("selected") << int(FieldId::City) << QByteArray("Oslo") << QByteArray()
                                  << true;
        QTest::newRow("other case")
            << int(FieldId::City) << QByteArray("oslo") << QByteArray() << false;
        QTest::newRow("prefix of a value")
            << int(FieldId::City) << QByteArray("Berg") << QByteArray() << false;
        QTest::newRow("trailing space")
            << int(FieldId::City) << QByteArray("Oslo ") << QByteArray() << false;
        QTest::newRow("empty, Unknown off")
            << int(FieldId::City) << QByteArray() << QByteArray("Unknown") << false;
        QTest::newRow("literal Unknown, off")
            << int(FieldId::City) << QByteArray("Unknown") << QByteArray("Unknown") << false;
        QTest::newRow("empty, other value off")
            << int(FieldId::City) << QByteArray() << QByteArray("Oslo") << true;
        for (ListKind kind : kListKinds) {
            const int field = listField(kind);
            const QByteArray name = "not selected in field " + QByteArray::number(field);
            QTest::newRow(name.constData())
                << field << QByteArray("Elsewhere") << QByteArray() << false;
        }
        QTest::newRow("no list field")
            << int(FieldId::Zip) << QByteArray("Elsewhere") << QByteArray() << true;
    }
    void predicate() {
        QFETCH(int, field);
        QFETCH(QByteArray, value);
        QFETCH(QByteArray, deselected);
        QFETCH(bool, passes);
        FilterSet s = filters();
        if (!deselected.isEmpty())
            s.removeValue(*listOfField(field), deselected);
        SequenceCounter seq;
        auto rec = record(seq, "Acme", {{field, value.constData()}});
        QCOMPARE(s.passesFilter(*rec), passes);
    }

    // A record from an old book may stop before the list fields.
    void shortRecordTestsAsUnknown() {
        AddressRecord rec;
        rec.append("Old");
        FilterSet s = filters();
        QVERIFY(s.passesFilter(rec));
        s.removeValue(ListKind::Category2, "Unknown");
        QVERIFY(!s.passesFilter(rec));
    }

    void applyAndRestore() {
        SequenceCounter seq;
        RecordList list(1, 1, SortKey::byField(FieldId::CompanyName));
        list.file(record(seq, "A Oslo shop", {{FieldId::City, "Oslo"}, {FieldId::Type, "Shop"}}));
        list.file(record(seq, "B Bergen", {{FieldId::City, "Bergen"}}));
        list.file(record(seq, "C no city"));
        list.file(
            record(seq, "D Oslo gold", {{FieldId::City, "Oslo"}, {FieldId::Category1, "Gold"}}));
        list.file(record(seq, "E Bergenhus", {{FieldId::City, "Bergenhus"}}));
        list.file(
            record(seq, "F Oslo blue", {{FieldId::City, "Oslo"}, {FieldId::Category2, "Blue"}}));
        HiddenRecords hidden;
        QVERIFY(!hidden.exists());

        // Only Oslo, and of the types only Shop and Unknown.
        FilterSet s = filters();
        s.removeValue(ListKind::City, "Bergen");
        s.removeValue(ListKind::City, "Bergenhus");
        s.removeValue(ListKind::City, "Unknown");
        s.removeValue(ListKind::Category1, "Gold");
        hidden.applyFilter(s, list);
        QCOMPARE(companies(list), (QList<QByteArray>{"A Oslo shop", "F Oslo blue"}));
        QVERIFY(hidden.exists());
        QCOMPARE(hidden.count(), 4);
        QCOMPARE(list.heldOutside(), 4);

        // The next filter starts from the whole book again.
        FilterSet everything = filters();
        everything.removeValue(ListKind::Type, "Shop");
        hidden.applyFilter(everything, list);
        QCOMPARE(list.count(), 5);
        QCOMPARE(hidden.count(), 1);
        QCOMPARE(list.heldOutside(), 1);

        QVERIFY(hidden.restore(list));
        QVERIFY(!hidden.exists());
        QCOMPARE(list.heldOutside(), 0);
        QCOMPARE(companies(list), (QList<QByteArray>{"A Oslo shop", "B Bergen", "C no city",
                                                     "D Oslo gold", "E Bergenhus", "F Oslo blue"}));
        QVERIFY(!hidden.restore(list));

        // Nothing selected in one list hides every record, empty ones too.
        FilterSet none = filters();
        none.setSelection(ListKind::State, {});
        hidden.applyFilter(none, list);
        QCOMPARE(list.count(), 0);
        QCOMPARE(hidden.count(), 6);
    }

    // Records held by a filter take their room in the book with them: New,
    // Paste Record and every other way in meet a full book first, and the
    // held records always fit back.
    void heldRecordsCountTowardTheLimit() {
        SequenceCounter seq;
        RecordList list;
        for (int i = 0; i < RecordList::kMaxCount - 1; ++i) {
            const QByteArray name = "R" + QByteArray::number(i).rightJustified(5, '0');
            list.file(i % 2 ? record(seq, name, {{FieldId::Type, "Shop"}}) : record(seq, name));
        }
        HiddenRecords hidden;
        FilterSet s = filters();
        s.removeValue(ListKind::Type, "Shop");
        hidden.applyFilter(s, list);
        QCOMPARE(list.count() + hidden.count(), RecordList::kMaxCount - 1);

        QCOMPARE(list.file(record(seq, "Last one")), RecordList::FileResult::Filed);
        auto extra = record(seq, "One too many");
        QCOMPARE(list.file(extra), RecordList::FileResult::Full);
        QVERIFY(extra);

        // The record page says the book is full, however few records it shows.
        PickLists lists;
        CopiedRecord copied;
        test::ScriptedMessages msg;
        DetailPageModel page({list, seq, lists, PickListSelections(), copied, msg,
                              DateFormat::YyMmDd, [] { return QDate(2024, 3, 5); }},
                             list.count());
        page.setText(FieldId::CompanyName, "Typed");
        msg.expect("The book is full: it holds 16380 records!", "WARNING");
        QVERIFY(!page.copyRecord());

        QVERIFY(hidden.restore(list));
        QCOMPARE(list.count(), RecordList::kMaxCount);
        QVERIFY(hidden.isEmpty());
    }

    // Should the list ever be filled behind the filter's back, what cannot
    // go back stays held instead of being destroyed.
    void aRecordThatCannotGoBackStaysHeld() {
        SequenceCounter seq;
        RecordList list;
        list.file(record(seq, "Shown"));
        list.file(record(seq, "Held", {{FieldId::Type, "Shop"}}));
        HiddenRecords hidden;
        FilterSet s = filters();
        s.removeValue(ListKind::Type, "Shop");
        hidden.applyFilter(s, list);
        list.setHeldOutside(0);
        for (int i = 1; i < RecordList::kMaxCount; ++i)
            list.file(record(seq, "Filler"));
        QVERIFY(!hidden.restore(list));
        QVERIFY(hidden.exists());
        QCOMPARE(hidden.count(), 1);
        QCOMPARE(hidden.at(0).text(0), QByteArray("Held"));
        QCOMPARE(list.heldOutside(), 1);
    }
};

QTEST_GUILESS_MAIN(TestHiddenRecords)
#include "tst_hiddenrecords.moc"
