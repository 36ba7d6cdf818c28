// Finding and merging duplicate records: when two records are alike (e-mail,
// telephone number, person at company), the groups they make, what a merge
// keeps, and the dialog's state working on a real book with its pick lists,
// filter and record count.

#include "BookFixture.h"
#include "book/DuplicateFinder.h"
#include "book/DuplicatesModel.h"
#include "book/RecordMerge.h"

#include <QTest>

using namespace vb;
using namespace vb::test;

namespace {

using Fields = QMap<int, QByteArray>;

// Gives the record all its fields, those not named being empty. The keys are field numbers and
// index the vector unchecked, so they must lie below kFieldCount. The counter gives each record
// its own sequence number.
std::unique_ptr<AddressRecord> makeRecord(const Fields& fields, SequenceCounter& seq) {
    std::vector<QByteArray> texts(FieldCatalog::kFieldCount);
    for (auto it = fields.begin(); it != fields.end(); ++it)
        texts[size_t(it.key())] = it.value();
    auto rec = std::make_unique<AddressRecord>(seq.next());
    rec->setTexts(texts);
    return rec;
}

// Company Names of each group's records.
QList<QByteArrayList> groupsOf(const RecordList& list) {
    // The finder returns positions in the list. They are turned into names at once, since they
    // hold only as long as the list is unchanged.
    QList<QByteArrayList> out;
    for (const std::vector<int>& g : DuplicateFinder::find(list)) {
        QByteArrayList names;
        for (int p : g)
            names << list.at(p).text(FieldId::CompanyName);
        out << names;
    }
    return out;
}

// Files records into the fixture's book as they are given, pick lists untouched.
void fill(BookFixture& f, const QList<Fields>& records) {
    for (const Fields& r : records)
        f.state->book().records().file(makeRecord(r, f.state->sequence()));
}

// Filler to bring the Notes close to their limit of 4095 characters.
QByteArray notes(int n) {
    return QByteArray(n, 'n');
}

// Returns the record in the book itself, not a copy, so a test can check that a merge kept the
// same object. The name must match exactly; without a match the result is null, and the callers
// here use it unchecked. The pointer is valid only while the record stays in the book.
const AddressRecord* byCompany(BookFixture& f, const QByteArray& company) {
    const RecordList& list = f.state->book().records();
    for (int i = 0; i < list.count(); ++i) {
        if (list.at(i).text(FieldId::CompanyName) == company)
            return &list.at(i);
    }
    return nullptr;
}

// Two records of Acme that are alike by e-mail; a third firm apart.
const QList<Fields> kAcmeTwice = {
    {{FieldId::CompanyName, "Acme"},
     {FieldId::FirstName, "Ann"},
     {FieldId::Address1, "1 Main St"},
     {FieldId::Email, "ann@acme.example"}},
    {{FieldId::CompanyName, "Acme Ltd"},
     {FieldId::City, "Leeds"},
     {FieldId::Email, "ANN@acme.example"},
     {FieldId::Notes, "VIP"}},
    {{FieldId::CompanyName, "Zeta"}},
};

} // namespace

// The table tests take the finder and the merge by themselves, on lists built in place. The tests
// from dialogWalksTheGroups() on run DuplicatesModel on the fixture's book, where a merge also
// changes the record count, the pick lists and the filter.
class TestDuplicates : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void relation_data() {
        QTest::addColumn<Fields>("a");
        QTest::addColumn<Fields>("b");
        QTest::addColumn<bool>("alike");
        // Every record has a Company Name of its own unless a row gives one.
        const auto a = [](Fields f) {
            // The row's own name is kept if it has one, otherwise "Alpha" goes in, and "Beta" for
            // the second record. Two records of the same firm without a person are alike by that
            // alone, so equal default names would make the e-mail and telephone rows prove
            // nothing.
            f.insert(FieldId::CompanyName, f.value(FieldId::CompanyName, "Alpha"));
            return f;
        };
        const auto b = [](Fields f) {
            f.insert(FieldId::CompanyName, f.value(FieldId::CompanyName, "Beta"));
            return f;
        };
        const auto row = [&](const char* name, const Fields& x, const Fields& y, bool alike) {
            QTest::newRow(name) << a(x) << b(y) << alike;
        };
        row("nothing but other firms", {}, {}, false);

