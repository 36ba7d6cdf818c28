// The record page's save rules, navigation, the page staying with its own
// record, pick-list growth, copy and paste, and the date field's forms.

#include "core/DateFormat.h"
#include "core/FieldCatalog.h"
#include "platform/MessageService.h"
#include "record/DetailPageModel.h"
#include "tests/support/ScriptedMessages.h"

#include <QTest>
#include <functional>
#include <map>
#include <memory>

using namespace vb;
using vb::test::ScriptedMessages;

namespace {

// Expected when a page is saved with its Company Name empty but other fields filled. Yes drops the
// record and moves on; No keeps the page open with its texts.
const QByteArray kSaveQuestion =
    "The Company Name, cannot be empty!\rDo you want to continue anyway?";
const QByteArray kDeleteQuestion = "Are you sure that you want to Delete the item?";
const QByteArray kPasteQuestion =
    "This will overwrite all fields in the current page!\rDo you want to do it?";
// The stored form of the QDate(2024, 3, 5) that Book::page hands to each page as its clock. Change
// the two together.
const QByteArray kToday = "2024/03/05";
// The picture in this text is that of MmDdYy, so the tests that expect it open their pages in that
// format.
const QByteArray kValidatorMmDd = "Input does not conform to picture:\n    ##/##/####";

// A small book with everything a page needs around it.
struct Book {
    RecordList list;
    SequenceCounter seq;
    PickLists lists;
    // One selection set for each list kind, reached through listIndex.
    std::array<SortedTextSet, kListKindCount> selections;
    CopiedRecord copied;
    ScriptedMessages msg;

    // Each pick list and each selection starts with the one entry kUnknown. Tests count on it: the
    // City drop-down shows "Unknown", and a list that gained nothing has a count of 1.
    Book() {
        for (ListKind k : kListKinds) {
            lists.list(k).insert(PickList::kUnknown);
            selections[size_t(listIndex(k))].insert(PickList::kUnknown);
        }
    }

    // Company, city and date; every other field empty.
    AddressRecord* add(const QByteArray& company, const QByteArray& city = {},
                       const QByteArray& date = "1997/05/02") {
        // The sequence number is drawn here, so records are numbered in the order of the add
        // calls, whatever place their names get in the list.
        auto r = std::make_unique<AddressRecord>(seq.next());
        std::vector<QByteArray> f(FieldCatalog::kFieldCount);
        f[FieldId::CompanyName] = company;
        f[FieldId::City] = city;
        f[FieldId::Date] = date;
        r->setTexts(f);
        // The plain pointer is taken before the move, because r no longer holds the record
        // afterwards. The caller gets it without ownership.
        AddressRecord* raw = r.get();
        list.file(std::move(r));
        return raw;
    }

    // Opens a page on the given position. With no message service passed, the scripted one in msg
    // is used. The page keeps a callback that captures this Book, so the Book must outlive its
    // pages and stay where it is.
    std::unique_ptr<DetailPageModel> page(int pos, int format = DateFormat::YyMmDd,
                                          MessageService* messages = nullptr) {
        DetailPageModel::Context ctx{list,
                                     seq,
                                     lists,
                                     PickListSelections([this](ListKind k) -> SortedTextSet& {
                                         // Returns a reference into the Book's own array, so what
                                         // a page adds to a selection can be read back through
                                         // selection().
                                         return selections[size_t(listIndex(k))];
                                     }),
                                     copied,
                                     messages ? *messages : msg,
                                     format,
                                     [] { return QDate(2024, 3, 5); }};
        // The context is moved into the page, and each call builds a new one; pages opened on one
        // Book still work on the same records.
        return std::make_unique<DetailPageModel>(std::move(ctx), pos);
    }

