// The summary window over the table of contents: what it shows of the shown
// records, its modeless life with the contents waiting, the chart window it
// opens, and its closing from every way out of the program.

#include "book/BookDialog.h"
#include "book/widgets/BookWindow.h"
#include "book/widgets/DialogHooks.h"
#include "book/widgets/TocPage.h"
#include "reports/widgets/ChartWindow.h"
#include "reports/widgets/SummaryDialog.h"
#include "reports/widgets/SummaryRunner.h"
#include "tests/book/BookFixture.h"
#include "tests/book/RecordingHelp.h"

#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

using namespace vb;

namespace {

// The texts go by position: company is 0, city 5 and type 14, and the rest stay empty. The record
// is not part of the book until the caller files it, and the caller owns it until then.
std::unique_ptr<AddressRecord> record(AppState& state, const QByteArray& company,
                                      const QByteArray& city, const QByteArray& type = {}) {
    auto rec = state.book().newRecord();
    rec->setTexts({company, {}, {}, {}, {}, city, {}, {}, {}, {}, {}, {}, {}, {}, type});
    return rec;
}

// The book's frame with the summary hook, on a book of the given cities;
// hidden ones are held back by a filter.
struct Program {
    // Declared in order of need: the state uses the messages and the folder, and the window uses
    // the state and the help. Destruction runs backwards, so the window goes while what it refers
    // to still exists. The runner is a plain pointer and is not deleted here.
    QTemporaryDir dir;
    test::ScriptedMessages messages;
    AppState state{messages, dir.path()};
    test::RecordingHelp help;
    std::unique_ptr<BookWindow> window;
    SummaryRunner* runner = nullptr;

    explicit Program(const QList<QByteArray>& cities, const QList<QByteArray>& hidden = {}) {
        // Queued before the window is built, because the fresh folder holds no book and the window
        // reports that.
        messages.expect(test::cannotOpenMessage(), "WARNING");
        window = std::make_unique<BookWindow>(state, help);
        int n = 0;
        for (const QByteArray& c : cities) {
            // Raised before use, so four cities get the types 1, 2, 0 and 1.
            ++n;
            state.book().records().file(record(state, "Firm " + QByteArray::number(n), c,
                                               "Type " + QByteArray::number(n % 3)));
        }
        for (const QByteArray& c : hidden)
            state.book().records().file(
                record(state, "Held " + QByteArray::number(++n), c, "Held"));
        // A filter holds back exactly the held ones: every other value stays selected.
        const RecordList& records = state.book().records();
        // Selects every value that occurs, with an empty text entered as Unknown. Without this a
        // shown record could be held back by a list the test does not mean to filter on.
        for (int i = 0; i < records.count(); ++i) {
            for (ListKind k : kListKinds) {
                const QByteArray v = records.at(i).text(listField(k));
                state.filters().addValue(k, v.isEmpty() ? QByteArray("Unknown") : v);
            }
        }
        // Only the type tells held records from shown ones. A held record may therefore share its
        // city with a shown one, and a count that ignored the filter would be too high.
        state.filters().removeValue(ListKind::Type, "Held");
        // Applied after the last change to the selections, so the contents the summary counts are
        // already filtered.
        state.applyFilter();
        runner = installSummaryHooks(*window->page(), state);
        window->show();
    }
    // Goes through the page's command rather than straight to the runner, so the installed hooks
    // are tested too. The pointer is borrowed, and the dialog is gone once it has closed.
    SummaryDialog* open() {
        window->page()->command(BookDialog::kSummary);
        return runner->dialog();
    }
};

QString boxText(SummaryDialog* d, int id) {
    return d->box(id)->toPlainText();
}

// processEvents() called outside an event loop does not carry out deleteLater(), so the deferred
// deletions are sent explicitly. Without them a closed dialog would still exist at the checks that
// follow.
void settle() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

class TestUiSummary : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void opensOverTheWaitingContents() {
        // Shown are three Oslo and one record without a city, which is counted as Unknown. The
        // held Bergen and Oslo would add a row and raise Oslo to 4 if they were counted.
        Program p({"Oslo", "Oslo", "", "Oslo"}, {"Bergen", "Oslo"});
        SummaryDialog* d = p.open();
        QVERIFY(d && d->isVisible());
        QVERIFY(!d->isModal());
        QCOMPARE(d->windowTitle(), QStringLiteral("SUMMARY"));
        QCOMPARE(d->objectName(), QStringLiteral("SUMMARY_DLG"));
        QVERIFY(!p.window->page()->isEnabled());
        // Greying the page must not grey the summary with it.
        QVERIFY(d->isEnabled());