        // Blanks and tabs around the address are dropped and the case is ignored.
        row("e-mail, other case and blanks", {{FieldId::Email, " Anna.Berg@Example.COM\t"}},
            {{FieldId::Email, "anna.berg@example.com"}}, true);
        // The bytes D6 and F6 are the capital and small O with umlaut in Latin-1, so ignoring case
        // has to reach beyond ASCII.
        row("e-mail, letters beyond ASCII", {{FieldId::Email, "J\xd6RG@example.com"}},
            {{FieldId::Email, "j\xf6rg@example.com"}}, true);
        row("another e-mail", {{FieldId::Email, "anna@example.com"}},
            {{FieldId::Email, "anna@example.org"}}, false);
        // Both are empty once the blanks are gone, and two missing addresses must not count as
        // equal; otherwise all records without e-mail would form one group.
        row("blanks are no e-mail", {{FieldId::Email, "  "}}, {{FieldId::Email, " "}}, false);

        // The digits are 442079460958 and 02079460958; the last ten of both are 2079460958. The
        // country code and the leading 0 fall away.
        row("the last 10 digits", {{FieldId::Phone1, "+44 20 7946 0958"}},
            {{FieldId::Phone2, "020 7946 0958"}}, true);
        // Each number field is compared with those of the other record, not only with the same
        // field.
        row("any of the four number fields", {{FieldId::Cellular, "(212) 555-0199"}},
            {{FieldId::Fax, "212.555.0199"}}, true);
        // Seven digits are the fewest that count as a number.
        row("seven digits", {{FieldId::Phone1, "1234567"}}, {{FieldId::Phone2, "123-4567"}}, true);
        // The digits are 5552123456 and 5553123456. They share the last six, 123456, but differ in
        // the seventh from the end.
        row("six equal digits at the end", {{FieldId::Phone1, "555 2123456"}},
            {{FieldId::Phone1, "555 3123456"}}, false);
        // Equal, but one digit too short to tell anything.
        row("six digits in all", {{FieldId::Phone1, "123456"}}, {{FieldId::Phone1, "123456"}},
            false);
        // The number ends at the x. With the 12 added, the last ten digits would be 5234567812 and
        // match nothing.
        row("an extension with x", {{FieldId::Phone1, "555 234 5678 x12"}},
            {{FieldId::Phone1, "5552345678"}}, true);
        // Cut at the extension, the first leaves 15552345678, whose last ten digits are the second
        // number.
        row("an extension with ;ext=", {{FieldId::Phone1, "+1-555-234-5678;ext=99"}},
            {{FieldId::Phone1, "(555) 234-5678"}}, true);
        row("an extension with ext.", {{FieldId::Phone1, "555 234 5678 Ext. 4"}},
            {{FieldId::Phone1, "555-234-5678"}}, true);
        // Read without a cut, the digits would be 55512345678 and end in 2345678, the other
        // number. Cut before "ext" they are 5551234.
        row("an extension's digits are not the number", {{FieldId::Phone1, "555-1234 ext 5678"}},
            {{FieldId::Phone1, "234-5678"}}, false);
        // A comma separates numbers. Run together, 9 and 123456 would give 9123456 and match;
        // taken apart, the longer piece has only six digits.
        row("a pause prefix is not the number", {{FieldId::Phone1, "9,,123456"}},
            {{FieldId::Phone1, "9123456"}}, false);
        // The 9 before the comma is dropped and 5552123456 is left to compare.
        row("a pause prefix before a number", {{FieldId::Phone1, "9, 555 212 3456"}},
            {{FieldId::Phone1, "5552123456"}}, true);
        // The number may stand on either side of the commas, so taking whatever follows the last
        // one would lose it.
        row("a pause after a number", {{FieldId::Phone1, "5552123456,,"}},
            {{FieldId::Phone1, "555 212 3456"}}, true);

