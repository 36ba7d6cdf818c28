#pragma once
// The month shown by the calendar dialog: 42 day cells in six rows of seven,
// Sunday first, one active day, today's cell marked, and the three titles.
// Everything the dialog draws is computed here as plain values.

#include <QByteArray>
#include <QDate>
#include <array>
#include <cstdint>
#include <optional>

namespace vb {

class CalendarMonth {
public:
    static constexpr int kCellCount = 42;
    static constexpr int kColumns = 7;
    static constexpr int kCellSize = 20;
    static constexpr int kFramePen = 3; // the outline's width in pixels
    static constexpr int kTextX = 2;    // where a cell's text starts inside it
    static constexpr int kTextY = 2;

    struct Rgb {
        uint8_t r = 0;
        uint8_t g = 0;
        uint8_t b = 0;
        bool operator==(const Rgb&) const = default;
    };
    static constexpr Rgb kLightGrey{192, 192, 192};
    static constexpr Rgb kGrey{128, 128, 128};
    static constexpr Rgb kBlack{0, 0, 0};
    static constexpr Rgb kYellow{255, 255, 0};
    static constexpr Rgb kDarkRed{128, 0, 0};
    // The dialog behind the grid, and behind the three titles.
    static constexpr Rgb kDialogBackground = kLightGrey;
    static constexpr Rgb kTitleBackground = kYellow;
    // Behind a cell's text, whatever the cell's fill.
    static constexpr Rgb kTextBackground = kGrey;

    enum class Look { Blank, Ordinary, Active, TodayActive, TodayInactive };
    struct Colors {
        Rgb fill;
        Rgb frame;
        std::optional<Rgb> text; // none: the cell shows no text
        bool operator==(const Colors&) const = default;
    };
    struct Rect {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        bool operator==(const Rect&) const = default;
    };
    // One cell as it is drawn.
    struct CellShape {
        Rect rect;
        Colors colors;
        QByteArray text;
    };

    // Opens on today's month with today active.
    explicit CalendarMonth(QDate today);

    int shownYear() const { return m_year; }
    int shownMonth() const { return m_month; }
    int daysInMonth() const { return m_days; }
    int activeDay() const { return m_activeDay; }
    int firstWeekday() const { return m_firstWeekday; }
    int activeCell() const { return m_activeDay + m_firstWeekday - 1; }
    QDate today() const { return m_today; }

    // " 7", "23", or empty for a cell outside the month.
    QByteArray dayText(int cell) const;
    Look look(int cell) const { return m_looks[size_t(cell)]; }
    CellShape cellShape(int cell) const;

    // "March    ", "Wednesday,29", "1998".
    QByteArray monthTitle() const;
    QByteArray dayTitle() const;
    QByteArray yearTitle() const;

    // <-- and -->: the 1st becomes active, or today in today's month.
    void previousMonth();
    void nextMonth();
    // Back to today's month with today active.
    void goToday();
    // A left click on a cell; false when it is ignored (blank or already active).
    bool click(int cell);
    // The active date in stored form, for the date field.
    QByteArray storedDate() const;

    static Colors colors(Look look);
    // Where cell i sits in the dialog.
    static Rect cellRect(int cell);

    // 0 = Sunday … 6 = Saturday.
    static int weekday(int year, int month, int day);
    // Gregorian: every fourth year, but not centuries unless divisible by 400.
    static bool isLeapYear(int year);
    static int daysIn(int year, int month);
    // Padded to nine characters: "May      ".
    static QByteArray monthName(int month);
    // "Sunday," … "Saturday,".
    static QByteArray weekdayName(int weekday);

private:
    void fill(int activeDay);
    void afterMonthStep();
    int todayCell() const; // -1 when today is not in the shown month

    QDate m_today;
    int m_year = 0;
    int m_month = 1;
    int m_days = 31;
    int m_activeDay = 1;
    int m_firstWeekday = 0;
    std::array<Look, kCellCount> m_looks{};
};

} // namespace vb