        // The held records are not counted.
        QCOMPARE(boxText(d, SummaryDialog::kValues), QStringLiteral("Oslo\nUnknown\n"));
        QCOMPARE(boxText(d, SummaryDialog::kCounts), QStringLiteral("3\n1\n"));
        // 3 of 4 and 1 of 4. A row ends with a newline, the last one included.
        QCOMPARE(boxText(d, SummaryDialog::kPercents), QStringLiteral("75.0\n25.0\n"));
        QCOMPARE(d->total(SummaryDialog::kTotal)->text(), QStringLiteral("4"));
        QCOMPARE(d->total(SummaryDialog::kPercentTotal)->text(), QStringLiteral("100.0%"));
        QVERIFY(d->radio(100)->isChecked());
        QVERIFY(d->radio(SummaryDialog::kByValue)->isChecked());
        QCOMPARE(d->radio(SummaryDialog::kByName)->text(), QStringLiteral("Name "));
        // The keyboard reaches the table through its values only, and never
        // by a click.
        QCOMPARE(d->box(SummaryDialog::kValues)->focusPolicy(), Qt::TabFocus);
        for (int id : {SummaryDialog::kCounts, SummaryDialog::kPercents})
            QCOMPARE(d->box(id)->focusPolicy(), Qt::NoFocus);
        QCOMPARE(d->box(SummaryDialog::kPercents)->verticalScrollBarPolicy(),
                 Qt::ScrollBarAlwaysOn);
        QCOMPARE(d->box(SummaryDialog::kValues)->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);

        QTest::mouseClick(d->radio(103), Qt::LeftButton);
        // Type 1 has two records and the others one, yet it stands second: the table goes by name
        // even while the by-value button is checked.
        QCOMPARE(boxText(d, SummaryDialog::kValues), QStringLiteral("Type 0\nType 1\nType 2\n"));

        // Closing has to undo what opening did: the runner forgets the dialog and the contents can
        // be used again.
        QTest::mouseClick(d->button(1), Qt::LeftButton);
        settle();
        QVERIFY(!p.runner->dialog());
        QVERIFY(p.window->page()->isEnabled());
    }

    void emptyBook() {
        Program p({});
        SummaryDialog* d = p.open();
        QCOMPARE(boxText(d, SummaryDialog::kValues), QString());
        // With no records the total is shown as two zeros, and the percentage is not computed from
        // a division by zero.
        QCOMPARE(d->total(SummaryDialog::kTotal)->text(), QStringLiteral("00"));
        QCOMPARE(d->total(SummaryDialog::kPercentTotal)->text(), QStringLiteral("100.0%"));
        // Without rows there is nothing to draw, so the button opens no window.
        QTest::mouseClick(d->button(SummaryDialog::kDisplayGraphs), Qt::LeftButton);
        QVERIFY(!d->chartWindow());
    }