        // The u with umlaut folds to U and the comma is ignored. Neither record names a person, so
        // the firm alone makes them alike.
        row("the same firm, case and punctuation", {{FieldId::CompanyName, "M\xfcller GmbH"}},
            {{FieldId::CompanyName, "MULLER, GMBH"}}, true);
        // The accented e folds to E and the sharp s to SS. The literal is split after \xdf because
        // the e that follows is a hexadecimal digit and would be read as part of the escape.
        row("the same person, accents folded",
            {{FieldId::CompanyName, "Acme"},
             {FieldId::FirstName, "Jos\xe9"},
             {FieldId::LastName, "Stra\xdf"
                                 "e"}},
            {{FieldId::CompanyName, "ACME"},
             {FieldId::FirstName, "JOSE"},
             {FieldId::LastName, "STRASSE"}},
            true);
        // Names are compared whole: "Ann" is not taken as a short form of "Anna".
        row("another first name",
            {{FieldId::CompanyName, "Acme"},
             {FieldId::FirstName, "Ann"},
             {FieldId::LastName, "Berg"}},
            {{FieldId::CompanyName, "Acme"},
             {FieldId::FirstName, "Anna"},
             {FieldId::LastName, "Berg"}},
            false);
        // The firms default to "Alpha" and "Beta", so an equal name is not enough without an equal
        // firm.
        row("the same person at another firm",
            {{FieldId::FirstName, "Ann"}, {FieldId::LastName, "Berg"}},
            {{FieldId::FirstName, "Ann"}, {FieldId::LastName, "Berg"}}, false);
        // "Unknown" is the placeholder for a missing name. Taken as a firm, it would put all such
        // records into one group.
        row("Unknown is no firm", {{FieldId::CompanyName, "Unknown"}},
            {{FieldId::CompanyName, "Unknown"}}, false);
        // With a full personal name on both sides, the placeholder does count as the same firm.
        row("Unknown with the same person",
            {{FieldId::CompanyName, "Unknown"},
             {FieldId::FirstName, "Ann"},
             {FieldId::LastName, "Berg"}},
            {{FieldId::CompanyName, "Unknown"},
             {FieldId::FirstName, "ann"},
             {FieldId::LastName, "berg"}},
            true);
        // Once the punctuation is dropped, both names are empty, and an empty name matches
        // nothing.
        row("a name of punctuation only", {{FieldId::CompanyName, "---"}},
            {{FieldId::CompanyName, "..."}}, false);
        row("the same city and date are nothing",
            {{FieldId::City, "Leeds"}, {FieldId::Date, "2020/01/02"}},
            {{FieldId::City, "Leeds"}, {FieldId::Date, "2020/01/02"}}, false);
    }
    void relation() {
        QFETCH(Fields, a);
        QFETCH(Fields, b);
        QFETCH(bool, alike);
        // Both records go into one list, so a pair that is alike must give exactly one group and
        // any other pair none.
        SequenceCounter seq;
        RecordList list;
        list.file(makeRecord(a, seq));
        list.file(makeRecord(b, seq));
        QCOMPARE(DuplicateFinder::find(list).size(), size_t(alike ? 1 : 0));
    }

    void groups_data() {
        QTest::addColumn<QList<Fields>>("records");
        QTest::addColumn<QList<QByteArrayList>>("groups");
        // Alpha and Beta share the e-mail address, Beta and Gamma the digits 5552123456. Alpha and
        // Gamma have nothing in common and still land in one group through Beta. Delta stays out.
        QTest::newRow("a chain of three")
            << QList<Fields>{{{FieldId::CompanyName, "Alpha"}, {FieldId::Email, "x@y.example"}},
                             {{FieldId::CompanyName, "Beta"},
                              {FieldId::Email, "X@Y.example"},
                              {FieldId::Phone2, "555 2123456"}},
                             {{FieldId::CompanyName, "Delta"}},
                             {{FieldId::CompanyName, "Gamma"}, {FieldId::Fax, "5552123456"}}}
            << QList<QByteArrayList>{{"Alpha", "Beta", "Gamma"}};
        // Groups come in the order of their first records and members in list order: positions 0
        // and 3, then 1 and 2.
        QTest::newRow("two groups, by their first records")
            << QList<Fields>{{{FieldId::CompanyName, "Alpha"}, {FieldId::Email, "a@example"}},
                             {{FieldId::CompanyName, "Beta"}, {FieldId::Email, "b@example"}},
                             {{FieldId::CompanyName, "Delta"}, {FieldId::Email, "b@example"}},
                             {{FieldId::CompanyName, "Gamma"}, {FieldId::Email, "a@example"}}}
            << QList<QByteArrayList>{{"Alpha", "Gamma"}, {"Beta", "Delta"}};
        // Omega comes last and matches both pairs, one by e-mail and one by 1234567. Groups
        // already begun have to be joined, and the members still come out in list order.
        QTest::newRow("two groups joined by a third record")
            << QList<Fields>{{{FieldId::CompanyName, "Alpha"}, {FieldId::Email, "a@example"}},
                             {{FieldId::CompanyName, "Beta"}, {FieldId::Phone1, "1234567"}},
                             {{FieldId::CompanyName, "Delta"}, {FieldId::Phone1, "1234567"}},
                             {{FieldId::CompanyName, "Gamma"}, {FieldId::Email, "a@example"}},
                             {{FieldId::CompanyName, "Omega"},
                              {FieldId::Email, "a@example"},
                              {FieldId::Cellular, "123 4567"}}}
            << QList<QByteArrayList>{{"Alpha", "Beta", "Delta", "Gamma", "Omega"}};
        QTest::newRow("none") << QList<Fields>{{{FieldId::CompanyName, "Alpha"}},
                                               {{FieldId::CompanyName, "Beta"}}}
                              << QList<QByteArrayList>{};
    }
    void groups() {
        QFETCH(QList<Fields>, records);
        QFETCH(QList<QByteArrayList>, groups);
        SequenceCounter seq;
        RecordList list;
        for (const Fields& r : records)
            list.file(makeRecord(r, seq));
        QCOMPARE(groupsOf(list), groups);
    }

    // "expected" names only the fields a row cares about; the others are not compared. "merged"
    // and "leftOut" count the other records, not the kept one.
    void merge_data() {
        QTest::addColumn<Fields>("kept");
        QTest::addColumn<QList<Fields>>("others");
        QTest::addColumn<Fields>("expected");
        QTest::addColumn<int>("merged");
        QTest::addColumn<int>("leftOut");
        const int company = FieldId::CompanyName;
        // The equal Company Name leaves no trace in the Notes.
        QTest::newRow("empty fields filled")
            << Fields{{company, "Acme"}}
            << QList<Fields>{{{company, "Acme"},
                              {FieldId::City, "Leeds"},
                              {FieldId::Phone1, "555"}}}
            << Fields{{FieldId::City, "Leeds"}, {FieldId::Phone1, "555"}, {FieldId::Notes, ""}} << 1
            << 0;
        // The first of the others fills the empty City with York. Leeds then differs from the
        // value just filled in, so the order of the others decides which one wins.
        QTest::newRow("filled in sort order, the rest in Notes")
            << Fields{{company, "Acme"}}
            << QList<Fields>{{{company, "Acme"}, {FieldId::City, "York"}},
                             {{company, "Acme"}, {FieldId::City, "Leeds"}}}
            << Fields{{FieldId::City, "York"}, {FieldId::Notes, "City: Leeds"}} << 2 << 0;
        // The two telephone numbers make records alike, yet as texts they differ, so the other
        // spelling is saved in the Notes. Lines follow the order of the fields and are parted by
        // CR LF.
        QTest::newRow("differing values with their field names")
            << Fields{{company, "Acme"},
                      {FieldId::Phone1, "020 7946 0958"},
                      {FieldId::Notes, "Met in May"}}
            << QList<Fields>{{{company, "ACME Ltd"},
                              {FieldId::Phone1, "+44 20 7946 0958"},
                              {FieldId::Email, "a@acme.example"},
                              {FieldId::Date, "2021/04/05"}}}
            << Fields{{company, "Acme"},
                      {FieldId::Phone1, "020 7946 0958"},
                      {FieldId::Email, "a@acme.example"},
                      {FieldId::Date, "2021/04/05"},
                      {FieldId::Notes, "Met in May\r\nCompany Name: ACME Ltd\r\n"
                                       "Phone 1: +44 20 7946 0958"}}
            << 1 << 0;
        // "Unknown" and "9999/99/99" give way to real values and are not written into the Notes.
        // The first of the others brings only placeholders and still counts as merged, hence 2.
        QTest::newRow("placeholders count as empty")
            << Fields{{company, "Unknown"}, {FieldId::Date, "9999/99/99"}}
            << QList<Fields>{{{company, "Unknown"}, {FieldId::Date, "9999/99/99"}},
                             {{company, "Acme"}, {FieldId::Date, "2020/01/02"}}}
            << Fields{{company, "Acme"}, {FieldId::Date, "2020/01/02"}, {FieldId::Notes, ""}} << 2
            << 0;
        // The second Leeds adds no line, since the Notes have taken the value already.
        QTest::newRow("an equal value once")
            << Fields{{company, "Acme"}, {FieldId::City, "York"}}
            << QList<Fields>{{{company, "Acme"}, {FieldId::City, "Leeds"}},
                             {{company, "Acme"}, {FieldId::City, "Leeds"}}}
            << Fields{{FieldId::City, "York"}, {FieldId::Notes, "City: Leeds"}} << 2 << 0;
        // The other record's Notes get their field name in front, and the line break inside them
        // stays.
        QTest::newRow("the Notes of another record")
            << Fields{{company, "Acme"}, {FieldId::Notes, "First"}}
            << QList<Fields>{{{company, "Acme"}, {FieldId::Notes, "Second\r\nline"}}}
            << Fields{{FieldId::Notes, "First\r\nNotes: Second\r\nline"}} << 1 << 0;
        // Empty Notes are filled like any other field, without the field name in front.
        QTest::newRow("the Notes filled from another record")
            << Fields{{company, "Acme"}}
            << QList<Fields>{{{company, "Acme"}, {FieldId::Notes, "Second"}}}
            << Fields{{FieldId::Notes, "Second"}} << 1 << 0;
        // "\r\nCity: York" is 12 characters.
        QTest::newRow("the Notes exactly full")
            << Fields{{company, "Acme"}, {FieldId::City, "Bern"}, {FieldId::Notes, notes(4083)}}
            << QList<Fields>{{{company, "Acme"}, {FieldId::City, "York"}}}
            << Fields{{FieldId::Notes, notes(4083) + "\r\nCity: York"}} << 1 << 0;
        // 4084 + 12 is 4096, one over 4095. The text is not cut to fit: the whole record is left
        // out and the Notes stay as they were.
        QTest::newRow("one character over the Notes limit")
            << Fields{{company, "Acme"}, {FieldId::City, "Bern"}, {FieldId::Notes, notes(4084)}}
            << QList<Fields>{{{company, "Acme"}, {FieldId::City, "York"}}}
            << Fields{{FieldId::Notes, notes(4084)}} << 0 << 1;
        // York brings the Notes to 4080 + 12 = 4092. Leeds needs 13 more, 4105 in all, so only the
        // second record is left out.
        QTest::newRow("the Notes limit reached")
            << Fields{{company, "Acme"}, {FieldId::City, "Bern"}, {FieldId::Notes, notes(4080)}}
            << QList<Fields>{{{company, "Acme"}, {FieldId::City, "York"}},
                             {{company, "Acme"}, {FieldId::City, "Leeds"}}}
            << Fields{{FieldId::City, "Bern"}, {FieldId::Notes, notes(4080) + "\r\nCity: York"}}
            << 1 << 1;
        // 4090 + 12 is too long, and so the telephone number is not taken either, though it would
        // fit an empty field. A record goes in whole or not at all; its leftover values would
        // otherwise be in two records.
        QTest::newRow("a record left out fills nothing")
            << Fields{{company, "Acme"}, {FieldId::City, "Bern"}, {FieldId::Notes, notes(4090)}}
            << QList<Fields>{{{company, "Acme"}, {FieldId::City, "York"}, {FieldId::Phone1, "555"}}}
            << Fields{{FieldId::Phone1, ""}, {FieldId::Notes, notes(4090)}} << 0 << 1;
    }
    void merge() {
        QFETCH(Fields, kept);
        QFETCH(QList<Fields>, others);
        QFETCH(Fields, expected);
        QFETCH(int, merged);
        QFETCH(int, leftOut);
        SequenceCounter seq;
        const auto keptRecord = makeRecord(kept, seq);
        // Owns the records that merge() sees through plain pointers. They live on the heap, so the
        // pointers stay valid when the vector grows.
        std::vector<std::unique_ptr<AddressRecord>> owned;
        std::vector<const AddressRecord*> pointers;
        for (const Fields& o : others) {
            owned.push_back(makeRecord(o, seq));
            pointers.push_back(owned.back().get());
        }
        // The merged values come back as texts in the result; filing them is left to the caller.
        const RecordMerge::Result r = RecordMerge::merge(*keptRecord, pointers);
        QCOMPARE(int(r.merged.size()), merged);
        QCOMPARE(int(r.leftOut.size()), leftOut);
        QCOMPARE(r.texts.size(), size_t(FieldCatalog::kFieldCount));
        for (auto it = expected.begin(); it != expected.end(); ++it)
            QCOMPARE(r.texts[size_t(it.key())], it.value());
    }

    void fieldsBeyondTheNineteen() {
        // A record from another program's book may have more fields: the
        // kept one keeps its own, another's go into the Notes.
        AddressRecord kept(1);
        AddressRecord other(2);
        for (const char* t : {"Acme", "", "", "", "", "", "", "", "", "",
                              "",     "", "", "", "", "", "", "", "", "extra kept"})
            kept.append(t);
        // This record has 21 fields, the kept one 20. Index 19 is called "Field 20" in the Notes,
        // counted from 1.
        for (const char* t : {"Acme", "", "", "", "", "", "", "", "",         "",        "",
                              "",     "", "", "", "", "", "", "", "extra 20", "extra 21"})
            other.append(t);
        const AddressRecord* others[] = {&other};
        const RecordMerge::Result r = RecordMerge::merge(kept, others);
        // The result keeps the kept record's 20 fields and does not grow to the other's 21.
        QCOMPARE(r.texts.size(), size_t(20));
        QCOMPARE(r.texts[19], QByteArray("extra kept"));
        QCOMPARE(r.texts[FieldId::Notes], QByteArray("Field 20: extra 20\r\nField 21: extra 21"));
    }

    void dialogWalksTheGroups() {
        BookFixture f;
        // Alpha and Gamma are alike by e-mail, Beta and Delta by telephone number. That gives two
        // groups whose members are not neighbours in the first case.
        fill(f, {{{FieldId::CompanyName, "Alpha"}, {FieldId::Email, "a@example"}},
                 {{FieldId::CompanyName, "Beta"}, {FieldId::Phone1, "1234567"}},
                 {{FieldId::CompanyName, "Delta"},
                  {FieldId::Phone1, "1234567"},
                  {FieldId::City, "Oslo"},
                  {FieldId::Date, "2020/01/02"}},
                 {{FieldId::CompanyName, "Gamma"}, {FieldId::Email, "A@example"}}});
        // Format 1 shows the stored 2020/01/02 as 01/02/2020.
        f.state->options().setDateFormatInForce(1);
        DuplicatesModel m(*f.state);
        QCOMPARE(m.title(), QByteArray("Group 1 of 2"));
        QCOMPARE(m.memberCount(), 2);
        QCOMPARE(m.member(1).text(FieldId::CompanyName), QByteArray("Gamma"));
        QCOMPARE(m.kept(), 0);
        QVERIFY(m.differs(FieldId::CompanyName));
        // differs() compares the texts as they stand: "a@example" and "A@example" are alike to the
        // finder but still marked as different.
        QVERIFY(m.differs(FieldId::Email));
        QVERIFY(!m.differs(FieldId::City));
        QVERIFY(!m.canPrevious());
        // The choice belongs to the group: it must survive going to the next group and back, while
        // the second group starts with its first member.
        m.setKept(1);
        m.next();
        QCOMPARE(m.title(), QByteArray("Group 2 of 2"));
        QVERIFY(!m.canNext());
        QCOMPARE(m.kept(), 0);
        // An empty field against a filled one counts as a difference; two empty ones, as City in
        // the first group, do not.
        QVERIFY(m.differs(FieldId::City));
        QVERIFY(m.differs(FieldId::Date));
        QVERIFY(!m.differs(FieldId::Phone1));
        QCOMPARE(m.shownText(1, FieldId::Date), QByteArray("01/02/2020"));
        m.previous();
        QCOMPARE(m.kept(), 1);
        QCOMPARE(m.fieldCount(), FieldCatalog::kFieldCount);
        // Opened for a certain record, the dialog starts at that record's group, counted from 0.
        QCOMPARE(DuplicatesModel(*f.state, byCompany(f, "Delta")).current(), 1);
        QCOMPARE(DuplicatesModel(*f.state, byCompany(f, "Alpha")).current(), 0);
    }

    void mergeWorksOnTheBook() {
        BookFixture f;
        fill(f, kAcmeTwice);
        // Taken before the merge, to compare the object and its sequence number afterwards.
        const AddressRecord* kept = byCompany(f, "Acme");
        const int32_t keptSequence = kept->sequence();
        // fill() leaves the pick lists alone, so "Leeds" can only get there through the merge.
        QVERIFY(!f.state->pickLists().list(ListKind::City).contains("Leeds"));
        DuplicatesModel m(*f.state);
        QCOMPARE(m.title(), QByteArray("Group 1 of 1"));
        QVERIFY(m.merge());
        QVERIFY(m.bookChanged());
        QCOMPARE(m.message(), QByteArray("2 records merged into one."));
        // "left" is the wording once something has been done; a dialog that opens without a group
        // says "found".
        QCOMPARE(m.title(), QByteArray("No duplicates left."));
        QVERIFY(!m.canAct());

        QCOMPARE(f.count(), 2);
        // The same record, edited: Acme Ltd went into it.
        QCOMPARE(&f.state->book().records().at(0), kept);
        QCOMPARE(kept->sequence(), keptSequence);
        QCOMPARE(kept->text(FieldId::City), QByteArray("Leeds"));
        QCOMPARE(kept->text(FieldId::Address1), QByteArray("1 Main St"));
        // The kept record had no Notes, so "VIP" fills them first and the differing values follow.
        // The e-mail addresses differ only in case, and that is enough for a line.
        QCOMPARE(kept->text(FieldId::Notes),
                 QByteArray("VIP\r\nCompany Name: Acme Ltd\r\nEmail: ANN@acme.example"));
        QCOMPARE(f.company(1), QByteArray("Zeta"));
        // Its new list value is offered and shown from now on.
        QVERIFY(f.state->pickLists().list(ListKind::City).contains("Leeds"));
        // The filter has to select the new value too, or the merged record would be hidden the
        // next time the filter is applied.
        QVERIFY(f.state->filters().selection(ListKind::City).contains("Leeds"));
    }

    void mergeKeepsTheChosenRecord() {
        BookFixture f;
        fill(f, kAcmeTwice);
        DuplicatesModel m(*f.state);
        // Member 1 is Acme Ltd, so the same two records are merged the other way round and Acme's
        // values go into the Notes.
        m.setKept(1);
        QVERIFY(m.merge());
        QCOMPARE(f.count(), 2);
        QCOMPARE(f.company(0), QByteArray("Acme Ltd"));
        const AddressRecord& kept = f.state->book().records().at(0);
        QCOMPARE(kept.text(FieldId::Address1), QByteArray("1 Main St"));
        QCOMPARE(kept.text(FieldId::Notes),
                 QByteArray("VIP\r\nCompany Name: Acme\r\nEmail: ann@acme.example"));
    }

    void notesLimitLeavesRecordsInTheBook() {
        BookFixture f;
        // With 4080 characters of Notes, York's 12 still fit and make 4092; Leeds would need 13
        // more.
        fill(f, {{{FieldId::CompanyName, "Acme"},
                  {FieldId::Email, "a@example"},
                  {FieldId::City, "Bern"},
                  {FieldId::Notes, notes(4080)}},
                 {{FieldId::CompanyName, "Acme"},
                  {FieldId::Email, "a@example"},
                  {FieldId::City, "York"}},
                 {{FieldId::CompanyName, "Acme"},
                  {FieldId::Email, "a@example"},
                  {FieldId::City, "Leeds"}}});
        DuplicatesModel m(*f.state);
        QVERIFY(m.merge());
        // Only the record that went in is removed; the one left out must stay in the book, since
        // its values are nowhere else.
        QCOMPARE(f.count(), 2);
        QCOMPARE(m.message(), QByteArray("2 records merged into one. 1 record not merged: the "
                                         "Notes cannot hold their values (4095 characters)."));
        // The group stays with the one left over.
        QCOMPARE(m.title(), QByteArray("Group 1 of 1"));
        // The group is found again after the merge: the kept record and the one left over still
        // share the e-mail address.
        QCOMPARE(m.memberCount(), 2);
        QCOMPARE(m.member(m.kept()).text(FieldId::City), QByteArray("Bern"));
        // With two members, 1 - kept() is the other one, whichever place the kept record has.
        QCOMPARE(m.member(1 - m.kept()).text(FieldId::City), QByteArray("Leeds"));
        // Nothing more fits: the book stays as it is.
        QVERIFY(!m.merge());
        // With nothing merged, the message has only its second part.
        QCOMPARE(m.message(), QByteArray("1 record not merged: the Notes cannot hold their "
                                         "values (4095 characters)."));
        QCOMPARE(f.count(), 2);
    }

    void noCompanyNameNoMerge() {
        // Only a book file brings records without a Company Name; filing the
        // merged one would drop it with every value.
        BookFixture f;
        RecordList& list = f.state->book().records();
        // insert() puts the record into the list as it is, which file() would not do without a
        // Company Name.
        list.insert(makeRecord({{FieldId::Email, "a@example"}}, f.state->sequence()));
        list.insert(makeRecord({{FieldId::Email, "a@example"}, {FieldId::City, "Oslo"}},
                               f.state->sequence()));
        DuplicatesModel m(*f.state);
        QVERIFY(!m.merge());
        // The merge is refused before the book is touched, so both records are still there.
        QCOMPARE(m.message(),
                 QByteArray("No record of the group has a Company Name: they cannot be merged."));
        QCOMPARE(f.count(), 2);
    }

    void notDuplicatesForTheRestOfTheRun() {
        BookFixture f;
        fill(f, kAcmeTwice);
        {
            // The model goes away at the end of this block. The dismissal must therefore be kept
            // in the AppState, where the next model finds it.
            DuplicatesModel m(*f.state);
            m.notDuplicates();
            QCOMPARE(m.message(), QByteArray("2 records called not duplicates: they are not "
                                             "offered again in this run."));
            QCOMPARE(m.title(), QByteArray("No duplicates left."));
            // Calling records not duplicates alters none of them, so the book does not count as
            // changed.
            QVERIFY(!m.bookChanged());
        }
        QCOMPARE(DuplicatesModel(*f.state).title(), QByteArray("No duplicates found."));
        QCOMPARE(f.count(), 3);
        // A new record alike to them brings the group back.
        fill(f, {{{FieldId::CompanyName, "Acme Inc"}, {FieldId::Email, "ann@ACME.example"}}});
        // The dismissal covers just the two records as a group. The newcomer shares their e-mail
        // address, so all three are offered again, the old pair included.
        DuplicatesModel again(*f.state);
        QCOMPARE(again.title(), QByteArray("Group 1 of 1"));
        QCOMPARE(again.memberCount(), 3);
    }

    void hiddenRecordsTakeNoPart() {
        BookFixture f;
        fill(f, kAcmeTwice);
        // The value must be in the pick list before the filter is reset from it. Taking it out of
        // the selection then holds back Acme Ltd, while the two records without a City stay shown.
        f.state->pickLists().addValue(ListKind::City, "Leeds");
        f.state->filters().resetFromPickLists(f.state->pickLists());
        f.state->filters().removeValue(ListKind::City, "Leeds");
        f.state->applyFilter();
        QCOMPARE(f.count(), 2);
        // Acme is still in the book, but the record it is alike to is held back, so there is no
        // group until restoreHidden() brings it back.
        QCOMPARE(DuplicatesModel(*f.state).groupCount(), 0);
        f.state->restoreHidden();
        QCOMPARE(DuplicatesModel(*f.state).groupCount(), 1);
    }
};

QTEST_MAIN(TestDuplicates)
#include "tst_duplicates.moc"
