// The table of contents page and the book's frame on screen: every control
// of the template under its id, right-click help of the tool buttons and the
// background, paging by buttons and accelerators, the record menu, the
// colours, and the one way out that saves.

#include "BookFixture.h"
#include "RecordingHelp.h"
#include "book/BookDialog.h"
#include "book/RecordMenu.h"
#include "book/widgets/BookWindow.h"
#include "book/widgets/SummaryButton.h"
#include "book/widgets/TocPage.h"
#include "controls/Artwork.h"
#include "controls/ControlId.h"
#include "controls/HelpButton.h"
#include "controls/HelpPopup.h"
#include "controls/ShadedPanel.h"
#include "controls/SpineControl.h"
#include "record/HelpTexts.h"
#include "record/widgets/HelpDialogs.h"
#include "tests/e2e/ExpectedFiles.h"

#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace vb;
using vb::test::BookFixture;
using vb::test::RecordingHelp;

namespace {

// The label must exist, as the pointer is used unchecked. The text comes back with its leading
// spaces, which the page numbers below rely on.
QString labelText(TocPage& page, int id) {
    return page.label(id)->text();
}

// Draws the widget with its children into an image and reads one point, given in the widget's own
// coordinates. The alpha byte is cut off so that the result compares with plain 0xRRGGBB values.
QRgb pixel(QWidget* w, QPoint p) {
    return w->grab().toImage().pixel(p) & 0xFFFFFF;
}

} // namespace

