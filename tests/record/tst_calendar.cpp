// The calendar's month grid, titles, stepping, looks and the weekday rule.

#include "record/CalendarMonth.h"

#include <QTest>

using namespace vb;
using Look = CalendarMonth::Look;

// Checks the month grid that CalendarMonth works out from a date, and the titles, colours and
// places that go with it. The date given to the constructor counts as today, so the results do not
// depend on the clock. Stepping and clicking both move the one active day, and the tests then
// check that looks, titles and stored date agree with it. The metatype declarations let Look and
// Colors be used as QTest columns.
Q_DECLARE_METATYPE(vb::CalendarMonth::Look)
Q_DECLARE_METATYPE(vb::CalendarMonth::Colors)

class TestCalendar : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void weekday_data() {
        QTest::addColumn<QDate>("date");
        QTest::newRow("1 January 2000, a Saturday") << QDate(2000, 1, 1);
        QTest::newRow("29 February 2000") << QDate(2000, 2, 29);
        QTest::newRow("1 March 1900") << QDate(1900, 3, 1);
        QTest::newRow("1 January 1601") << QDate(1601, 1, 1);
        QTest::newRow("31 December 2099") << QDate(2099, 12, 31);
        // 2100 has no leap day, so a rule that adds one in every fourth year would be a day off
        // here.
        QTest::newRow("1 March 2100") << QDate(2100, 3, 1);
        QTest::newRow("5 March 1998") << QDate(1998, 3, 5);
    }
    void weekday() {
        QFETCH(QDate, date);
        // Qt counts Monday as 1 to Sunday as 7. The remainder turns Sunday into 0, the numbering
        // weekday uses, and leaves Saturday at 6.
        QCOMPARE(CalendarMonth::weekday(date.year(), date.month(), date.day()),
                 date.dayOfWeek() % 7);
    }

    void daysInMonth_data() {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("days");
        // Century years have a leap day only when they divide by 400: 1900 and 2100 get 28 days,
        // 2000 gets 29.
        QTest::newRow("February 1900") << 1900 << 2 << 28;
        QTest::newRow("February 2100") << 2100 << 2 << 28;
        QTest::newRow("February 2000") << 2000 << 2 << 29;
        QTest::newRow("February 1996") << 1996 << 2 << 29;
        QTest::newRow("February 1999") << 1999 << 2 << 28;
        QTest::newRow("April") << 1999 << 4 << 30;
        QTest::newRow("December") << 1999 << 12 << 31;
    }
    void daysInMonth() {
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(int, days);
        QCOMPARE(CalendarMonth::daysIn(year, month), days);
    }

    void monthStartingOnSaturdayUsesSixRows() {
        // March 1997 begins on a Saturday and has 31 days.
        CalendarMonth cal(QDate(1997, 3, 14));
        // Saturday is 6, so day d stands in cell 6 + d - 1: the 1st in cell 6, the 14th in cell 19
        // and the 31st in cell 36.
        QCOMPARE(cal.firstWeekday(), 6);
        for (int i = 0; i < CalendarMonth::kCellCount; ++i) {
            const bool inMonth = i >= 6 && i <= 36;
            QCOMPARE(cal.look(i) == Look::Blank, !inMonth);
            QCOMPARE(cal.dayText(i).isEmpty(), !inMonth);
        }
        // Day texts are two characters wide, with a space before a single digit.
        QCOMPARE(cal.dayText(6), QByteArray(" 1"));
        QCOMPARE(cal.dayText(36), QByteArray("31"));
        QCOMPARE(cal.activeCell(), 19);
        QCOMPARE(cal.look(19), Look::TodayActive);
        // The month name is padded to nine characters, here five letters and four spaces.
        QCOMPARE(cal.monthTitle(), QByteArray("March    "));
        QCOMPARE(cal.dayTitle(), QByteArray("Friday,14"));
        QCOMPARE(cal.yearTitle(), QByteArray("1997"));
    }

    void stepping() {
        CalendarMonth cal(QDate(1998, 1, 20));
        // Stepping back from January has to change the year as well as the month.
        cal.previousMonth();
        QCOMPARE(cal.shownYear(), 1997);
        QCOMPARE(cal.shownMonth(), 12);
        QCOMPARE(cal.activeDay(), 1); // the 1st outside today's month
        QCOMPARE(cal.look(cal.activeCell()), Look::Active);
        QCOMPARE(cal.dayTitle(), QByteArray("Monday, 1"));
        QCOMPARE(cal.monthTitle(), QByteArray("December "));
        cal.nextMonth();
        QCOMPARE(cal.shownYear(), 1998);
        QCOMPARE(cal.shownMonth(), 1);
        QCOMPARE(cal.activeDay(), 20); // today again in today's month
        QCOMPARE(cal.look(cal.activeCell()), Look::TodayActive);
        // Twelve steps from January 1998 pass the end of the year once and land on January 1999.
        for (int i = 0; i < 12; ++i)
            cal.nextMonth();
        QCOMPARE(cal.shownYear(), 1999);
        QCOMPARE(cal.shownMonth(), 1);
        QCOMPARE(cal.yearTitle(), QByteArray("1999"));
        cal.goToday();
        QCOMPARE(cal.shownYear(), 1998);
        QCOMPARE(cal.activeDay(), 20);
        QCOMPARE(cal.storedDate(), QByteArray("1998/01/20"));
    }

    void clickingCells() {
        // March 1998 begins on a Sunday; today is the 10th.
        CalendarMonth cal(QDate(1998, 3, 10));
        // The month starts in cell 0, so a day's cell is its number less one. Its 31 days fill
        // cells 0 to 30, which leaves cell 40 blank.
        const int today = 9;
        // click returns true when the active day changes, so a second click on the same day gives
        // false, as a blank cell does.
        QVERIFY(!cal.click(today)); // already active
        QVERIFY(!cal.click(40));    // blank
        QVERIFY(cal.click(4));
        QCOMPARE(cal.activeDay(), 5);
        QCOMPARE(cal.look(4), Look::Active);
        // Today keeps a look of its own while another day is active. A day that is not today goes
        // back to Ordinary, as cell 4 does below.
        QCOMPARE(cal.look(today), Look::TodayInactive);
        QCOMPARE(cal.dayTitle(), QByteArray("Thursday, 5"));
        QCOMPARE(cal.storedDate(), QByteArray("1998/03/05"));
        QVERIFY(cal.click(today));
        QCOMPARE(cal.look(today), Look::TodayActive);
        QCOMPARE(cal.look(4), Look::Ordinary);
        QVERIFY(cal.click(20));
        QCOMPARE(cal.look(today), Look::TodayInactive);
        QCOMPARE(cal.look(20), Look::Active);
        QCOMPARE(cal.dayTitle(), QByteArray("Saturday,21"));
    }

    void looksAndPlaces_data() {
        QTest::addColumn<Look>("look");
        QTest::addColumn<CalendarMonth::Colors>("colors");
        // The third colour is optional and is absent for Blank, whose cells have no day text.
        const CalendarMonth::Rgb light{192, 192, 192}, grey{128, 128, 128}, black{0, 0, 0},
            yellow{255, 255, 0};
        QTest::newRow("blank") << Look::Blank << CalendarMonth::Colors{light, light, std::nullopt};
        QTest::newRow("ordinary") << Look::Ordinary << CalendarMonth::Colors{grey, grey, black};
        QTest::newRow("active") << Look::Active << CalendarMonth::Colors{grey, black, black};
        QTest::newRow("today active")
            << Look::TodayActive << CalendarMonth::Colors{grey, black, yellow};
        QTest::newRow("today not active")
            << Look::TodayInactive << CalendarMonth::Colors{grey, yellow, yellow};
    }
    void looksAndPlaces() {
        QFETCH(Look, look);
        QFETCH(CalendarMonth::Colors, colors);
        QCOMPARE(CalendarMonth::colors(look), colors);
    }

    void cellPlaces() {
        // Cells run in rows of seven, 34 pixels apart across and 22 down, from 23,48. Cell 41 is
        // column 6 of row 5: 23 + 6 * 34 = 227 and 48 + 5 * 22 = 158.
        QCOMPARE(CalendarMonth::cellRect(0), (CalendarMonth::Rect{23, 48, 20, 20}));
        QCOMPARE(CalendarMonth::cellRect(13), (CalendarMonth::Rect{227, 70, 20, 20}));
        QCOMPARE(CalendarMonth::cellRect(41), (CalendarMonth::Rect{227, 158, 20, 20}));
    }
};

QTEST_GUILESS_MAIN(TestCalendar)
#include "tst_calendar.moc"
