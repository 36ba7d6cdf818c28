// The text scan, the search from the table of contents, and Search and
// Find Next on the record page with their messages.

#include "book/SearchFlow.h"
#include "book/SearchScan.h"
#include "book/SearchState.h"
#include "core/FieldCatalog.h"
#include "platform/MessageService.h"
#include "tests/support/ScriptedMessages.h"

#include <QTest>
#include <memory>

using namespace vb;

// Checks the case-insensitive text search at three levels: scan functions working on byte strings
// and record lists, a state that keeps text, scope and place, and a flow that drives record pages
// and reports through messages. The place links them: a scan starts there and moves it to a hit, a
// scan without a hit leaves it alone, and the flow puts it back to the start after a fruitless
// search. Tests build their own records, so no place or text carries over between them. Expected
// messages are queued before the call that raises them. The metatype declarations let scopes and
// places travel through test data columns.
Q_DECLARE_METATYPE(vb::SearchScope)
Q_DECLARE_METATYPE(vb::SearchPlace)

namespace {

const QByteArray kNotFound =
    "Text not found (End of File reached). Next search will start from the beginning of file.";
const QByteArray kNoText = "No text specified!";

// The flow is built from the state and the messages, so it has to stay declared after both. Pages
// work on this book's list, so a test declares its book before its pages and the pages are
// destroyed first.
struct Book {
    RecordList list;
    SequenceCounter seq;
    PickLists lists;
    CopiedRecord copied;
    vb::test::ScriptedMessages msg;
    SearchState state;
    SearchFlow flow{state, msg};

    // Company, city, notes; the rest empty (19 fields).
    void add(const QByteArray& company, const QByteArray& city = {}, const QByteArray& notes = {}) {
        auto r = std::make_unique<AddressRecord>(seq.next());
        // Sized to the full field count so that any field index is valid. It also matters for
        // searches in all fields, which go no further than the field count of the first record.
        std::vector<QByteArray> f(FieldCatalog::kFieldCount);
        f[FieldId::CompanyName] = company;
        f[FieldId::City] = city;
        // Each record gets the same date, and a search in all fields may look at it too. The texts
        // searched for in books built here therefore contain no digits.
        f[FieldId::Date] = "1997/05/02";
        f[FieldId::Notes] = notes;
        r->setTexts(f);
        // Companies are added in alphabetical order in these tests, so a record's position equals
        // the order of the calls. A record saved under a new name can move, as
        // pageSearchSavesFirst shows.
        list.file(std::move(r));
    }
    std::unique_ptr<DetailPageModel> page(int pos) {
        DetailPageModel::Context ctx{list, seq, lists, {}, copied, msg, 0, {}};
        return std::make_unique<DetailPageModel>(std::move(ctx), pos);
    }
};

} // namespace