    // Names in list order, so a comparison checks the sorting as well as which records are
    // present.
    QList<QByteArray> companies() const {
        QList<QByteArray> out;
        for (int i = 0; i < list.count(); ++i)
            out.append(list.at(i).text(FieldId::CompanyName));
        return out;
    }
    const SortedTextSet& selection(ListKind k) const { return selections[size_t(listIndex(k))]; }
    // Runs in the same order as companies(), so entry i of both lists belongs to the same record.
    QList<QByteArray> dates() const {
        QList<QByteArray> out;
        for (int i = 0; i < list.count(); ++i)
            out.append(list.at(i).text(FieldId::Date));
        return out;
    }
};

// The session ends while a message is up, as SIGTERM does; the box then
// returns dismissed.
struct EndingMessages : MessageService {
    // Runs inside show(), while the page method that raised the message is still waiting for its
    // answer. This lets a test call back into the page at that moment.
    std::function<void()> onShow;
    QList<QByteArray> texts;
    int show(const QByteArray& text, const QByteArray&, int, MsgOwner) override {
        // Recorded before the callback runs, so the count of texts includes the message during
        // which the session ended.
        texts.append(text);
        if (onShow)
            onShow();
        // Cancel is neither the Yes nor the No of a question, so the waiting action must treat it
        // as a refusal.
        return MsgResult::Cancel;
    }
    void beep() override {}
};

using Names = QList<QByteArray>;

} // namespace

// Each test fills its own Book, opens one or more pages on it, and then checks both the page and
// the records behind it. An answer is scripted with expect() before the action that raises the
// message. Most actions save the page first, so their bool result tells whether the page could be
// left, and the book may have been reordered by the time they return.
class TestDetailPage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void showsThePosition() {
        Book b;
        b.add("Adams");
        b.add("Baker", "Paris");
        auto p = b.page(1, DateFormat::DdMmYy);
        QCOMPARE(p->text(FieldId::CompanyName), QByteArray("Baker"));
        QCOMPARE(p->text(FieldId::City), QByteArray("Paris"));
        QCOMPARE(p->text(FieldId::Date), QByteArray("02/05/1997"));
        // A record takes two page numbers, padded to four characters: position 1 gives 2 * 1 + 1 =
        // 3 on the left and 4 on the right.
        QCOMPARE(p->leftPageNumber(), QByteArray("   3"));
        QCOMPARE(p->rightPageNumber(), QByteArray("   4"));
        QVERIFY(p->pageUpEnabled());
        QVERIFY(p->pageDownEnabled());
        QVERIFY(p->isBound());

