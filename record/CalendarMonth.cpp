/*
 * Computes a month grid as plain values: which of the 42 cells hold days, how each one looks, and
 * the titles for the active date. Each move to another month ends in fill(), which works out the
 * first weekday and the month length before it classifies the cells. A click changes only two
 * looks and the active day. Days and cells convert through the first weekday: cell = day +
 * m_firstWeekday - 1.
 */
#include "record/CalendarMonth.h"

#include "record/DateText.h"

namespace vb {

namespace {

constexpr int kGridLeft = 23;
constexpr int kGridTop = 48;
constexpr int kColumnStep = 34;
constexpr int kRowStep = 22;

constexpr const char* kMonthNames[12] = {"January  ", "February ", "March    ", "April    ",
                                         "May      ", "June     ", "July     ", "August   ",
                                         "September", "October  ", "November ", "December "};
constexpr const char* kWeekdayNames[7] = {"Sunday,",   "Monday,", "Tuesday,", "Wednesday,",
                                          "Thursday,", "Friday,", "Saturday,"};
constexpr int kDaysPerMonth[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

QByteArray twoWide(int n) {
    return QByteArray::number(n).rightJustified(2, ' ');
}

} // namespace

CalendarMonth::CalendarMonth(QDate today) : m_today(today) {
    goToday();
}

// Counts months from March so that the leap day ends the year; January and February become months
// 11 and 12 of the year before. For 29 July 1998 the month is 5, c is 19 and y is 98: 29 + 12 + 98
// + 24 + 4 - 38 = 129, and 129 % 7 = 3, a Wednesday.
int CalendarMonth::weekday(int year, int month, int day) {
    if (month < 3) {
        month += 10;
        year -= 1;
    } else {
        month -= 2;
    }
    const int c = year / 100;
    const int y = year % 100;
    int w = (day + (26 * month - 2) / 10 + y + y / 4 + c / 4 - 2 * c) % 7;
    // A C++ remainder keeps the sign of the sum, which the century term can make negative: 1 March
    // 2000 sums to -32, leaves -4 and is corrected to 3, Wednesday.
    if (w < 0)
        w += 7;
    return w;
}

bool CalendarMonth::isLeapYear(int year) {
    // The plain every-fourth-year rule would show 29 February 1900 and 2100.
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int CalendarMonth::daysIn(int year, int month) {
    if (month < 1 || month > 12)
        return 0;
    return kDaysPerMonth[month - 1] + (month == 2 && isLeapYear(year) ? 1 : 0);
}

QByteArray CalendarMonth::monthName(int month) {
    return month >= 1 && month <= 12 ? QByteArray(kMonthNames[month - 1]) : QByteArray();
}

QByteArray CalendarMonth::weekdayName(int weekday) {
    return weekday >= 0 && weekday <= 6 ? QByteArray(kWeekdayNames[weekday]) : QByteArray();
}

CalendarMonth::Colors CalendarMonth::colors(Look look) {
    switch (look) {
    case Look::Blank:
        return {kLightGrey, kLightGrey, std::nullopt};
    case Look::Ordinary:
        return {kGrey, kGrey, kBlack};
    case Look::Active:
        return {kGrey, kBlack, kBlack};
    case Look::TodayActive:
        return {kGrey, kBlack, kYellow};
    case Look::TodayInactive:
        return {kGrey, kYellow, kYellow};
    }
    return {};
}

// Cells run left to right, then down: cell 9 is column 2 of row 1, so x = 23 + 68 = 91 and y = 48
// + 22 = 70.
CalendarMonth::Rect CalendarMonth::cellRect(int cell) {
    return {kGridLeft + kColumnStep * (cell % kColumns), kGridTop + kRowStep * (cell / kColumns),
            kCellSize, kCellSize};
}

QByteArray CalendarMonth::dayText(int cell) const {
    // With the 1st on a Wednesday (m_firstWeekday 3), cell 3 gives day 1, while cell 2 gives 0 and
    // so stays empty.
    const int d = cell - m_firstWeekday + 1;
    if (cell < 0 || cell >= kCellCount || d < 1 || d > m_days)
        return {};
    return twoWide(d);
}

CalendarMonth::CellShape CalendarMonth::cellShape(int cell) const {
    return {cellRect(cell), colors(look(cell)), dayText(cell)};
}

int CalendarMonth::todayCell() const {
    if (m_year != m_today.year() || m_month != m_today.month())
        return -1;
    return m_today.day() + m_firstWeekday - 1;
}

// Both callers pass today's day when today's month is shown, so today's cell comes out as
// TodayActive here; TodayInactive arises only in click().
void CalendarMonth::fill(int activeDay) {
    m_firstWeekday = weekday(m_year, m_month, 1);
    m_days = daysIn(m_year, m_month);
    m_activeDay = activeDay;
    // Must follow the update of m_firstWeekday, which todayCell() reads. Its -1 for another month
    // matches no cell in the loop.
    const int today = todayCell();
    bool todayActive = false;
    for (int i = 0; i < kCellCount; ++i) {
        const int d = i - m_firstWeekday + 1;
        if (d < 1 || d > m_days) {
            m_looks[size_t(i)] = Look::Blank;
        } else if (i == today && activeDay == m_today.day()) {
            m_looks[size_t(i)] = Look::TodayActive;
            todayActive = true;
        } else {
            m_looks[size_t(i)] = Look::Ordinary;
        }
    }
    // Overrides the Ordinary look that the loop gave the active cell. The highest possible cell is
    // 31 + 6 - 1 = 36, so a valid day stays inside the array.
    if (!todayActive)
        m_looks[size_t(activeCell())] = Look::Active;
}

void CalendarMonth::afterMonthStep() {
    const bool todaysMonth = m_year == m_today.year() && m_month == m_today.month();
    fill(todaysMonth ? m_today.day() : 1);
}

void CalendarMonth::previousMonth() {
    if (--m_month < 1) {
        m_month = 12;
        --m_year;
    }
    afterMonthStep();
}

void CalendarMonth::nextMonth() {
    if (++m_month > 12) {
        m_month = 1;
        ++m_year;
    }
    afterMonthStep();
}

void CalendarMonth::goToday() {
    m_year = m_today.year();
    m_month = m_today.month();
    fill(m_today.day());
}

bool CalendarMonth::click(int cell) {
    // The range tests come first because the look is read from the array by the same index.
    if (cell < 0 || cell >= kCellCount || cell == activeCell() ||
        m_looks[size_t(cell)] == Look::Blank)
        return false;
    // The clicked cell keeps its text colour and takes the black frame.
    Look& clicked = m_looks[size_t(cell)];
    clicked = clicked == Look::TodayInactive ? Look::TodayActive : Look::Active;
    // activeCell() still gives the old cell, because m_activeDay changes only below. Taken after
    // that change, it would be the clicked cell, which would lose its active look.
    const int previous = activeCell();
    m_looks[size_t(previous)] = previous == todayCell() ? Look::TodayInactive : Look::Ordinary;
    m_activeDay = cell - m_firstWeekday + 1;
    return true;
}

QByteArray CalendarMonth::monthTitle() const {
    return monthName(m_month);
}

QByteArray CalendarMonth::dayTitle() const {
    // Columns are weekdays because the grid starts on Sunday: cell 31 % 7 = 3 gives "Wednesday,".
    return weekdayName(activeCell() % kColumns) + twoWide(m_activeDay);
}

QByteArray CalendarMonth::yearTitle() const {
    return QByteArray::number(m_year).rightJustified(4, '0');
}

QByteArray CalendarMonth::storedDate() const {
    return DateText::storedDate(m_year, m_month, m_activeDay);
}

} // namespace vb