class TestSearch : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs findInText once for each row; the column names and types must match its QFETCH
    // lines. An index of -1 means no hit.
    void findInText_data() {
        QTest::addColumn<QByteArray>("haystack");
        QTest::addColumn<QByteArray>("needle");
        QTest::addColumn<int>("index");
        QTest::newRow("capitals match small letters")
            << QByteArray("Mr SMITH") << QByteArray("smith") << 3;
        QTest::newRow("small match capitals") << QByteArray("smith") << QByteArray("SMITH") << 0;
        // The two lead bytes differ by 0x20, just as ASCII capitals and small letters do, yet they
        // must not match: only ASCII letters are folded. The literals are split because the c of
        // "cole" is a hex digit and would otherwise be read as part of the escape.
        QTest::newRow("accented capital is not folded") << QByteArray("\xC9"
                                                                      "cole")
                                                        << QByteArray("\xE9"
                                                                      "cole")
                                                        << -1;
        QTest::newRow("first of two") << QByteArray("abcabc") << QByteArray("BC") << 1;
        QTest::newRow("at the very end") << QByteArray("xxab") << QByteArray("ab") << 2;
        QTest::newRow("needle longer") << QByteArray("ab") << QByteArray("abc") << -1;
        // An empty needle counts as not found, not as a hit at index 0.
        QTest::newRow("empty needle") << QByteArray("ab") << QByteArray() << -1;
        QTest::newRow("empty haystack") << QByteArray() << QByteArray("a") << -1;
        // The underscore is 0x5F, and 0x5F with bit 0x20 set is 0x7F. Folding by that bit without
        // first checking for a letter would give a false hit at 1.
        QTest::newRow("underscore is not a letter")
            << QByteArray("a_b") << QByteArray("\x7F") << -1;
        // At index 0 two letters fit and the third does not. The scan must try again from index 1,
        // not from behind the letters already compared, or it would miss the hit.
        QTest::newRow("partial match then real one")
            << QByteArray("aaab") << QByteArray("AAB") << 1;
        QTest::newRow("non-letter lead") << QByteArray("x 9-1 9-2") << QByteArray("9-2") << 6;
    }
    void findInText() {
        QFETCH(QByteArray, haystack);
        QFETCH(QByteArray, needle);
        QFETCH(int, index);
        QCOMPARE(SearchScan::findInText(haystack, needle), index);
    }

    void scanScopes_data() {
        QTest::addColumn<SearchScope>("scope");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<SearchPlace>("start");
        QTest::addColumn<bool>("found");
        QTest::addColumn<SearchPlace>("hit");
        // Book: 0 Adams (City Paris), 1 Paris Foods (Notes "near paris"), 2 Zeta.
        QTest::newRow("all fields finds the city first")
            << SearchScope::AllFields << QByteArray("PARIS") << SearchPlace{} << true
            << SearchPlace{0, FieldId::City, 0};
        QTest::newRow("company name only")
            << SearchScope::CompanyName << QByteArray("paris") << SearchPlace{} << true
            << SearchPlace{1, FieldId::CompanyName, 0};
        QTest::newRow("notes only") << SearchScope::Notes << QByteArray("paris") << SearchPlace{}
                                    << true << SearchPlace{1, FieldId::Notes, 5};
        // Offset 1 leaves only "aris" of the city to look at, so the same hit is not found again
        // and the scan moves on to the next record.
        QTest::newRow("going on behind a hit")
            << SearchScope::AllFields << QByteArray("paris") << SearchPlace{0, FieldId::City, 1}
            << true << SearchPlace{1, FieldId::CompanyName, 0};
        // The start names a field outside the scope. The hit must still be reported in field 0,
        // the company name, and not in the field where the scan began.
        QTest::newRow("company scope from a place in another field")
            << SearchScope::CompanyName << QByteArray("zeta") << SearchPlace{1, FieldId::Notes, 3}
            << true << SearchPlace{2, 0, 0};
        QTest::newRow("company scope never reports other fields")
            << SearchScope::CompanyName << QByteArray("near") << SearchPlace{} << false
            << SearchPlace{};
        // Record 3 is one past the last of three records: no hit, and the place stays as it was.
        QTest::newRow("start beyond the book")
            << SearchScope::AllFields << QByteArray("a") << SearchPlace{3, 0, 0} << false
            << SearchPlace{3, 0, 0};
        QTest::newRow("empty text")
            << SearchScope::AllFields << QByteArray() << SearchPlace{} << false << SearchPlace{};
        // "near paris" has 10 characters, so nothing is left to search from offset 40. The offset
        // must not lead to a read past the end, nor fall back to the field's start, where the word
        // would be found.
        QTest::newRow("offset past a field's end")
            << SearchScope::Notes << QByteArray("paris") << SearchPlace{1, FieldId::Notes, 40}
            << false << SearchPlace{1, FieldId::Notes, 40};
    }
    void scanScopes() {
        QFETCH(SearchScope, scope);
        QFETCH(QByteArray, text);
        QFETCH(SearchPlace, start);
        QFETCH(bool, found);
        QFETCH(SearchPlace, hit);
        Book b;
        b.add("Adams", "Paris");
        b.add("Paris Foods", {}, "near paris");
        b.add("Zeta");
        b.state.setText(text);
        b.state.setScope(scope);
        // Set after text and scope, so that nothing the two setters do to the place can alter the
        // start under test.
        b.state.place() = start;
        QCOMPARE(b.state.scan(b.list), found);
        QCOMPARE(b.state.place(), hit);
    }

    // The first record's field count limits the search for all records. It has two fields here, so
    // "needle" in the third field of the second record stays unseen.
    void allFieldsReachAsFarAsTheFirstRecord() {
        RecordList list;
        auto a = std::make_unique<AddressRecord>(1);
        a->setTexts({"A", "x"});
        list.file(std::move(a));
        auto b = std::make_unique<AddressRecord>(2);
        b->setTexts({"B", "x", "needle"});
        list.file(std::move(b));
        SearchPlace p;
        QVERIFY(!SearchScan::searchAll(list, "needle", p));
        QVERIFY(SearchScan::searchAll(list, "X", p));
        QCOMPARE(p, (SearchPlace{0, 1, 0}));
    }

    // Every field is searched on its own: a word that would run from the end
    // of one field into the next is no hit, and one found later still is.
    void wordAcrossTwoFieldsIsNoHit_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("found");
        QTest::addColumn<SearchPlace>("hit");
        QTest::newRow("across") << QByteArray("CEP") << false << SearchPlace{};
        // "Ace" followed by "Pa" would give a false hit in record 0. The real one is in "step", at
        // offset 2 of field 1 in record 1.
        QTest::newRow("across, then whole") << QByteArray("ep") << true << SearchPlace{1, 1, 2};
        QTest::newRow("across an empty field") << QByteArray("PAC") << false << SearchPlace{};
        QTest::newRow("the whole of a field") << QByteArray("pa") << true << SearchPlace{0, 1, 0};
    }
    void wordAcrossTwoFieldsIsNoHit() {
        QFETCH(QByteArray, text);
        QFETCH(bool, found);
        QFETCH(SearchPlace, hit);
        RecordList list;
        for (const std::vector<QByteArray>& f :
             {std::vector<QByteArray>{"Ace", "Pa", "", "Ce"}, {"B", "step"}}) {
            auto r = std::make_unique<AddressRecord>(list.count() + 1);
            r->setTexts(f);
            list.file(std::move(r));
        }
        SearchPlace p;
        QCOMPARE(SearchScan::searchAll(list, text, p), found);
        QCOMPARE(p, hit);
    }

    // Unlike the search in all fields, the search in one field is not limited by the first record.
    // A record too short to have the field is passed over.
    void oneFieldLooksAtEachRecordsOwnFields_data() {
        QTest::addColumn<int>("field");
        QTest::addColumn<int>("hitRecord");
        QTest::newRow("notes behind a short first record") << int(FieldId::Notes) << 1;
        // The word also stands in field 1 of record 0 and in the notes of record 1, but only
        // record 2 has it in the company name.
        QTest::newRow("company name") << int(FieldId::CompanyName) << 2;
    }
    void oneFieldLooksAtEachRecordsOwnFields() {
        QFETCH(int, field);
        QFETCH(int, hitRecord);
        // A first record of two fields, then whole records.
        RecordList list;
        auto a = std::make_unique<AddressRecord>(1);
        a->setTexts({"A", "needle"});
        list.file(std::move(a));
        for (const QByteArray& company : {QByteArray("B"), QByteArray("C needle")}) {
            std::vector<QByteArray> f(FieldCatalog::kFieldCount);
            f[FieldId::CompanyName] = company;
            if (company == "B")
                f[FieldId::Notes] = "a needle";
            auto r = std::make_unique<AddressRecord>(list.count() + 1);
            r->setTexts(f);
            list.file(std::move(r));
        }
        SearchPlace p;
        QVERIFY(SearchScan::searchOneField(list, "NEEDLE", field, p));
        QCOMPARE(p.record, hitRecord);
        QCOMPARE(p.field, field);
    }

    void contentsSearch() {
        Book b;
        b.add("Adams", "Paris");
        b.add("Baker", "Paris");
        // Whatever the page found before, the contents start at the first record.
        b.state.setText("paris");
        // A leftover place behind the first hit; if it were kept, record 0 would be missed.
        b.state.place() = {1, FieldId::City, 1};
        auto hit = b.flow.searchFromContents(b.list, {"PARIS", SearchScope::AllFields});
        QVERIFY(hit);
        QCOMPARE(hit->record, 0);
        QCOMPARE(hit->mark.field, int(FieldId::City));
        // The mark carries the text as it was asked for, not as the record spells it.
        QCOMPARE(hit->mark.text, QByteArray("PARIS"));

        b.msg.expect(kNoText, "INFORMATION");
        QVERIFY(!b.flow.searchFromContents(b.list, {"", SearchScope::AllFields}));
        b.msg.expect(kNotFound, "INFORMATION");
        QVERIFY(!b.flow.searchFromContents(b.list, {"Paris", SearchScope::Notes}));
        QCOMPARE(b.state.place(), SearchPlace{});
        QCOMPARE(b.state.scope(), SearchScope::Notes);
        QCOMPARE(b.msg.shown().last().style, MsgStyle::Ok | MsgStyle::IconInformation);
        QCOMPARE(b.msg.pending(), 0);

        // The page opened on the hit selects it after its timer, once.
        hit = b.flow.searchFromContents(b.list, {"aris", SearchScope::AllFields});
        DetailPageModel::Context ctx{b.list, b.seq, b.lists, {}, b.copied, b.msg, 0, {}};
        DetailPageModel page(std::move(ctx), hit->record, hit->mark);
        QVERIFY(page.markTimerDue());
        // A drop-down field takes the focus without a selection.
        QCOMPARE(b.flow.markTimerFired(page), (SearchFocus{FieldId::City, -1, 0}));
        // "aris" begins at offset 1 of "Paris", and the place is set one further, to 2, so that
        // Find Next does not stop at the same hit.
        QCOMPARE(b.state.place(), (SearchPlace{0, FieldId::City, 2}));
        // The mark is used up by the first call, so a second one gives no focus.
        QVERIFY(!b.flow.markTimerFired(page));
        // Find Next goes on behind it.
        QCOMPARE(b.flow.findNext(page), (SearchFocus{FieldId::City, -1, 0}));
        QCOMPARE(page.position(), 1);

        hit = b.flow.searchFromContents(b.list, {"KER", SearchScope::CompanyName});
        QCOMPARE(hit->record, 1);
        DetailPageModel::Context ctx2{b.list, b.seq, b.lists, {}, b.copied, b.msg, 0, {}};
        DetailPageModel onBaker(std::move(ctx2), hit->record, hit->mark);
        // "KER" begins at offset 2 of "Baker" and is 3 long; a plain text field gets this as its
        // selection.
        QCOMPARE(b.flow.markTimerFired(onBaker), (SearchFocus{FieldId::CompanyName, 2, 3}));
    }

    void twoHitsInOneNotesField() {
        Book b;
        b.add("Adams", {}, "Smith, then smith again");
        b.add("Baker");
        b.add("Clark", {}, "SMITH");
        // The page opens on Baker, but the search follows the place in the state and not the
        // page's record, so it goes back to Adams.
        auto p = b.page(1);
        auto f = b.flow.searchOnPage(*p, {"smith", SearchScope::Notes});
        QCOMPARE(f, (SearchFocus{FieldId::Notes, 0, 5}));
        QCOMPARE(p->position(), 0);
        QCOMPARE(b.flow.findNext(*p), (SearchFocus{FieldId::Notes, 12, 5}));
        QCOMPARE(b.flow.findNext(*p), (SearchFocus{FieldId::Notes, 0, 5}));
        QCOMPARE(p->position(), 2);
        b.msg.expect(kNotFound, "INFORMATION");
        // A search without a hit resets the place but leaves the page where it was, on Clark.
        QVERIFY(!b.flow.findNext(*p));
        QCOMPARE(b.state.place(), SearchPlace{});
        QCOMPARE(p->position(), 2);
        // The next one starts again at the beginning.
        QCOMPARE(b.flow.findNext(*p), (SearchFocus{FieldId::Notes, 0, 5}));
        QCOMPARE(p->position(), 0);
        QCOMPARE(b.msg.pending(), 0);
    }

    void pageSearchKeepsThePlaceForTheSameText() {
        Book b;
        b.add("Adams", {}, "smith smith");
        auto p = b.page(0);
        QVERIFY(b.flow.searchOnPage(*p, {"smith", SearchScope::AllFields}));
        // Same text in other letters: the place stays, so the second one is found.
        QCOMPARE(b.flow.searchOnPage(*p, {"SMITH", SearchScope::AllFields}),
                 (SearchFocus{FieldId::Notes, 6, 5}));
        // Another text starts from the top.
        QCOMPARE(b.flow.searchOnPage(*p, {"adams", SearchScope::AllFields}),
                 (SearchFocus{FieldId::CompanyName, 0, 5}));
        b.msg.expect(kNoText, "INFORMATION");
        QVERIFY(!b.flow.searchOnPage(*p, {"", SearchScope::AllFields}));
        QCOMPARE(b.msg.pending(), 0);
    }

    void pageSearchSavesFirst() {
        Book b;
        b.add("Adams");
        b.add("Baker");
        b.add("Clark");
        auto p = b.page(0);
        // A fruitless search leaves the page on its own record, filed elsewhere.
        p->setText(FieldId::CompanyName, "Zeta");
        b.msg.expect(kNotFound, "INFORMATION");
        // The search saves the page before it scans. The renamed record moves behind Clark, while
        // the page still reports position 0, where Baker now stands.
        QVERIFY(!b.flow.searchOnPage(*p, {"nowhere", SearchScope::AllFields}));
        QCOMPARE(p->position(), 0);
        QCOMPARE(p->text(FieldId::CompanyName), QByteArray("Zeta"));
        p->setText(FieldId::Notes, "edited again");
        // Closing must save to the page's own record and not to whatever stands at position 0.
        // Baker's empty notes and the unchanged count show that nothing was overwritten or filed
        // twice.
        QVERIFY(p->close());
        QCOMPARE(b.list.count(), 3);
        QCOMPARE(b.list.at(0).text(FieldId::CompanyName), QByteArray("Baker"));
        QCOMPARE(b.list.at(0).text(FieldId::Notes), QByteArray());
        QCOMPARE(b.list.at(2).text(FieldId::Notes), QByteArray("edited again"));

        // A refused save stops the search.
        auto q = b.page(0);
        q->setText(FieldId::CompanyName, {});
        b.msg.expect("The Company Name, cannot be empty!\rDo you want to continue anyway?",
                     "WARNING", MsgResult::No);
        // "Clark" is in the book, so the missing hit comes from the refused save alone.
        QVERIFY(!b.flow.searchOnPage(*q, {"Clark", SearchScope::AllFields}));
        QCOMPARE(b.msg.pending(), 0);
    }

    void hitInADropDownFieldSelectsNothing() {
        Book b;
        b.add("Adams", "Paris");
        auto p = b.page(0);
        // The city does match; a start of -1 with length 0 means focus without a selection.
        QCOMPARE(b.flow.searchOnPage(*p, {"par", SearchScope::AllFields}),
                 (SearchFocus{FieldId::City, -1, 0}));
        // With neither flag set the scope is the notes; the first flag chooses all fields, the
        // second the company name.
        QCOMPARE(SearchState::scopeOf(false, false), SearchScope::Notes);
        QCOMPARE(SearchState::scopeOf(false, true), SearchScope::CompanyName);
        QCOMPARE(SearchState::scopeOf(true, false), SearchScope::AllFields);
    }
};

// Runs the tests with a core application only, so no display is needed. The moc include below is
// required because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestSearch)
#include "tst_search.moc"