        // A position past the end is the blank page.
        auto blank = b.page(7);
        // Position 7 is cut back to 2, the record count, which is the place of the blank page.
        QCOMPARE(blank->position(), 2);
        QVERIFY(!blank->isBound());
        QCOMPARE(blank->text(FieldId::CompanyName), QByteArray());
        QVERIFY(!blank->pageDownEnabled());
        // On the blank page there is nothing further to turn to until a name is typed; then paging
        // down would store a new record.
        blank->setText(FieldId::CompanyName, "C");
        QVERIFY(blank->pageDownEnabled());
    }

    // What leaving a page does to the book, for pages that end up in each
    // of the save's outcomes.
    void saveRules_data() {
        QTest::addColumn<int>("start");
        QTest::addColumn<QList<int>>("clearFields");
        QTest::addColumn<int>("answer"); // 0: no question expected
        QTest::addColumn<bool>("moved");
        QTest::addColumn<Names>("book");
        // The position after pageUp. It is 0 both when the page moved up from 1 and when it was
        // already at the top.
        QTest::addColumn<int>("position");

        const QList<int> all{FieldId::CompanyName, FieldId::City, FieldId::Date};
        QTest::newRow("blank page untouched adds nothing")
            << 2 << QList<int>() << 0 << true << Names{"Adams", "Baker"} << 1;
        // These three fields are the only ones Book::add fills, so clearing them empties the whole
        // record. Baker then moves up to position 0.
        QTest::newRow("every field cleared removes the record silently")
            << 0 << all << 0 << true << Names{"Baker"} << 0;
        QTest::newRow("only the company cleared asks, Yes drops it")
            << 0 << QList<int>{FieldId::CompanyName} << int(MsgResult::Yes) << true
            << Names{"Baker"} << 0;
        // The book is the same as after Yes: Adams is already out of it when the page stays. What
        // differs is that the page did not move and still holds the texts.
        QTest::newRow("only the company cleared asks, No stays")
            << 0 << QList<int>{FieldId::CompanyName} << int(MsgResult::No) << false
            << Names{"Baker"} << 0;
        QTest::newRow("unchanged record goes back to its place")
            << 1 << QList<int>() << 0 << true << Names{"Adams", "Baker"} << 0;
    }
    void saveRules() {
        QFETCH(int, start);
        QFETCH(QList<int>, clearFields);
        QFETCH(int, answer);
        QFETCH(bool, moved);
        QFETCH(Names, book);
        QFETCH(int, position);
        Book b;
        b.add("Adams", "Paris");
        b.add("Baker");
        auto p = b.page(start);
        for (int f : clearFields)
            p->setText(f, {});
        // The answer has to be scripted before pageUp, since the question comes up inside that
        // call. A 0 leaves nothing scripted.
        if (answer)
            b.msg.expect(kSaveQuestion, "WARNING", answer);
        QCOMPARE(p->pageUp(), moved);
        QCOMPARE(b.companies(), book);
        QCOMPARE(p->position(), position);
        QCOMPARE(b.msg.pending(), 0);
        // The question comes with one beep; a silent save has none.
        QCOMPARE(b.msg.beeps(), answer ? 1 : 0);
        if (answer) {
            QCOMPARE(b.msg.shown().last().style, MsgStyle::YesNo | MsgStyle::IconInformation);
        } else {
            QVERIFY(b.msg.shown().isEmpty());
        }
        if (!moved) {
            // The page keeps what the user typed.
            QCOMPARE(p->text(FieldId::City), QByteArray("Paris"));
        }
    }

    // The empty date is shown empty and is filled in only by the save that first() makes. The
    // record gets 2024/03/05, and the page, shown again in MM/DD/YY, reads 03/05/2024.
    void emptyDateGetsToday() {
        Book b;
        b.add("Adams", {}, {});
        auto p = b.page(0, DateFormat::MmDdYy);
        QCOMPARE(p->text(FieldId::Date), QByteArray());
        QVERIFY(p->first());
        QCOMPARE(b.list.at(0).text(FieldId::Date), kToday);
        QCOMPARE(p->text(FieldId::Date), QByteArray("03/05/2024"));
    }

    void movedRecordThenPageDown() {
        Book b;
        b.add("Adams");
        b.add("Baker");
        b.add("Clark");
        auto p = b.page(0);
        // The new name sorts last, so the save in pageDown changes the order to Baker, Clark,
        // Zeta. Moving from 0 to 1 therefore lands on Clark and passes over Baker.
        p->setText(FieldId::CompanyName, "Zeta");
        QVERIFY(p->pageDown());
        // Position 1 of the new order, not the record that followed Adams.
        QCOMPARE(b.companies(), (Names{"Baker", "Clark", "Zeta"}));
        QCOMPARE(p->position(), 1);
        QCOMPARE(p->text(FieldId::CompanyName), QByteArray("Clark"));
    }

    void navigation() {
        Book b;
        auto empty = b.page(0);
        // With no records there is no last one to go to, so last() reports false, while newEntry()
        // succeeds and stays on the blank page at position 0.
        QVERIFY(!empty->last()); // nothing at all, not even a save
        QVERIFY(empty->newEntry());
        QCOMPARE(empty->leftPageNumber(), QByteArray("   1"));
        QCOMPARE(empty->rightPageNumber(), QByteArray("   2"));

        b.add("Adams");
        b.add("Baker");
        auto p = b.page(0);
        QVERIFY(!p->pageUpEnabled());
        // At the top pageUp still returns true: the result says that the save went through, not
        // that the position changed.
        QVERIFY(p->pageUp());
        QCOMPARE(p->position(), 0);
        QVERIFY(p->last());
        QCOMPARE(p->position(), 1);
        QVERIFY(p->pageDown());
        QCOMPARE(p->position(), 2); // the blank page after the last record
        p->setText(FieldId::CompanyName, "Clark");
        QVERIFY(p->pageDownEnabled());
        // The typed name becomes the third record, at position 2, so the next blank page is at 3.
        QVERIFY(p->pageDown());
        QCOMPARE(p->position(), 3); // a fresh blank page
        QCOMPARE(b.companies(), (Names{"Adams", "Baker", "Clark"}));
        // The blank page was not touched, so paging down from it stores nothing and leaves the
        // position at 3.
        QVERIFY(p->pageDown());
        QCOMPARE(p->position(), 3);
        QVERIFY(p->first());
        QCOMPARE(p->position(), 0);
        QVERIFY(p->newEntry());
        QCOMPARE(p->position(), 3);
        // New records are numbered after every record made so far.
        QVERIFY(b.list.at(2).sequence() > b.list.at(1).sequence());
    }

    // Covers the three cases in turn: the question answered with No, a record deleted with Yes,
    // and Yes on a blank page that has no record behind it.
    void deleteRecord() {
        Book b;
        b.add("Adams");
        b.add("Baker");
        auto p = b.page(1);
        b.msg.expect(kDeleteQuestion, "CONFIRM", MsgResult::No);
        QVERIFY(!p->deleteRecord());
        QCOMPARE(b.list.count(), 2);
        QCOMPARE(b.msg.shown().last().style, MsgStyle::YesNo | MsgStyle::IconQuestion);

        // Deleting the last record shows the blank page.
        p->setText(FieldId::Notes, "typed, never saved");
        b.msg.expect(kDeleteQuestion, "CONFIRM", MsgResult::Yes);
        // One record remains after this, so position 1 is now the blank page. The typed note goes
        // with the record and must not show up there.
        QVERIFY(p->deleteRecord());
        QCOMPARE(b.companies(), Names{"Adams"});
        QCOMPARE(p->position(), 1);
        QCOMPARE(p->text(FieldId::CompanyName), QByteArray());
        QCOMPARE(p->text(FieldId::Notes), QByteArray());

        // On the blank page only the fields are cleared.
        p->setText(FieldId::CompanyName, "Typed");
        b.msg.expect(kDeleteQuestion, "CONFIRM", MsgResult::Yes);
        // The question is asked here too, although there is no record to remove; Adams at position
        // 0 must survive.
        QVERIFY(p->deleteRecord());
        QCOMPARE(b.companies(), Names{"Adams"});
        QCOMPARE(p->text(FieldId::CompanyName), QByteArray());
        QCOMPARE(b.msg.pending(), 0);
    }

    // The page keeps its texts in four situations; a later save must store
    // them as the page's own record and leave every other record alone.
    void staysBoundAfterNoOnAFailedSave() {
        Book b;
        b.add("Adams");
        b.add("Baker", "Paris");
        b.add("Clark");
        auto p = b.page(1);
        // With City still "Paris" the record is not empty, so the save asks instead of removing it
        // silently.
        p->setText(FieldId::CompanyName, {});
        b.msg.expect(kSaveQuestion, "WARNING", MsgResult::No);
        QVERIFY(!p->pageDown());
        // Baker has left the book; Clark now stands at the page's position.
        QCOMPARE(b.companies(), (Names{"Adams", "Clark"}));
        QCOMPARE(p->position(), 1);
        QCOMPARE(p->text(FieldId::City), QByteArray("Paris"));
        // The position alone no longer says whose texts these are. A save that wrote to position 1
        // now would overwrite Clark, so the page has to know that it is unbound.
        QVERIFY(!p->isBound());

        p->setText(FieldId::CompanyName, "Bakery");
        // The save files the kept texts as a record of their own. "Bakery" sorts between Adams and
        // Clark and brings the City along.
        QVERIFY(p->pageDown());
        QCOMPARE(b.companies(), (Names{"Adams", "Bakery", "Clark"}));
        QCOMPARE(b.list.at(1).text(FieldId::City), QByteArray("Paris"));
        QCOMPARE(b.list.at(2).text(FieldId::Date), QByteArray("1997/05/02"));

        // Deleting such a page's texts removes nobody else.
        auto q = b.page(0);
        q->setText(FieldId::CompanyName, {});
        b.msg.expect(kSaveQuestion, "WARNING", MsgResult::No);
        // The failed save takes Adams out of the book, leaving Bakery at position 0 where this
        // page stands.
        QVERIFY(!q->first());
        b.msg.expect(kDeleteQuestion, "CONFIRM", MsgResult::Yes);
        // Only the page's texts are dropped, as its record has already gone. The page then shows
        // the record at its position, which is Bakery.
        QVERIFY(q->deleteRecord());
        QCOMPARE(b.companies(), (Names{"Bakery", "Clark"}));
        QCOMPARE(q->text(FieldId::CompanyName), QByteArray("Bakery"));
    }

    void staysBoundAfterARefusedClose() {
        Book b;
        b.add("Adams");
        b.add("Baker");
        auto p = b.page(0, DateFormat::MmDdYy);
        p->setText(FieldId::CompanyName, "Zeta");
        p->setText(FieldId::Date, "05/0");
        b.msg.expect(kValidatorMmDd, "Validator");
        // The date is checked before the record is taken out for saving, so a refusal leaves both
        // the order and the binding as they were.
        QVERIFY(!p->close());
        QCOMPARE(b.msg.shown().last().style, MsgStyle::Ok | MsgStyle::IconExclamation);
        // Nothing reached the book: the page still stands on Adams.
        QCOMPARE(b.companies(), (Names{"Adams", "Baker"}));
        QCOMPARE(p->boundRecord(), &b.list.at(0));

        p->setText(FieldId::Date, "12/31/1999");
        // The same record is now stored as Zeta and moves behind Baker. Baker, now at position 0,
        // must keep its own date, while 12/31/1999 is stored as 1999/12/31.
        QVERIFY(p->close());
        QCOMPARE(b.companies(), (Names{"Baker", "Zeta"}));
        QCOMPARE(b.list.at(0).text(FieldId::Date), QByteArray("1997/05/02"));
        QCOMPARE(b.list.at(1).text(FieldId::Date), QByteArray("1999/12/31"));
    }

    // Every way off the record, and every save, looks at the date first: a
    // half-typed date or one that does not fit the picture is refused with
    // its message and nothing reaches the book.
    void badDateSavesNothing_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QByteArray>("date");
        for (const char* a : {"first", "pageUp", "pageDown", "last", "newEntry", "close", "delete",
                              "copy", "envelope"})
            QTest::newRow(a) << QString::fromLatin1(a) << QByteArray("05/0");
        // Nine characters with the year in front: too short to be converted, and its slashes are
        // not where ##/##/#### has them.
        QTest::newRow("a stored date that does not fit")
            << QStringLiteral("pageDown") << QByteArray("1990/10/1");
    }
    void badDateSavesNothing() {
        QFETCH(QString, action);
        QFETCH(QByteArray, date);
        Book b;
        b.add("Adams");
        b.add("Baker");
        auto p = b.page(1, DateFormat::MmDdYy);
        p->setText(FieldId::CompanyName, "Zeta");
        p->setText(FieldId::Date, date);
        // One message is scripted for every action. For "delete" this means that the date is
        // refused before the delete question could come up.
        b.msg.expect(kValidatorMmDd, "Validator");
        // Maps the row's action name to the call, so that all actions go through the same checks
        // below. A new row needs an entry here.
        const std::map<QString, std::function<bool()>> actions{
            {"first", [&] { return p->first(); }},
            {"pageUp", [&] { return p->pageUp(); }},
            {"pageDown", [&] { return p->pageDown(); }},
            {"last", [&] { return p->last(); }},
            {"newEntry", [&] { return p->newEntry(); }},
            {"close", [&] { return p->close(); }},
            {"delete", [&] { return p->deleteRecord(); }},
            {"copy", [&] { return p->copyRecord(); }},
            {"envelope", [&] { return p->saveForEnvelope(); }},
        };
        // at() throws for a name that is not in the map, so a misspelled row cannot pass
        // unnoticed.
        QVERIFY(!actions.at(action)());
        QCOMPARE(b.msg.pending(), 0);
        QCOMPARE(b.msg.shown().size(), 1);
        QCOMPARE(b.companies(), (Names{"Adams", "Baker"}));
        QCOMPARE(b.list.at(1).text(FieldId::Date), QByteArray("1997/05/02"));
        QCOMPARE(p->position(), 1);
        // The addresses are compared: the page must still hold the very record at position 1, not
        // one with equal texts.
        QCOMPARE(p->boundRecord(), &b.list.at(1));
        QCOMPARE(p->text(FieldId::CompanyName), QByteArray("Zeta"));
        QVERIFY(!b.copied.isSet());
    }

    // The end of the session stores the page as typed and asks nothing, also
    // while a question of the page is still up; a page without a Company
    // Name leaves the book's record as it was.
    void sessionEnd_data() {
        QTest::addColumn<int>("start");
        QTest::addColumn<QByteArray>("company");
        QTest::addColumn<QByteArray>("date");
        // Empty means that the session ends with no message up. Otherwise this names the action
        // that raises one, and the session ends inside it.
        QTest::addColumn<QString>("during"); // the action whose message is up
        QTest::addColumn<Names>("book");
        QTest::addColumn<Names>("dates");
        const QByteArray kept = "1997/05/02";
        QTest::newRow("half-typed date, as typed")
            << 1 << QByteArray("Zeta") << QByteArray("05/0") << QString() << Names{"Adams", "Zeta"}
            << Names{kept, "05/0"};
        QTest::newRow("date message up after Table of")
            << 1 << QByteArray("Zeta") << QByteArray("05/0") << QStringLiteral("close")
            << Names{"Adams", "Zeta"} << Names{kept, "05/0"};
        // Without a name nothing from the page is stored, so the valid date typed beside it is
        // dropped as well and Baker keeps 1997/05/02.
        QTest::newRow("Company Name cleared")
            << 1 << QByteArray("") << QByteArray("12/31/1999") << QString()
            << Names{"Adams", "Baker"} << Names{kept, kept};
        // In an ordinary save that ends in this question Baker leaves the book. When the session
        // ends while it is up, Baker must be back with its old name and date.
        QTest::newRow("Company Name question up")
            << 1 << QByteArray("") << QByteArray("12/31/1999") << QStringLiteral("pageDown")
            << Names{"Adams", "Baker"} << Names{kept, kept};
        QTest::newRow("blank page without a Company Name")
            << 2 << QByteArray("") << QByteArray("12/31/1999") << QString()
            << Names{"Adams", "Baker"} << Names{kept, kept};
    }
    void sessionEnd() {
        QFETCH(int, start);
        QFETCH(QByteArray, company);
        QFETCH(QByteArray, date);
        QFETCH(QString, during);
        QFETCH(Names, book);
        QFETCH(Names, dates);
        Book b;
        b.add("Adams");
        b.add("Baker", "Paris");
        EndingMessages messages;
        auto p = b.page(start, DateFormat::MmDdYy, &messages);
        p->setText(FieldId::CompanyName, company);
        p->setText(FieldId::Date, date);
        if (during.isEmpty()) {
            p->storeForSessionEnd();
        } else {
            // The page is re-entered here: storeForSessionEnd runs while close or pageDown is
            // still waiting inside show().
            messages.onShow = [&] { p->storeForSessionEnd(); };
            // Only "close" is told apart; another name in the column would run pageDown. After the
            // dismissed message the action must report false and leave what was just stored alone.
            QVERIFY(!(during == "close" ? p->close() : p->pageDown()));
            QCOMPARE(messages.texts.size(), 1);
        }
        QCOMPARE(b.companies(), book);
        QCOMPARE(b.dates(), dates);
        if (book.contains("Baker"))
            QCOMPARE(b.list.at(1).text(FieldId::City), QByteArray("Paris"));
        // Nothing acts any more.
        messages.onShow = nullptr;
        // Once the session end has stored the page, further actions return false without a
        // message, and the count of texts stays as it was.
        QVERIFY(!p->pageDown());
        QVERIFY(!p->close());
        QCOMPARE(messages.texts.size(), during.isEmpty() ? 0 : 1);
        QCOMPARE(b.companies(), book);
    }

    void staysBoundAfterCopyRecord() {
        Book b;
        // Adams has no date, so the copy can show whether it was taken before or after the save
        // filled one in.
        b.add("Adams", {}, {});
        b.add("Baker");
        auto p = b.page(0);
        QVERIFY(!p->pasteEnabled());
        QVERIFY(!p->pasteRecord());
        p->setText(FieldId::CompanyName, "Zeta");
        // Copying saves first, which moves Zeta behind Baker. The position stays 0 although the
        // page's record now stands at 1, so from here on position and record differ.
        QVERIFY(p->copyRecord());
        QVERIFY(p->pasteEnabled());
        QCOMPARE(b.copied.texts()[FieldId::CompanyName], QByteArray("Zeta"));
        QCOMPARE(b.copied.texts()[FieldId::Date], kToday); // as saved
        QCOMPARE(b.companies(), (Names{"Baker", "Zeta"}));
        QCOMPARE(p->position(), 0);
        QCOMPARE(p->text(FieldId::CompanyName), QByteArray("Zeta"));

        p->setText(FieldId::Notes, "second save");
        // The second save must follow the record and not the position: the note belongs to Zeta at
        // index 1, and Baker at index 0 stays without one.
        QVERIFY(p->pageDown());
        QCOMPARE(b.companies(), (Names{"Baker", "Zeta"}));
        QCOMPARE(b.list.at(0).text(FieldId::Notes), QByteArray());
        QCOMPARE(b.list.at(1).text(FieldId::Notes), QByteArray("second save"));

        // A page that fails the save copies nothing.
        auto q = b.page(0);
        q->setText(FieldId::CompanyName, {});
        // The name is missing, but unlike the page-turning calls copyRecord asks nothing. It
        // returns false, and the earlier copy of Zeta stays in place.
        QVERIFY(!q->copyRecord());
        QCOMPARE(b.copied.texts()[FieldId::CompanyName], QByteArray("Zeta"));
        QVERIFY(b.msg.shown().isEmpty());
    }

    void pasteRecord() {
        Book b;
        b.add("Adams");
        CopiedRecord::Texts t;
        t[FieldId::CompanyName] = "Copied";
        // A copied record holds its date in stored form. The DD/MM/YY page therefore turns
        // 1998/03/05 into 05/03/1998 when pasting.
        t[FieldId::Date] = "1998/03/05";
        b.copied.set(t);
        auto p = b.page(0, DateFormat::DdMmYy);
        QVERIFY(p->pasteEnabled());
        b.msg.expect(kPasteQuestion, "CONFIRM", MsgResult::No);
        QVERIFY(!p->pasteRecord());
        QCOMPARE(p->text(FieldId::CompanyName), QByteArray("Adams"));
        b.msg.expect(kPasteQuestion, "CONFIRM", MsgResult::Yes);
        // Pasting fills only the fields of the page. Adams stays in the book until close() saves,
        // and that save replaces its texts and adds no second record.
        QVERIFY(p->pasteRecord());
        QCOMPARE(b.msg.shown().last().style, MsgStyle::YesNo | MsgStyle::IconInformation);
        QCOMPARE(p->text(FieldId::CompanyName), QByteArray("Copied"));
        QCOMPARE(p->text(FieldId::Date), QByteArray("05/03/1998"));
        QCOMPARE(b.companies(), Names{"Adams"}); // nothing stored yet
        QVERIFY(p->close());
        QCOMPARE(b.companies(), Names{"Copied"});
    }

    void typedValuesJoinPickListAndSelection() {
        Book b;
        b.lists.list(ListKind::City).insert("Paris");
        b.selections[0].insert("Paris");
        b.add("Adams", "Paris");
        auto p = b.page(0);
        QCOMPARE(p->dropDown(ListKind::City), (std::vector<QByteArray>{"Paris", "Unknown"}));
        // Differs from the entry "Paris" only in case and still counts as a new value.
        p->setText(FieldId::City, "paris");
        p->setText(FieldId::Type, "Supplier");
        QVERIFY(p->pageDown());
        // The pick list is sorted with capitals first, which puts "paris" after "Unknown". The
        // drop-down list of the open page ends in the same order by appending.
        QCOMPARE(b.lists.list(ListKind::City).items().texts(),
                 (std::vector<QByteArray>{"Paris", "Unknown", "paris"}));
        QVERIFY(b.selection(ListKind::City).contains("paris"));
        QVERIFY(b.lists.list(ListKind::Type).contains("Supplier"));
        QVERIFY(b.selection(ListKind::Type).contains("Supplier"));
        // Appended at the end of the open page's drop-down list, once.
        QCOMPARE(p->dropDown(ListKind::City),
                 (std::vector<QByteArray>{"Paris", "Unknown", "paris"}));
        // The one entry is the kUnknown that Book put there.
        QCOMPARE(b.lists.list(ListKind::State).count(), 1); // empty texts add nothing
    }

    // Dates are shown in the format in force and stored as YYYY/MM/DD.
    void dateForms_data() {
        QTest::addColumn<int>("format");
        QTest::addColumn<QByteArray>("shown");
        QTest::addColumn<QByteArray>("todayShown");
        QTest::newRow("YY/MM/DD") << int(DateFormat::YyMmDd) << QByteArray("1997/05/02")
                                  << QByteArray("2024/03/05");
        QTest::newRow("MM/DD/YY") << int(DateFormat::MmDdYy) << QByteArray("05/02/1997")
                                  << QByteArray("03/05/2024");
        QTest::newRow("DD/MM/YY") << int(DateFormat::DdMmYy) << QByteArray("02/05/1997")
                                  << QByteArray("05/03/2024");
        QTest::newRow("unknown format shows the stored form")
            << 7 << QByteArray("1997/05/02") << QByteArray("2024/03/05");
    }
    void dateForms() {
        QFETCH(int, format);
        QFETCH(QByteArray, shown);
        QFETCH(QByteArray, todayShown);
        Book b;
        b.add("Adams");
        b.add("Baker", {}, "1998/03/05");
        auto p = b.page(0, format);
        QCOMPARE(p->text(FieldId::Date), shown);
        // Saves Adams without an edit. The date makes the trip from stored to shown and back, and
        // must come out as it went in.
        QVERIFY(p->pageDown());
        QCOMPARE(b.list.at(0).text(FieldId::Date), QByteArray("1997/05/02"));

        p->setTodaysDate(); // Alt-C
        QCOMPARE(p->text(FieldId::Date), todayShown);
        // The page stood on Baker, so this save replaces 1998/03/05 by today's date in stored
        // form, whatever the format on the page.
        QVERIFY(p->first());
        QCOMPARE(b.list.at(1).text(FieldId::Date), kToday);

        // What the calendar sends is shown the same way.
        p->setStoredDate("1997/05/02");
        QCOMPARE(p->text(FieldId::Date), shown);
        QVERIFY(p->close());
        QCOMPARE(b.list.at(0).text(FieldId::Date), QByteArray("1997/05/02"));
    }

    void fullBook() {
        Book b;
        // Fills the list to its limit, so that one more record cannot be filed.
        for (int i = 0; i < RecordList::kMaxCount; ++i)
            b.add("R" + QByteArray::number(i));
        // An existing record still goes back after editing.
        auto edit = b.page(5);
        edit->setText(FieldId::Notes, "edited");
        // The edited record was already in the book, so saving it needs no extra room and raises
        // no message.
        QVERIFY(edit->pageDown());
        QCOMPARE(b.list.count(), RecordList::kMaxCount);

        // The position equal to the count is the blank page; a name typed there would become a new
        // record.
        auto p = b.page(RecordList::kMaxCount);
        p->setText(FieldId::CompanyName, "One too many");
        // The limit is written out as a number here, while the loop above uses kMaxCount. The two
        // have to agree.
        const QByteArray full =
            "The book is full: it holds 16380 records!\rDo you want to continue anyway?";
        b.msg.expect(full, "WARNING", MsgResult::No);
        QVERIFY(!p->close());
        QCOMPARE(p->text(FieldId::CompanyName), QByteArray("One too many"));
        b.msg.expect("The book is full: it holds 16380 records!", "WARNING");
        // Copying does not leave the page, so the message has no question to ask and the call just
        // fails.
        QVERIFY(!p->copyRecord());
        b.msg.expect(full, "WARNING", MsgResult::Yes);
        // Yes gives up the typed record: the page closes and the count stays at the limit.
        QVERIFY(p->close());
        QCOMPARE(b.list.count(), RecordList::kMaxCount);
        QCOMPARE(b.msg.pending(), 0);
    }

    void envelopeSave() {
        Book b;
        b.add("Adams");
        auto p = b.page(0);
        QVERIFY(p->saveForEnvelope());
        p->setText(FieldId::CompanyName, {});
        b.msg.expect("The record is empty!\rPrint envelope procedure aborted?", "WARNING");
        // The date is still filled in, yet a missing name is enough for the envelope to be
        // refused. There is a single OK button and no way to continue.
        QVERIFY(!p->saveForEnvelope());
        QCOMPARE(b.msg.shown().last().style, MsgStyle::Ok | MsgStyle::IconInformation);
    }

    void searchMarkIsTakenOnce() {
        Book b;
        b.add("Adams");
        // The selections and the clock are left empty, as this test makes no save that would need
        // them.
        DetailPageModel::Context ctx{b.list, b.seq, b.lists, {}, b.copied, b.msg, 0, {}};
        DetailPageModel p(std::move(ctx), 0, DetailPageModel::SearchMark{FieldId::Notes, "x"});
        QVERIFY(p.markTimerDue());
        // Taking the mark hands it out and clears it, so the timer is no longer due and a second
        // call returns nothing.
        const auto mark = p.takeSearchMark();
        QVERIFY(mark);
        QCOMPARE(mark->field, int(FieldId::Notes));
        QVERIFY(!p.markTimerDue());
        QVERIFY(!p.takeSearchMark());
        // Showing the position again must not bring the mark back.
        p.showPosition();
        QVERIFY(!p.markTimerDue());

        DetailPageModel::Context ctx2{b.list, b.seq, b.lists, {}, b.copied, b.msg, 0, {}};
        // A mark with field number 19 is not accepted: the timer is not due even before anything
        // is taken.
        DetailPageModel outside(std::move(ctx2), 0, DetailPageModel::SearchMark{19, "x"});
        QVERIFY(!outside.markTimerDue());
    }
};

QTEST_GUILESS_MAIN(TestDetailPage)
#include "tst_detailpage.moc"
