// Paging of the two-page table of contents.

#include "core/TocPaging.h"

#include <QTest>

using vb::TocPaging;

// Pins the arithmetic that lays records out on screens of 28 buttons, each screen being a pair of
// numbered pages. The record count is handed over with the calls that depend on it, and the
// outcome is mostly read back through first(), the index of the first record shown. Tables drive
// last() and deleteOnTheLastScreen(); the other slots walk one object through a sequence in which
// each step starts from the screen the previous one left.
class TestTocPaging : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void last_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("first");
        QTest::addColumn<bool>("pgDn");
        QTest::addColumn<int>("filledButtons");
        QTest::newRow("empty") << 0 << 0 << false << 0;
        QTest::newRow("one") << 1 << 0 << false << 1;
        QTest::newRow("28") << 28 << 0 << false << 28;
        // The 29th record has index 28 and opens a new screen, while 56 records fill two screens
        // exactly and so still end on the one that starts at 28.
        QTest::newRow("29") << 29 << 28 << false << 1;
        QTest::newRow("56") << 56 << 28 << false << 28;
        QTest::newRow("57") << 57 << 56 << false << 1;
    }
    void last() {
        QFETCH(int, count);
        QFETCH(int, first);
        QFETCH(bool, pgDn);
        QFETCH(int, filledButtons);
        TocPaging p;
        p.toLast(count);
        QCOMPARE(p.first(), first);
        QCOMPARE(p.canPageDown(count), pgDn);
        QCOMPARE(p.canPageUp(), first > 0);
        // A blank button answers -1, so counting the answers from 0 up gives the number of buttons
        // in use.
        int filled = 0;
        for (int k = 0; k < TocPaging::kPerScreen; ++k)
            filled += p.recordOnButton(k, count) >= 0;
        QCOMPARE(filled, filledButtons);
    }

    void pagingThrough57() {
        TocPaging p;
        QVERIFY(!p.canPageUp());
        QVERIFY(p.canPageDown(57));
        p.pageUp(); // nothing on the first screen
        QCOMPARE(p.first(), 0);
        p.pageDown(57);
        p.pageDown(57);
        QCOMPARE(p.first(), 56);
        // With 57 records the screens start at 0, 28 and 56. Each takes two page numbers, so the
        // third shows pages 5 and 6.
        QCOMPARE(p.leftPageNumber(), 5);
        QCOMPARE(p.rightPageNumber(), 6);
        p.pageDown(57); // nothing on the last screen
        QCOMPARE(p.first(), 56);
        p.pageUp();
        QCOMPARE(p.first(), 28);
        QCOMPARE(p.leftPageNumber(), 3);
        p.toFirst();
        QCOMPARE(p.leftPageNumber(), 1);
    }

    void clicks() {
        TocPaging p;
        QCOMPARE(p.clickPosition(0, 0), 0);  // empty book: new-entry page
        QCOMPARE(p.clickPosition(20, 5), 5); // blank button: new-entry page at count
        QCOMPARE(p.clickPosition(3, 5), 3);
        QCOMPARE(p.recordOnButton(5, 5), -1);
        // Position 61 lies on the screen that starts at 56, and button 2 of that screen is record
        // 58.
        p.showPosition(61);
        QCOMPARE(p.first(), 56);
        QCOMPARE(p.clickPosition(2, 70), 58);
    }

    void deleteOnTheLastScreen_data() {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("newFirst");
        // The count is the one before the delete. Record 28 is alone on the second screen, so the
        // view steps back to 0; with 30 records one remains there and the screen stays.
        QTest::newRow("only record of last screen") << 28 << 28 << 29 << 0;
        QTest::newRow("last screen holds two") << 28 << 28 << 30 << 28;
        QTest::newRow("not the first button") << 28 << 29 << 30 << 28;
        QTest::newRow("only record of the book") << 0 << 0 << 1 << 0;
    }
    void deleteOnTheLastScreen() {
        QFETCH(int, first);
        QFETCH(int, position);
        QFETCH(int, count);
        QFETCH(int, newFirst);
        TocPaging p;
        p.showPosition(first);
        p.beforeDelete(position, count);
        QCOMPARE(p.first(), newFirst);
    }

    void redisplayPastTheEnd() {
        TocPaging p;
        p.showPosition(56);
        p.normalize(56);
        QCOMPARE(p.first(), 56); // first = count is still shown (blank screen)
        p.normalize(40);
        // Once first lies beyond the count, the view returns to the first screen, not to the last
        // one with records, which would start at 28.
        QCOMPARE(p.first(), 0);
    }
};

QTEST_APPLESS_MAIN(TestTocPaging)
#include "tst_tocpaging.moc"
