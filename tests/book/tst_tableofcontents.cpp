// The table of contents without widgets: button texts, headers, page numbers
// and paging buttons, the record menu, the options' effects and Load.

#include "BookFixture.h"
#include "book/BookDialog.h"
#include "book/TableOfContents.h"
#include "core/DateFormat.h"

#include <QFile>
#include <QTest>

using namespace vb;
using vb::test::BookFixture;
using Redisplay = TableOfContents::Redisplay;

namespace {

// The cell texts of one button, or an empty vector for a blank one. Calling front() on the result
// is therefore allowed only where the button is known to show a record.
std::vector<QByteArray> texts(const std::optional<SummaryCells>& cells) {
    std::vector<QByteArray> out;
    if (cells) {
        for (const SummaryCell& c : *cells)
            out.push_back(c.text);
    }
    return out;
}

// Adds one for each button that holds cells. A blank button has no cells at all, which differs
// from a record whose texts are empty.
int filledButtons(const TocScreen& s) {
    int n = 0;
    for (const auto& c : s.cells)
        n += c.has_value();
    return n;
}

const QByteArray kConfirm = "Are you sure that you want to Delete the item?";

} // namespace

// Drives the table of contents as the window would and reads the result from screen(). One screen
// shows 28 records on two numbered pages, and its buttons count from 160. Calls that may change
// the screen return how much has to be redrawn: None, Grid or Page. A right click remembers a
// record, and the delete that follows works on that one.
class TestTableOfContents : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Choice 0 shows the company, 1 the first name before the last, 2 the last name before the
    // first. Both name forms share one header.
    void firstColumn_data() {
        QTest::addColumn<int>("choice");
        QTest::addColumn<QByteArray>("first");
        QTest::addColumn<QByteArray>("last");
        QTest::addColumn<QByteArray>("shown");
        QTest::addColumn<QByteArray>("header");
        QTest::newRow("company") << 0 << QByteArray("Ann") << QByteArray("Lee")
                                 << QByteArray("Acme") << QByteArray("Company Name");
        QTest::newRow("first last") << 1 << QByteArray("Ann") << QByteArray("Lee")
                                    << QByteArray("Ann  Lee") << QByteArray("Person Name");
        QTest::newRow("last, first") << 2 << QByteArray("Ann") << QByteArray("Lee")
                                     << QByteArray("Lee, Ann") << QByteArray("Person Name");
        // The separator stays when one half of the name is empty, so the text ends in ", " here
        // and in two spaces in the next row.
        QTest::newRow("no first name") << 2 << QByteArray() << QByteArray("Lee")
                                       << QByteArray("Lee, ") << QByteArray("Person Name");
        QTest::newRow("no last name") << 1 << QByteArray("Ann") << QByteArray()
                                      << QByteArray("Ann  ") << QByteArray("Person Name");
    }
    void firstColumn() {
        QFETCH(int, choice);
        QFETCH(QByteArray, first);
        QFETCH(QByteArray, last);
        QFETCH(QByteArray, shown);
        QFETCH(QByteArray, header);
        BookFixture f;
        // constData() of an empty QByteArray still points to a terminated empty string, so the
        // rows without a name pass "" and not null.
        f.add({"Acme", first.constData(), last.constData()});
        f.state->options().setFirstColumn(int16_t(choice));
        TableOfContents toc(*f.state);
        toc.setUp();
        QCOMPARE(texts(toc.screen().cells[0]).front(), shown);
        QCOMPARE(toc.screen().headers[0], header);
        // Each column's title stands twice in the headers: 0 and 1 for the first column, 2 and 3
        // for the second, 4 and 5 for the third.
        QCOMPARE(toc.screen().headers[1], header);
    }

    // Second and third are field codes, counted from 0 in the order of the record's texts: 5 is
    // the city, 9 the first phone, 17 the date. Code 25 lies behind the last field and must give
    // an empty cell and an empty header.
    void columns_data() {
        QTest::addColumn<int>("second");
        QTest::addColumn<int>("third");
        QTest::addColumn<int>("dateFormat");
        QTest::addColumn<QByteArray>("secondText");
        QTest::addColumn<QByteArray>("thirdText");
        QTest::addColumn<QByteArray>("secondHeader");
        QTest::addColumn<QByteArray>("thirdHeader");
        QTest::newRow("names") << 1 << 2 << 0 << QByteArray("Ann") << QByteArray("Lee")
                               << QByteArray("First") << QByteArray("Last");
        QTest::newRow("city, stored date")
            << 5 << 17 << int(DateFormat::YyMmDd) << QByteArray("Paris") << QByteArray("1997/05/02")
            << QByteArray("City") << QByteArray("Date");
        // The record holds the date as 1997/05/02, year first. Only the cell is turned round for
        // the format in force, here to 05/02/1997.
        QTest::newRow("date month first")
            << 17 << 9 << int(DateFormat::MmDdYy) << QByteArray("05/02/1997")
            << QByteArray("555-0101") << QByteArray("Date") << QByteArray("Phone 1");
        QTest::newRow("date day first")
            << 17 << 13 << int(DateFormat::DdMmYy) << QByteArray("02/05/1997") << QByteArray()
            << QByteArray("Date") << QByteArray("Email");
        // A code the options list does not offer still shows its field.
        QTest::newRow("address") << 3 << 25 << 0 << QByteArray("1 Main St") << QByteArray()
                                 << QByteArray("Address 1") << QByteArray();
    }
    void columns() {
        QFETCH(int, second);
        QFETCH(int, third);
        QFETCH(int, dateFormat);
        QFETCH(QByteArray, secondText);
        QFETCH(QByteArray, thirdText);
        QFETCH(QByteArray, secondHeader);
        QFETCH(QByteArray, thirdHeader);
        BookFixture f;
        // The texts go in by field order, so their places must match the codes in the rows:
        // "Paris" is number 5, "555-0101" number 9 and the date number 17.
        f.add({"Acme", "Ann", "Lee", "1 Main St", "", "Paris", "", "", "", "555-0101", "", "", "",
               "", "", "", "", "1997/05/02"});
        ProgramOptions& o = f.state->options();
        o.setSecondColumn(int16_t(second));
        o.setThirdColumn(int16_t(third));
        // Columns and date format are set before setUp(), which fills the screen from the options.
        // A later change has to go through optionsAccepted, as in optionsChanges.
        o.setDateFormatInForce(int16_t(dateFormat));
        TableOfContents toc(*f.state);
        toc.setUp();
        const auto& cells = *toc.screen().cells[0];
        QCOMPARE(cells.size(), size_t(3));
        QCOMPARE(cells[1].text, secondText);
        QCOMPARE(cells[2].text, thirdText);
        QCOMPARE(toc.screen().headers[2], secondHeader);
        QCOMPARE(toc.screen().headers[3], secondHeader);
        QCOMPARE(toc.screen().headers[4], thirdHeader);
        QCOMPARE(toc.screen().headers[5], thirdHeader);
    }

    void cellLayout() {
        BookFixture f;
        // The name is longer than the 50 characters a cell keeps. The cut falls inside the word
        // "text", after "tex", with no regard for word ends.
        f.add({"A company name well beyond fifty characters of text, cut", "Ann", "Lee"});
        TableOfContents toc(*f.state);
        toc.setUp();
        const SummaryCells& c = *toc.screen().cells[0];
        QCOMPARE(c[0].text, QByteArray("A company name well beyond fifty characters of tex"));
        QCOMPARE(c[0].width, uint16_t(132));
        QCOMPARE(c[1].width, uint16_t(64));
        QCOMPARE(c[2].width, uint16_t(64));
        QVERIFY(c[0].leftAligned && c[1].leftAligned && c[2].leftAligned);
        // The first column in the button text colour, the others in the button's own.
        const uint32_t text = f.state->colors().color(ColorElement::TocButtonText).rgb();
        QCOMPARE(c[0].color, text);
        QCOMPARE(c[1].color, 0u);
        QCOMPARE(toc.screen().colors.buttonBack,
                 f.state->colors().color(ColorElement::TocButtonBackground).rgb());
    }

    // A screen starts at a multiple of 28 and carries two page numbers, so the one starting at
    // record 28 has pages 3 and 4. Each number is padded to four characters. An empty book still
    // shows pages 1 and 2.
    void paging_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<QByteArray>("steps"); // F first, L last, U PgUp, D PgDn
        QTest::addColumn<int>("first");
        QTest::addColumn<QByteArray>("pages");
        QTest::addColumn<bool>("pgUp");
        QTest::addColumn<bool>("pgDn");
        QTest::addColumn<int>("filled");
        QTest::newRow("empty book")
            << 0 << QByteArray() << 0 << QByteArray("   1   2") << false << false << 0;
        QTest::newRow("empty, PgDn")
            << 0 << QByteArray("D") << 0 << QByteArray("   1   2") << false << false << 0;
        QTest::newRow("28 records")
            << 28 << QByteArray("L") << 0 << QByteArray("   1   2") << false << false << 28;
        // Last goes to the screen of the last record, not of the count: (56 - 1) / 28 = 1, so it
        // starts at 28. Dividing 56 itself would give 2 and a blank screen.
        QTest::newRow("56, Last") << 56 << QByteArray("L") << 28 << QByteArray("   3   4") << true
                                  << false << 28;
        // One record more opens a third screen: (57 - 1) / 28 = 2, so it starts at 56 and fills a
        // single button.
        QTest::newRow("57, Last") << 57 << QByteArray("L") << 56 << QByteArray("   5   6") << true
                                  << false << 1;
        QTest::newRow("57, Last, PgUp")
            << 57 << QByteArray("LU") << 28 << QByteArray("   3   4") << true << true << 28;
        // Two steps reach 56. The third must stay there, as a further screen would start at 84,
        // beyond the book.
        QTest::newRow("57, PgDn on the last")
            << 57 << QByteArray("DDD") << 56 << QByteArray("   5   6") << true << false << 1;
        QTest::newRow("57, PgUp on the first")
            << 57 << QByteArray("U") << 0 << QByteArray("   1   2") << false << true << 28;
        QTest::newRow("57, Last, First")
            << 57 << QByteArray("LF") << 0 << QByteArray("   1   2") << false << true << 28;
    }
    void paging() {
        QFETCH(int, count);
        QFETCH(QByteArray, steps);
        QFETCH(int, first);
        QFETCH(QByteArray, pages);
        QFETCH(bool, pgUp);
        QFETCH(bool, pgDn);
        QFETCH(int, filled);
        BookFixture f;
        f.addNumbered(count);
        TableOfContents toc(*f.state);
        toc.setUp();
        for (char s : steps) {
            switch (s) {
            case 'F':
                toc.toFirst();
                break;
            case 'L':
                toc.toLast();
                break;
            case 'U':
                toc.pageUp();
                break;
            case 'D':
                toc.pageDown();
                break;
            }
        }
        const TocScreen& s = toc.screen();
        QCOMPARE(toc.first(), first);
        QCOMPARE(s.leftPageNumber + s.rightPageNumber, pages);
        QCOMPARE(s.pgUpEnabled, pgUp);
        QCOMPARE(s.pgDnEnabled, pgDn);
        QCOMPARE(filledButtons(s), filled);
        // An empty book has no cells, and front() of an empty vector is undefined.
        if (filled > 0)
            QCOMPARE(texts(s.cells[0]).front(), f.company(first));
    }

    // None tells the caller to leave the window as it is. The last PgUp does move and returns
    // Page, so the two results before it come from standing at an end of the book.
    void pagingThatCannotMoveRedrawsNothing() {
        BookFixture f;
        f.addNumbered(57);
        TableOfContents toc(*f.state);
        toc.setUp();
        QCOMPARE(toc.pageUp(), Redisplay::None);
        toc.toLast();
        QCOMPARE(toc.pageDown(), Redisplay::None);
        QCOMPARE(toc.pageUp(), Redisplay::Page);
    }

    void bookShrunkUnderTheScreenStartsOver() {
        BookFixture f;
        f.addNumbered(57);
        TableOfContents toc(*f.state);
        toc.setUp();
        toc.toLast();
        // Records removed elsewhere, as by the detail page, leave first > count.
        while (f.count() > 30)
            f.state->book().records().remove(f.count() - 1);
        // The screen still starts at 56 while only 30 records are left. showPage() goes back to
        // the first record, not to the last screen that exists; that one would start at 28 and
        // fill only 2 buttons.
        toc.showPage();
        QCOMPARE(toc.first(), 0);
        QCOMPARE(filledButtons(toc.screen()), 28);
    }

    // The position is the screen's first record plus the button number less 160, so 163 gives 3.
    // Button 187, the last of the 28, would give 27; with 10 records it is blank and gives 10, the
    // position of a new entry.
    void clickPositions_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("position");
        QTest::newRow("record") << 10 << 163 << 3;
        QTest::newRow("blank opens the new entry") << 10 << 187 << 10;
        QTest::newRow("empty book") << 0 << 160 << 0;
    }
    void clickPositions() {
        QFETCH(int, count);
        QFETCH(int, button);
        QFETCH(int, position);
        BookFixture f;
        f.addNumbered(count);
        TableOfContents toc(*f.state);
        toc.setUp();
        QCOMPARE(toc.clickPosition(button), position);
        QCOMPARE(toc.newEntryPosition(), count);
    }

    void quickRecordView() {
        BookFixture f;
        f.add({"Acme", "", "Lee", "1 Main St", "", "Paris", "", "", "", "", "", "", "", "", "", "",
               "Gold", "1997/05/02", "notes"});
        TableOfContents toc(*f.state);
        toc.setUp();
        // With one record only button 160 is filled. The blank button has to be refused here,
        // since a menu on it would have no record to work on.
        QVERIFY(!toc.rightClick(161)); // a blank button: no menu
        const auto lines = toc.rightClick(160);
        QVERIFY(lines);
        // The view holds fields 0 to 16; the date and the notes, 17 and 18, are left out. An empty
        // field becomes a single space, so each line keeps its place and can be found by its field
        // code.
        QCOMPARE(lines->size(), size_t(17));
        QCOMPARE(lines->at(0), QByteArray("Acme"));
        QCOMPARE(lines->at(1), QByteArray(" "));
        QCOMPARE(lines->at(5), QByteArray("Paris"));
        QCOMPARE(lines->at(16), QByteArray("Gold"));
        // The right click stores position, button and texts, and the menu's commands work from
        // these instead of asking for the record again.
        QCOMPARE(toc.rememberedPosition(), 0);
        QCOMPARE(toc.rememberedButton(), 160);
        QCOMPARE(toc.rememberedText(FieldId::Address1), QByteArray("1 Main St"));
    }

    // The numbered companies count from 000, so each name tells the position the record had before
    // the delete. Button 160 on the last screen of 57 or 58 records is "Company 056".
    void deleteRecord_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<QByteArray>("steps");
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("countAfter");
        QTest::addColumn<int>("firstAfter");
        QTest::addColumn<QByteArray>("gone");
        QTest::addColumn<QByteArray>("pagesAfter");
        QTest::newRow("No keeps it") << 3 << QByteArray() << 161 << int(MsgResult::No) << 3 << 0
                                     << QByteArray() << QByteArray("   1   2");
        QTest::newRow("Yes") << 3 << QByteArray() << 161 << int(MsgResult::Yes) << 2 << 0
                             << QByteArray("Company 001") << QByteArray("   1   2");
        // The delete leaves 56 records, and a screen starting at 56 would be blank. It must step
        // back to 28, pages 3 and 4.
        QTest::newRow("only record of the last screen")
            << 57 << QByteArray("L") << 160 << int(MsgResult::Yes) << 56 << 28
            << QByteArray("Company 056") << QByteArray("   3   4");
        // Here the screen held two records. One is left at position 56, so the screen stays where
        // it is.
        QTest::newRow("first of a fuller last screen")
            << 58 << QByteArray("L") << 160 << int(MsgResult::Yes) << 57 << 56
            << QByteArray("Company 056") << QByteArray("   5   6");
        // The book becomes empty and there is no earlier screen to go back to, so the start must
        // stay at 0 and not become negative.
        QTest::newRow("the book's only record")
            << 1 << QByteArray() << 160 << int(MsgResult::Yes) << 0 << 0
            << QByteArray("Company 000") << QByteArray("   1   2");
    }
    void deleteRecord() {
        QFETCH(int, count);
        QFETCH(QByteArray, steps);
        QFETCH(int, button);
        QFETCH(int, answer);
        QFETCH(int, countAfter);
        QFETCH(int, firstAfter);
        QFETCH(QByteArray, gone);
        QFETCH(QByteArray, pagesAfter);
        BookFixture f;
        f.addNumbered(count);
        TableOfContents toc(*f.state);
        toc.setUp();
        if (steps == "L")
            toc.toLast();
        // Taken before the delete, to show below that the delete does not touch the button's
        // state.
        const bool pgUpBefore = toc.screen().pgUpEnabled;
        // Has to come first: deleteRemembered() takes no argument and works on the record this
        // click stored.
        QVERIFY(toc.rightClick(button));
        f.messages.expect(kConfirm, "CONFIRM", answer);
        const Redisplay r = toc.deleteRemembered();
        QCOMPARE(f.messages.pending(), 0);
        QCOMPARE(f.messages.shown().last().style, MsgStyle::IconQuestion | MsgStyle::YesNo);
        // After Yes the caller gets Grid and not Page, because only the record buttons and the
        // page numbers were renewed. After No nothing has changed.
        QCOMPARE(r, answer == MsgResult::Yes ? Redisplay::Grid : Redisplay::None);
        QCOMPARE(f.count(), countAfter);
        QCOMPARE(toc.first(), firstAfter);
        for (int i = 0; i < f.count(); ++i)
            QVERIFY(f.company(i) != gone);
        // The grid is refilled and numbered; the paging buttons wait for the
        // next redisplay.
        QCOMPARE(toc.screen().pgUpEnabled, pgUpBefore);
        QCOMPARE(toc.screen().leftPageNumber + toc.screen().rightPageNumber, pagesAfter);
        // Without a record on the screen there is no first cell to compare, as after deleting the
        // book's only record.
        if (countAfter > firstAfter)
            QCOMPARE(texts(toc.screen().cells[0]).front(), f.company(firstAfter));
    }

    void sortRecordsBy() {
        BookFixture f;
        f.add({"Alpha", "", "", "", "", "Zurich"});
        f.add({"Beta", "", "", "", "", "Berlin"});
        f.add({"Gamma", "", "", "", "", "Madrid"});
        TableOfContents toc(*f.state);
        toc.setUp();
        toc.toLast();
        // Sorting reorders the records of the book itself, not just the view: Berlin, Madrid,
        // Zurich puts Beta first and Alpha last. The key is also stored in the options, so it
        // stays in force afterwards.
        QCOMPARE(toc.sortBy(FieldId::City), Redisplay::Page);
        QCOMPARE(f.state->options().sortKey(), int16_t(FieldId::City));
        QCOMPARE(toc.first(), 0);
        QCOMPARE(f.company(0), QByteArray("Beta"));
        QCOMPARE(f.company(2), QByteArray("Alpha"));
        QCOMPARE(texts(toc.screen().cells[0]).front(), QByteArray("Beta"));
        toc.sortBy(FieldId::CompanyName);
        QCOMPARE(f.company(0), QByteArray("Alpha"));
    }

    void optionsChanges() {
        BookFixture f;
        f.add({"Beta", "Bo", "", "", "", "Athens"});
        f.add({"Alpha", "Al", "", "", "", "Oslo"});
        TableOfContents toc(*f.state);
        toc.setUp();
        ProgramOptions& o = f.state->options();

        // OK without a change redraws nothing.
        QCOMPARE(toc.optionsAccepted({}), Redisplay::None);

        // The new values are written to the options first, and the change flags are handed over
        // afterwards. optionsAccepted() learns from the flags what to renew and takes the values
        // from the options.
        o.setFirstColumn(1);
        o.setThirdColumn(FieldId::City);
        o.setSortKey(FieldId::City);
        OptionsDialogState::Changes c;
        c.firstColumn = true;
        c.otherColumns = true;
        c.sortKey = true;
        // Three changes at once give one redisplay. Sorting must be done before the cells are
        // filled, or the first button would show the wrong record.
        QCOMPARE(toc.optionsAccepted(c), Redisplay::Page);
        QCOMPARE(toc.screen().headers[0], QByteArray("Person Name"));
        QCOMPARE(toc.screen().headers[4], QByteArray("City"));
        QCOMPARE(f.company(0), QByteArray("Beta")); // Athens before Oslo
        // "Bo  " is the first name and the two-space separator, with an empty last name behind it.
        QCOMPARE(texts(toc.screen().cells[0]), (std::vector<QByteArray>{"Bo  ", "Bo", "Athens"}));

        // A new date format alone also starts over from the first record.
        f.addNumbered(40);
        // With 42 records the last screen starts at 28, so a start of 0 afterwards shows that the
        // date format alone moved it.
        toc.toLast();
        OptionsDialogState::Changes date;
        date.dateFormat = true;
        QCOMPARE(toc.optionsAccepted(date), Redisplay::Page);
        QCOMPARE(toc.first(), 0);
    }

    // Title and file name are joined by " - " and cut at 128 characters in all. The program's name
    // and the separator take 17, so 111 characters of the long path remain. The end of the path is
    // lost, not its beginning.
    void title_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("title");
        QTest::newRow("case kept") << QStringLiteral("/home/ann/Books/Data.dat")
                                   << QStringLiteral("Vellumark Book - /home/ann/Books/Data.dat");
        const QString longName = QStringLiteral("/") + QString(200, QLatin1Char('x'));
        QTest::newRow("cut at 128")
            << longName << (QStringLiteral("Vellumark Book - ") + longName).left(128);
    }
    void title() {
        QFETCH(QString, file);
        QFETCH(QString, title);
        QCOMPARE(TableOfContents::title(QStringLiteral("Vellumark Book"), file), title);
        QVERIFY(TableOfContents::title(QStringLiteral("Vellumark Book"), file).size() <= 128);
    }

    void loadNewName() {
        BookFixture f;
        f.add({"Kept", "", "", "", "", "Lyon"});
        TableOfContents toc(*f.state);
        toc.setUp();
        const QString other = f.path("Other.dat");
        // A name without a file is not an error that stops the load: the warning is shown, and the
        // empty book is kept under that name.
        f.messages.expect(vb::test::cannotOpenMessage(), "WARNING");
        QCOMPARE(toc.loadBook(other), Redisplay::Page);
        QCOMPARE(f.messages.pending(), 0);
        // The old book was written first; the new one is empty under its name.
        QVERIFY(QFile::exists(f.path("DATA.dat")));
        QCOMPARE(f.count(), 0);
        QCOMPARE(f.state->book().fileName(), other);
        // The title is made from the open book's file name, so it has to follow the load.
        QCOMPARE(toc.title(QStringLiteral("Vellumark Book")),
                 QStringLiteral("Vellumark Book - ") + other);
        QCOMPARE(filledButtons(toc.screen()), 0);

        // Back to the first book: its values complete the pick lists again.
        f.state->pickLists().list(ListKind::City).remove("Lyon");
        toc.loadBook(f.path("DATA.dat"));
        QCOMPARE(f.company(0), QByteArray("Kept"));
        QVERIFY(f.state->pickLists().list(ListKind::City).contains("Lyon"));
        // The filter hides records whose value is not in its selection. A value that loading adds
        // to the pick list must therefore be selected as well, or a later filter would hide its
        // records.
        QVERIFY(f.state->filters().selection(ListKind::City).contains("Lyon"));
    }

    void loadKeepsABookThatCouldNotBeSaved() {
        BookFixture f;
        f.add({"Precious"});
        TableOfContents toc(*f.state);
        toc.setUp();
        // The book's directory is gone, so it cannot be written.
        const QString lost = f.path("gone/DATA.dat");
        f.state->book().close();
        f.messages.expect(vb::test::cannotOpenMessage(), "WARNING");
        // Opening fails with a warning but leaves an empty book under this name. The record added
        // next exists only in memory, which makes the failing save below a real loss if the load
        // went on.
        f.state->book().open(lost);
        f.add({"Precious"});
        f.messages.expect("Error Saving data to a file!", "ERROR");
        // The save comes before the other book is opened, and its failure ends the load. None, the
        // old file name and the count of 1 show that the open book was left as it was.
        QCOMPARE(toc.loadBook(f.path("Other.dat")), Redisplay::None);
        QCOMPARE(f.messages.pending(), 0);
        QCOMPARE(f.state->book().fileName(), lost);
        QCOMPARE(f.count(), 1);
    }

    void heldRecordsReturnBeforeLoad() {
        BookFixture f;
        f.add({"Shown"});
        f.add({"Hidden", "", "", "", "", "", "", "", "", "", "", "", "", "", "Gone"});
        f.state->filters().removeValue(ListKind::Type, "Gone");
        TableOfContents toc(*f.state);
        toc.setUp();
        // Changing the filter hides nothing yet; records are held back only by applyFilter(). So
        // there is nothing to restore, and the result is false.
        QVERIFY(!toc.restoreHiddenBeforeLoad());
        f.state->applyFilter();
        QCOMPARE(f.count(), 1);
        // True says that records came back. The screen is refilled by the same call, since both
        // buttons are filled without a showPage() in between.
        QVERIFY(toc.restoreHiddenBeforeLoad());
        QCOMPARE(f.count(), 2);
        QCOMPARE(filledButtons(toc.screen()), 2);
        QVERIFY(!f.state->hidden().exists());
    }
};

// No widgets are made, so a QCoreApplication is enough and the tests need no display.
QTEST_GUILESS_MAIN(TestTableOfContents)
#include "tst_tableofcontents.moc"