    // Every row is there, and the three columns scroll as one.
    void columnsScrollTogether() {
        QList<QByteArray> cities;
        // Padded to three digits, so that the order by name is also the order by number. The
        // cities all differ, which gives 400 rows.
        for (int i = 0; i < 400; ++i)
            cities << "City " + QByteArray::number(i).rightJustified(3, '0');
        Program p(cities);
        SummaryDialog* d = p.open();
        // 400 rows with a newline each, plus the empty block that follows the last newline.
        QCOMPARE(d->box(SummaryDialog::kValues)->blockCount(), 401);
        QCOMPARE(d->box(SummaryDialog::kCounts)->blockCount(), 401);
        QCOMPARE(d->box(SummaryDialog::kPercents)->blockCount(), 401);
        QScrollBar* percents = d->box(SummaryDialog::kPercents)->verticalScrollBar();
        // Makes sure that position 250, set next, can be reached and is not cut down to the
        // maximum.
        QVERIFY(percents->maximum() > 300);
        percents->setValue(250);
        QCOMPARE(d->box(SummaryDialog::kValues)->verticalScrollBar()->value(), 250);
        QCOMPARE(d->box(SummaryDialog::kCounts)->verticalScrollBar()->value(), 250);
        percents->setValue(percents->maximum());
        QCOMPARE(d->box(SummaryDialog::kValues)->verticalScrollBar()->value(), percents->maximum());
        // Equal maxima are needed for the columns to stay level at the very end; a longer range in
        // one of them would let it scroll on alone.
        QCOMPARE(d->box(SummaryDialog::kValues)->verticalScrollBar()->maximum(),
                 percents->maximum());

        // The keys keep the current row in view, and the columns with it.
        d->activateWindow();
        // Keyboard focus exists only in the active window, so the keys below need this wait.
        QVERIFY(QTest::qWaitForWindowActive(d));
        QPlainTextEdit* values = d->box(SummaryDialog::kValues);
        values->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(values->hasFocus());
        QTest::keyClick(values, Qt::Key_Home);
        QCOMPARE(percents->value(), 0);
        QTest::keyClick(values, Qt::Key_End); // the totals, below the columns
        QCOMPARE(percents->value(), 0);
        QTest::keyClick(values, Qt::Key_Up); // the last row, at the foot of the columns
        // Rows count from 0 and the last is 399. With 20 rows in view the top one is 399 - 20 + 1
        // = 380, which puts row 399 on the bottom line.
        QCOMPARE(percents->value(), 399 - percents->pageStep() + 1);
        QCOMPARE(d->box(SummaryDialog::kCounts)->verticalScrollBar()->value(), percents->value());
        QTest::keyClick(values, Qt::Key_PageUp);
        QTest::keyClick(values, Qt::Key_PageUp);
        // With 20 rows in view the two keys take the current row from 399 to 379 and then 359.
        // Both lie above the view, so the row ends up as its top line.
        QCOMPARE(percents->value(), 399 - 2 * percents->pageStep());
        // No text is typed into a column.
        QTest::keyClick(values, Qt::Key_A);
        QCOMPARE(values->blockCount(), 401);
    }

    void chartWindowKeepsTheTable() {
        Program p({"Oslo", "Oslo", "Bergen", "Zug"});
        SummaryDialog* d = p.open();
        QTest::mouseClick(d->button(SummaryDialog::kDisplayGraphs), Qt::LeftButton);
        // A QPointer turns null when the window is deleted, which the end of this test waits for.
        QPointer<ChartWindow> chart = d->chartWindow();
        QVERIFY(chart && chart->isVisible());
        QCOMPARE(chart->windowTitle(), QStringLiteral("Chart Window"));
        QCOMPARE(chart->chart()->kind(), Chart::Kind::Bar3D);
        QCOMPARE(chart->chart()->title(), QByteArray("Cities - Contacts"));
        // The chart starts with the largest count, while the table below lists Bergen first: the
        // by-value button orders the chart, not the table.
        QCOMPARE(chart->chart()->data().at(0), (ChartItem{"Oslo", 2}));
        QCOMPARE(chart->pos(), QPoint(0, 0));
        QCOMPARE(chart->chart()->width(), 500);
        QCOMPARE(chart->chart()->height(), 300);
        QVERIFY(!chart->button(ChartWindow::kNext)->isVisibleTo(chart));
        QCOMPARE(chart->button(ChartWindow::kPieBar)->text(), QStringLiteral("&Pie"));
        QCOMPARE(chart->button(ChartWindow::kClose)->pos(),
                 QPoint(chart->width() - 65, 15 * 3 + 35 + 54));
        // An inactive window cannot hold the focus, and whether this one is active depends on the
        // window system, so both cases pass.
        QVERIFY(chart->button(ChartWindow::kClose)->hasFocus() || !chart->isActiveWindow());

        // The first bar's middle is in the first colour.
        const ChartRect bar = chart->chart()->paint(0).bars.front().front;
        const QImage image = chart->grab().toImage();
        QCOMPARE(image.pixel((bar.left + bar.right) / 2, (bar.top + bar.bottom) / 2) & 0xFFFFFF,
                 0xFF0000u);

        // A second chart does not open; other fields wait for the chart to close.
        QTest::mouseClick(d->button(SummaryDialog::kDisplayGraphs), Qt::LeftButton);
        // The same pointer as before, so the second click has neither opened another chart nor
        // replaced this one.
        QCOMPARE(d->chartWindow(), chart.data());
        QTest::mouseClick(d->radio(101), Qt::LeftButton);
        QVERIFY(d->radio(101)->isChecked());
        // The radio button moves but the table still shows the cities, so the chart and the table
        // it was drawn from stay in step.
        QCOMPARE(boxText(d, SummaryDialog::kValues), QStringLiteral("Bergen\nOslo\nZug\n"));

        QTest::mouseClick(chart->button(ChartWindow::kPieBar), Qt::LeftButton);
        QCOMPARE(chart->chart()->kind(), Chart::Kind::Pie);
        QCOMPARE(chart->button(ChartWindow::kPieBar)->text(), QStringLiteral("&Bar"));
        QTest::mouseClick(chart->button(ChartWindow::kSwitch), Qt::LeftButton);
        QVERIFY(!chart->chart()->showPercent());

        QTest::mouseClick(chart->button(ChartWindow::kClose), Qt::LeftButton);
        // The window is deleted some time after the click, so the check is retried instead of made
        // once.
        QTRY_VERIFY(!chart);
        QVERIFY(!d->chartWindow());
        // The button is already checked, so a second click toggles nothing, yet the table must now
        // follow. The records have no text for this field, hence the single Unknown row.
        QTest::mouseClick(d->radio(101), Qt::LeftButton);
        QCOMPARE(boxText(d, SummaryDialog::kValues), QStringLiteral("Unknown\n"));
    }