// The earlier tests use a page alone over a fixture's book. The last three build the whole window
// over a temporary folder, because they are about its title, its keys and what is written at the
// end. A page must have had setUpWindow before its controls are used.
class TestUiTocPage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyControlUnderItsId() {
        BookFixture f;
        RecordingHelp help;
        TocPage page(*f.state, help);
        page.setUpWindow();
        for (const DialogControl& c : BookDialog::controls()) {
            // Controls without an id cannot be looked up, so they are passed over.
            if (c.id == BookDialog::kNoId)
                continue;
            QWidget* w = page.control(c.id);
            QVERIFY2(w, qPrintable(QStringLiteral("control %1").arg(c.id)));
            // The spine's place follows from the two pages beside it, and is checked on its own
            // below.
            if (c.id != BookDialog::kSpine)
                QCOMPARE(w->geometry(),
                         QRect(c.rect.left, c.rect.top, c.rect.width(), c.rect.height()));
        }
        // Ids 160 to 187 make 28 buttons in a row. This is the screen size behind the positions 28
        // and 56 in the tests below.
        QCOMPARE(page.summaryButtons().size(), size_t(28));
        QCOMPARE(page.summaryButtons().front()->id(), 160);
        QCOMPARE(page.summaryButtons().back()->id(), 187);
        // The spine fills the gap between the pages.
        const QRect left = page.control(BookDialog::kLeftPage)->geometry();
        const QRect right = page.control(BookDialog::kRightPage)->geometry();
        const QRect spine = page.spine()->geometry();
        // QRect::right() is the last column inside the rectangle, one less than left plus width.
        // Hence the 1 added on both sides for edges that touch without a gap.
        QCOMPARE(spine.left(), left.right() + 1);
        QCOMPARE(spine.right() + 1, right.left());
        QCOMPARE(spine.height(), Artwork::kSpineHeight);
        QCOMPARE(spine.width(), Artwork::kSpineWidth);
        QCOMPARE(page.toolButton(BookDialog::kExit)->text(), QStringLiteral("E&xit"));
        QCOMPARE(page.toolButton(BookDialog::kPgDn)->text(), QStringLiteral("Pg&Dn"));
    }

    void rightClickHelp_data() {
        QTest::addColumn<int>("id");
        // The rows come from the dialog's own list, so a tool button added there is tested as
        // well.
        for (int id : BookDialog::toolButtonIds())
            QTest::addRow("%d", id) << id;
    }
    void rightClickHelp() {
        QFETCH(int, id);
        BookFixture f;
        // 57 records fill two screens of 28 and put one record on a third, which makes the second
        // screen one with neighbours on both sides.
        f.addNumbered(57);
        RecordingHelp help;
        TocPage page(*f.state, help);
        page.setUpWindow();
        // On the middle screen, where the paging buttons are enabled too.
        page.command(BookDialog::kPgDn);
        HelpButton* b = page.toolButton(id);
        QVERIFY(b->isEnabled());
        QVERIFY(b);
        QTest::mouseClick(b, Qt::RightButton, {}, QPoint(10, 10));
        QCOMPARE(help.ids, std::vector<int>{id});
        // The page has no parent here, so its window() is the page itself.
        QCOMPARE(help.owners.front(), page.window());
        // Each has a face of its own for every state.
        QVERIFY(!QPixmap(QStringLiteral(":/bitmaps/%1.png").arg(1000 + id)).isNull());
        QVERIFY(!QPixmap(QStringLiteral(":/bitmaps/%1.png").arg(3000 + id)).isNull());
        QVERIFY(!QPixmap(QStringLiteral(":/bitmaps/%1.png").arg(5000 + id)).isNull());
    }

    // Whatever lies under the pointer, a label or a panel, a right click there must end as exactly
    // one request for the background's help.
    void rightClickOnTheBackground_data() {
        QTest::addColumn<QPoint>("at");
        QTest::newRow("window background") << QPoint(4, 4);
        QTest::newRow("page panel") << QPoint(95, 380);
        QTest::newRow("heading label") << QPoint(150, 20);
        QTest::newRow("tool bar panel") << QPoint(12, 455);
    }
    void rightClickOnTheBackground() {
        QFETCH(QPoint, at);
        BookFixture f;
        RecordingHelp help;
        TocPage page(*f.state, help);
        page.setUpWindow();
        // childAt gives null where no control lies, and then the page itself is clicked. The point
        // is converted because mouseClick wants it in the target's coordinates.
        QWidget* target = page.childAt(at) ? page.childAt(at) : &page;
        QTest::mouseClick(target, Qt::RightButton, {}, target->mapFrom(&page, at));
        QCOMPARE(help.ids, std::vector<int>{BookDialog::kBackgroundHelp});
    }

    void rightClickOnADisabledButtonIsTheBackgrounds() {
        BookFixture f;
        RecordingHelp help;
        TocPage page(*f.state, help);
        page.setUpWindow();
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        HelpButton* pgUp = page.toolButton(BookDialog::kPgUp);
        // The book is empty, so there is no earlier screen and the button is greyed.
        QVERIFY(!pgUp->isEnabled());
        // As the window system delivers it: a disabled button passes the click on.
        QTest::mouseClick(page.windowHandle(), Qt::RightButton, {}, pgUp->geometry().center());
        QCOMPARE(help.ids, std::vector<int>{BookDialog::kBackgroundHelp});
    }

    void pagingButtons() {
        BookFixture f;
        f.addNumbered(57);
        RecordingHelp help;
        TocPage page(*f.state, help);
        page.setUpWindow();
        // Each screen is two book pages, so screen n, counted from 0, carries the numbers 2n+1 and
        // 2n+2, padded to four characters.
        QCOMPARE(labelText(page, BookDialog::kLeftPageNumber), QStringLiteral("   1"));
        QCOMPARE(labelText(page, BookDialog::kRightPageNumber), QStringLiteral("   2"));
        QVERIFY(!page.toolButton(BookDialog::kPgUp)->isEnabled());
        QVERIFY(page.toolButton(BookDialog::kPgDn)->isEnabled());
        QTest::mouseClick(page.toolButton(BookDialog::kLast), Qt::LeftButton);
        // The last screen starts at a multiple of 28, here 56, and not at the position that would
        // fill it. That is why it holds a single record and the second button has no cells.
        QCOMPARE(page.contents().first(), 56);
        QCOMPARE(labelText(page, BookDialog::kLeftPageNumber), QStringLiteral("   5"));
        QVERIFY(page.toolButton(BookDialog::kPgUp)->isEnabled());
        QVERIFY(!page.toolButton(BookDialog::kPgDn)->isEnabled());
        QCOMPARE(page.summaryButtons()[0]->windowText(), QByteArray("Company 056"));
        QVERIFY(!page.summaryButtons()[1]->cells());
        QTest::mouseClick(page.toolButton(BookDialog::kPgUp), Qt::LeftButton);
        QCOMPARE(labelText(page, BookDialog::kLeftPageNumber), QStringLiteral("   3"));
        QCOMPARE(labelText(page, BookDialog::kRightPageNumber), QStringLiteral("   4"));
        // The middle screen starts at 28, so its last button shows position 28 + 27 = 55.
        QCOMPARE(page.summaryButtons()[27]->windowText(), QByteArray("Company 055"));
        QTest::mouseClick(page.toolButton(BookDialog::kFirst), Qt::LeftButton);
        QCOMPARE(page.contents().first(), 0);
    }

    void detailPageRuns_data() {
        QTest::addColumn<bool>("searchHit");
        QTest::newRow("summary button") << false;
        QTest::newRow("search hit") << true;
    }
    // The detail page is replaced by a hook that looks at the page's state while it runs and
    // changes the book. Afterwards the page must be back and show the changed book.
    void detailPageRuns() {
        QFETCH(bool, searchHit);
        BookFixture f;
        f.addNumbered(60);
        RecordingHelp help;
        TocPage page(*f.state, help);
        page.setUpWindow();
        page.show();
        // A value that no position can have, so a hook that never ran is noticed.
        int opened = -1;
        std::optional<DetailPageModel::SearchMark> got;
        page.hooks().openDetail = [&](int position, const auto& mark) {
            opened = position;
            got = mark;
            // Hidden and disabled while the detail page runs.
            QVERIFY(!page.isVisible() && !page.isEnabled() && page.isDetailOpen());
            // The records behind it move up by one. Buttons that were not filled again would still
            // show the old company, and the last comparison would fail.
            f.state->book().records().remove(0); // the detail page deleted a record
        };
        if (searchHit) {
            page.runSearchHit(45, {FieldId::Notes, "needle"});
            QCOMPARE(opened, 45);
            QVERIFY(got);
            QCOMPARE(got->text, QByteArray("needle"));
            // The page turns to the screen that holds the hit: 45 lies between 28 and 55, so the
            // screen starts at 28.
            QCOMPARE(page.contents().first(), 28);
        } else {
            QTest::mouseClick(page.summaryButtons()[5], Qt::LeftButton);
            // The button's click is posted, so the hook runs only once events are processed, which
            // the retrying comparison does. The search hit above is a direct call and needs no
            // waiting.
            QTRY_COMPARE(opened, 5);
            QVERIFY(!got);
            QCOMPARE(page.contents().first(), 0);
        }
        // Back on the table of contents, refilled from first.
        QVERIFY(page.isVisible() && page.isEnabled() && !page.isDetailOpen());
        QCOMPARE(page.summaryButtons()[0]->windowText(), f.company(page.contents().first()));
    }

    // Walks one button through its states. A change of the focus or of the pressed state must show
    // in the face number at once.
    void toolButtonFaces() {
        BookFixture f;
        RecordingHelp help;
        TocPage page(*f.state, help);
        page.setUpWindow();
        page.show();
        page.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&page));
        HelpButton* exit = page.toolButton(BookDialog::kExit);
        QCOMPARE(exit->faceNumber(), 1116);
        exit->setFocus();
        QCOMPARE(exit->faceNumber(), 5116);
        QVERIFY(exit->isDefault()); // the default button's border while focused
        exit->setDown(true);
        // The button still has the focus here: pressed takes precedence over focused.
        QCOMPARE(exit->faceNumber(), 3116);
        exit->setDown(false);
        // Another button has to take the focus for this one to lose it, and with it the default
        // border.
        page.toolButton(BookDialog::kLoad)->setFocus();
        QCOMPARE(exit->faceNumber(), 1116);
        QVERIFY(!exit->isDefault());
    }

    // An Alt letter presses its button at once, not after a press animation.
    void altLetterActsAtOnce() {
        QWidget window;
        auto* exit = new HelpButton(BookDialog::kExit, QStringLiteral("E&xit"), &window);
        exit->setGeometry(0, 0, 72, 50);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QSignalSpy clicked(exit, &QPushButton::clicked);
        QTest::keyClick(&window, Qt::Key_X, Qt::AltModifier);
        // Counted right after the key, with no turn of the event loop between. Qt's usual animated
        // click for a shortcut would not have fired yet.
        QCOMPARE(clicked.count(), 1);
        QVERIFY(!exit->isDown());
    }

    // A greyed button is drawn on its own face: the window's colour behind
    // it does not show through.
    void disabledButtonOnABlueWindow() {
        QWidget window;
        QPalette pal = window.palette();
        pal.setColor(QPalette::Window, Qt::blue);
        window.setPalette(pal);
        window.setAutoFillBackground(true);
        window.resize(100, 70);
        auto* pgUp = new HelpButton(BookDialog::kPgUp, QStringLiteral("Pg&Up"), &window);
        pgUp->setGeometry(10, 10, 72, 50);
        pgUp->setEnabled(false);
        // Grabbed from the window, cut to the button's rectangle, so that the blue is painted
        // first and the button over it.
        const QImage img = window.grab(pgUp->geometry()).toImage();
        int bluish = 0;
        for (int y = 0; y < img.height(); ++y) {
            for (int x = 0; x < img.width(); ++x) {
                const QRgb c = img.pixel(x, y);
                // Counts a pixel when its blue exceeds its red by more than 40. Pure blue has 255
                // against 0 and counts, while white and the greys have equal parts and do not.
                bluish += qBlue(c) > qRed(c) + 40 ? 1 : 0;
            }
        }
        QCOMPARE(bluish, 0);
    }

    // Goes through the menu in the order of use: it opens over a button, and its commands then act
    // on the record it was opened for.
    void recordMenu() {
        BookFixture f;
        f.add({"Acme & Sons", "Ann"});
        f.add({"Beta"});
        RecordingHelp help;
        TocPage page(*f.state, help);
        page.setUpWindow();
        // A blank button has no menu.
        page.showRecordMenu(175, QPoint(10, 10));
        QVERIFY(!page.recordMenu()->isVisible());
        page.showRecordMenu(160, QPoint(10, 10));
        QVERIFY(page.recordMenu()->isVisible());
        const auto quick = page.quickViewMenu()->actions();
        QCOMPARE(quick.size(), 17);
        // The ampersand is doubled, because a menu would take a single one as the mark of a
        // shortcut letter and not show it.
        QCOMPARE(quick[0]->text(), QStringLiteral("Acme && Sons"));
        // A field for which the record has no text still gets its entry, as a single space.
        QCOMPARE(quick[2]->text(), QStringLiteral(" "));
        // Hiding the menu does not forget its record: the commands below still go to button 160.
        page.recordMenu()->hide();
        QStringList items;
        for (QAction* a : page.recordMenu()->actions())
            items << a->text();
        // In a menu text, Qt shows what follows the tab as the shortcut in a column of its own.
        QCOMPARE(items,
                 (QStringList{"Call Phone 1", "Call Phone 2", "Call Cellular", "Print Envelope",
                              "Delete Record", "Help", "Quick Record View", "Sort Records By",
                              QStringLiteral("Find Duplicates\u2026\tCtrl+D")}));

        page.menuCommand(RecordMenu::kHelp);
        QCOMPARE(help.ids, std::vector<int>{160});

        // The question has to be announced before the command that asks it. The answer Yes lets
        // the deletion go ahead.
        f.messages.expect("Are you sure that you want to Delete the item?", "CONFIRM",
                          MsgResult::Yes);
        page.menuCommand(RecordMenu::kDelete);
        QCOMPARE(f.count(), 1);
        // Beta has moved up into the place of the deleted record, and the button it had is blank
        // again.
        QCOMPARE(page.summaryButtons()[0]->windowText(), QByteArray("Beta"));
        QVERIFY(!page.summaryButtons()[1]->cells());
    }

    void deletingTheOnlyRecordOfTheLastScreenTurnsBack() {
        BookFixture f;
        f.addNumbered(57);
        RecordingHelp help;
        TocPage page(*f.state, help);
        page.setUpWindow();
        page.command(BookDialog::kLast);
        // On the last screen button 160 stands for position 56, the 57th record and the only one
        // there.
        page.showRecordMenu(160, QPoint(10, 10));
        page.recordMenu()->hide();
        f.messages.expect("Are you sure that you want to Delete the item?", "CONFIRM",
                          MsgResult::Yes);
        page.menuCommand(RecordMenu::kDelete);
        // The 56 records left fill two screens exactly. Position 56 no longer exists, so the page
        // goes back to the screen that starts at 28.
        QCOMPARE(page.summaryButtons()[0]->windowText(), QByteArray("Company 028"));
        QCOMPARE(labelText(page, BookDialog::kLeftPageNumber), QStringLiteral("   3"));
        QCOMPARE(labelText(page, BookDialog::kRightPageNumber), QStringLiteral("   4"));
    }

    void coloursOfThePage() {
        BookFixture f;
        f.add({"Acme"});
        // The scheme is changed before setUpWindow, so these colours are there from the first
        // painting.
        f.state->colors().setIndex(ColorElement::TocPages, 3);             // yellow
        f.state->colors().setIndex(ColorElement::TocToolBar, 4);           // green
        f.state->colors().setIndex(ColorElement::TocWindowBackground, 14); // grey
        f.state->colors().setIndex(ColorElement::TocLabelsBackground, 2);  // cyan
        RecordingHelp help;
        TocPage page(*f.state, help);
        page.setUpWindow();
        QCOMPARE(pixel(&page, QPoint(3, 3)), QRgb(0x808080));
        // The same points as in the right click test: (95, 380) is on a page panel and (12, 455)
        // on the tool bar.
        QCOMPARE(pixel(&page, QPoint(95, 380)), QRgb(0xFFFF00));
        QCOMPARE(pixel(&page, QPoint(12, 455)), QRgb(0x00FF00));
        // A point in the label's corner, away from its digits, so that the background is read.
        QCOMPARE(pixel(page.label(BookDialog::kLeftPageNumber), QPoint(1, 1)), QRgb(0x00FFFF));
        const SummaryButton* b = page.summaryButtons().front();
        // The buttons' colours were not set above. They keep their own and do not follow the page
        // behind them.
        QCOMPARE(b->backColor(), 0x008080u);
        QCOMPARE(b->textColor(), 0x000000u);
    }

    // Options, Colors and About belong to other parts of the program: the
    // page opens them through its hooks, over itself, and shows what their
    // OK changed. A button whose hook is empty does nothing.
    void dialogsOfOtherPartsThroughHooks() {
        BookFixture f;
        f.add({"Acme", "John", "", "", "", "Boston"});
        RecordingHelp help;
        TocPage page(*f.state, help);
        page.setUpWindow();
        // No hook is set yet, so these three commands must pass without any effect.
        for (int id : {BookDialog::kOptions, BookDialog::kColors, BookDialog::kAbout})
            page.command(id);
        QCOMPARE(labelText(page, BookDialog::kSecondHeaderLeft), QStringLiteral("First"));

        QList<QWidget*> owners;
        page.hooks().options = [&](QWidget* owner) {
            owners << owner;
            f.state->options().setSecondColumn(FieldId::City);
            // Filled changes stand for OK. The flag for the other columns tells the page that its
            // second heading is out of date, and the field itself was already set in the options.
            TocHooks::OptionsResult result{OptionsDialogState::Changes{}};
            result.changes->otherColumns = true;
            return result;
        };
        page.hooks().colors = [&](QWidget* owner) {
            owners << owner;
            f.state->colors().setIndex(ColorElement::TocButtonBackground, 4); // green
            // True reports a change, upon which the page takes over the new button colour.
            return true;
        };
        page.hooks().about = [&](QWidget* owner) { owners << owner; };
        for (int id : {BookDialog::kOptions, BookDialog::kColors, BookDialog::kAbout})
            page.command(id);
        QCOMPARE(labelText(page, BookDialog::kSecondHeaderLeft), QStringLiteral("City"));
        QCOMPARE(page.summaryButtons().front()->backColor(), 0x00FF00u);
        // Three calls, each with the page as owner, so the dialogs open over it.
        QCOMPARE(owners, (QList<QWidget*>{&page, &page, &page}));

        // Cancel: the options hook changes nothing and the page stays.
        page.hooks().options = [](QWidget*) { return TocHooks::OptionsResult(); };
        page.command(BookDialog::kOptions);
        QCOMPARE(labelText(page, BookDialog::kSecondHeaderLeft), QStringLiteral("City"));

        // A sync from its Share... changed the book: the page starts over,
        // whether the Options then closed with OK or Cancel.
        f.addNumbered(30);
        // The records were added without the page's knowledge, so it is filled again before
        // paging. With 31 records there is a second screen to turn to.
        page.showPage();
        page.command(BookDialog::kPgDn);
        QCOMPARE(labelText(page, BookDialog::kLeftPageNumber), QStringLiteral("   3"));
        // No changes, as after Cancel, but the second member reports the sync. That alone must
        // bring the page back to its first screen.
        page.hooks().options = [](QWidget*) { return TocHooks::OptionsResult{{}, true}; };
        page.command(BookDialog::kOptions);
        QCOMPARE(labelText(page, BookDialog::kLeftPageNumber), QStringLiteral("   1"));
    }

    void frame() {
        QTemporaryDir dir;
        vb::test::ScriptedMessages messages;
        // The folder is empty, so the book cannot be opened and the program warns. The warning is
        // announced before the state and the window are made, and pending() at 0 shows later that
        // it came.
        messages.expect(vb::test::cannotOpenMessage(), "WARNING");
        AppState state(messages, dir.path());
        state.loadColorScheme();
        RecordingHelp help;
        BookWindow window(state, help);
        QCOMPARE(messages.pending(), 0);
        QCOMPARE(window.windowTitle(),
                 QStringLiteral("Vellumark Book - ") + dir.filePath("DATA.dat"));
        QCOMPARE(window.size(), QSize(BookDialog::kWidth, BookDialog::kHeight));
        // Equal limits make the size fixed, which goes with the missing maximize button.
        QCOMPARE(window.minimumSize(), window.maximumSize());
        QVERIFY(!(window.windowFlags() & Qt::WindowMaximizeButtonHint));
        QCOMPARE(window.pos(), QPoint(0, 0));

        // Accelerators page the book.
        auto& records = state.book().records();
        for (int i = 0; i < 60; ++i) {
            auto rec = state.book().newRecord();
            // The number is padded to two digits so that text order and number order agree.
            // Unpadded, "R10" would sort before "R2".
            rec->append(QByteArray("R") + QByteArray::number(i).rightJustified(2, '0'));
            records.file(std::move(rec));
        }
        // The 60 records went straight into the book, so the page is told to fill itself. The
        // screens now start at 0, 28 and 56.
        window.page()->showPage();
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QTest::keyClick(&window, Qt::Key_PageDown);
        QCOMPARE(window.page()->contents().first(), 28);
        // With Ctrl the key goes to the very end of the book. From 28 this looks like one more
        // screen down, as there are just three.
        QTest::keyClick(&window, Qt::Key_PageDown, Qt::ControlModifier);
        QCOMPARE(window.page()->contents().first(), 56);
        QTest::keyClick(&window, Qt::Key_PageUp);
        QCOMPARE(window.page()->contents().first(), 28);
        // From 28 back to 0, the start of the book.
        QTest::keyClick(&window, Qt::Key_PageUp, Qt::ControlModifier);
        QCOMPARE(window.page()->contents().first(), 0);
        // The mnemonic of a tool button presses it.
        QTest::keyClick(&window, Qt::Key_A, Qt::AltModifier);
        QTRY_COMPARE(window.page()->contents().first(), 56);
    }

    void closingSavesOnceAndWaitsForTheDetailPage() {
        QTemporaryDir dir;
        vb::test::ScriptedMessages messages;
        messages.expect(vb::test::cannotOpenMessage(), "WARNING");
        AppState state(messages, dir.path());
        RecordingHelp help;
        BookWindow window(state, help);
        window.show();

        // A detail page that refuses to close keeps the program open; once it
        // lets go, the program ends, and saves only when the page and the
        // loops over it have returned.
        bool refuse = true;
        // Set from inside the detail hook and checked after run() has returned, when it can no
        // longer be seen whether the saving came too early.
        bool savedUnderThePage = false;
        // The window asks this hook whether the detail page lets go. It captures refuse by
        // reference, so changing the variable changes the next answer.
        window.page()->hooks().closeDetail = [&refuse] { return !refuse; };
        // Runs inside the click on New, with the page's own code still on the stack below it. Both
        // attempts to close the window are made from here.
        window.page()->hooks().openDetail = [&](int position, const auto& mark) {
            // The book is empty, so the new record is at position 0. It was not reached by a
            // search and has no mark.
            QCOMPARE(position, 0);
            QVERIFY(!mark);
            QVERIFY(!window.page()->isVisible());
            // The refused close must leave no trace: the window stays visible and is not on its
            // way out.
            QVERIFY(!window.close());
            QVERIFY(window.isVisible());
            QVERIFY(!window.isEnding());
            refuse = false;
            window.close();
            // The second attempt is accepted, but the end is only noted. Saving here would write
            // the book while the detail page is still at work on it.
            QVERIFY(window.isEnding());
            savedUnderThePage = window.hasSaved() || QFile::exists(dir.filePath("DATA.dat"));
        };
        // run() does not return until the program ends, so the click is queued beforehand and
        // happens once the event loop turns.
        QTimer::singleShot(0, &window, [&window] {
            QTest::mouseClick(window.page()->toolButton(BookDialog::kNew), Qt::LeftButton);
        });
        QCOMPARE(window.run(), 0);
        QVERIFY(!savedUnderThePage);
        QVERIFY(window.hasSaved());
        QVERIFY(!window.isVisible());
        // The files of a first exit are compared byte for byte, so a change in a file's format
        // shows up here.
        for (const auto& [name, bytes] : vb::test::firstExitFiles()) {
            QFile file(dir.filePath(name));
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), bytes);
        }
        // Nothing saves a second time.
        QFile::remove(dir.filePath("DATA.dat"));
        window.close();
        window.finish();
        QVERIFY(!QFile::exists(dir.filePath("DATA.dat")));
    }

    // The end of the session while a help popup stands open: dismissing it
    // takes its shadow windows along, and the book is still saved.
    void sessionEndWithAHelpPopupOpen() {
        QTemporaryDir dir;
        vb::test::ScriptedMessages messages;
        messages.expect(vb::test::cannotOpenMessage(), "WARNING");
        AppState state(messages, dir.path());
        RecordingHelp help;
        BookWindow window(state, help);
        window.show();
        // The help text must exist, as the result of find is used unchecked. The popup is a child
        // of the window but lives on the stack. It is declared after the window and so destroyed
        // first, or the window would try to delete it.
        HelpPopup popup(HelpDialogs::content(*HelpTexts::find(116)), &window);
        popup.show();
        // The shadows come some time after the popup, so the test waits. Ending earlier would not
        // cover the case of shadows still standing.
        QTRY_VERIFY(popup.currentShadows()[0].isValid());
        // Queued for the same reason as any action during run(): the call blocks until the program
        // has ended.
        QTimer::singleShot(0, &window, [&window] { window.endForSession(); });
        QCOMPARE(window.run(), 0);
        QVERIFY(!popup.isVisible());
        QVERIFY(QFile::exists(dir.filePath("DATA.dat")));
    }
};

QTEST_MAIN(TestUiTocPage)
#include "tst_ui_tocpage.moc"