    void chartPages() {
        QList<QByteArray> cities;
        for (int i = 0; i < 25; ++i)
            cities << "C" + QByteArray::number(i).rightJustified(2, '0');
        Program p(cities);
        SummaryDialog* d = p.open();
        // Orders the chart by name, so that the first label is known; with one record per city the
        // counts could not decide it.
        QTest::mouseClick(d->radio(SummaryDialog::kByName), Qt::LeftButton);
        d->displayGraphs();
        ChartWindow* chart = d->chartWindow();
        QPushButton* next = chart->button(ChartWindow::kNext);
        QVERIFY(next->isVisibleTo(chart));
        // The legend takes a full page: the window is at least that high.
        QCOMPARE(chart->minimumSize(),
                 QSize(400 - ChartWindow::kFrameWidth, 215 + 108 - ChartWindow::kFrameHeight));
        QCOMPARE(chart->chart()->height(), 323);
        QCOMPARE(next->pos(), QPoint(chart->width() - 195, 240));
        const QStringList labels{"&Next 12", "&First 12", "&Next 12"};
        // A click moves the first item on by 11, from 0 to 11 to 22. The next step, 33, would lie
        // past the 25 cities, so the third click returns to 0. The label tells what the following
        // click does, so it reads First while the page starting at 22 is shown.
        const QList<int> firsts{11, 22, 0};
        for (int i = 0; i < 3; ++i) {
            QTest::mouseClick(next, Qt::LeftButton);
            QCOMPARE(chart->chart()->first(), firsts[i]);
            QCOMPARE(next->text(), labels[i]);
        }
        QCOMPARE(chart->chart()->data().at(0).label, QByteArray("C00"));
        chart->resize(700, 500);
        // resize() sets the size inside the frame, and the chart adds the frame's width to it.
        QCOMPARE(chart->chart()->width(), 700 + ChartWindow::kFrameWidth);
        // The button keeps its distance from the right edge and its height, so growing the window
        // moves it sideways only.
        QCOMPARE(next->pos(), QPoint(700 - 195, 240));
    }

    // Exit, the frame's close and the end of the session close the summary
    // and its chart first, and the book is saved.
    void closingTheProgram_data() {
        QTest::addColumn<bool>("session");
        QTest::newRow("frame closes") << false;
        QTest::newRow("session ends") << true;
    }
    void closingTheProgram() {
        QFETCH(bool, session);
        Program p({"Oslo", "Bergen"});
        QPointer<SummaryDialog> d = p.open();
        d->displayGraphs();
        QPointer<ChartWindow> chart = d->chartWindow();
        QVERIFY(chart);
        BookWindow& window = *p.window;
        // run() does not return until the program ends, so the closing is queued beforehand; the
        // timer fires once the event loop is running.
        QTimer::singleShot(0, &window, [&window, session] {
            if (session)
                window.endForSession();
            else
                window.close();
        });
        QCOMPARE(window.run(), 0);
        QVERIFY(window.hasSaved());
        // Checked without settle(): the chart must already be gone when run() returns.
        QVERIFY(!chart);
        // The summary may be closed and still waiting for its deferred deletion, so a hidden one
        // passes here. After settle() it has to be gone.
        QVERIFY(!d || !d->isVisible());
        QVERIFY(p.window->page()->isEnabled());
        settle();
        QVERIFY(!d);
        // The folder held no book at the start, so the file can only come from the save on
        // closing.
        QVERIFY(QFile::exists(p.dir.filePath("DATA.dat")));
    }
};

QTEST_MAIN(TestUiSummary)
#include "tst_ui_summary.moc"
