#pragma once
// The calendar dialog (CALENDAR): a month of 42 day cells under three
// titles, stepped by month, back to today, and sending the active date to
// the record page's Date field. It always opens on today.

#include "record/CalendarMonth.h"

#include <QByteArray>
#include <QDate>
#include <QDialog>
#include <array>
#include <optional>

class QLabel;
class QPushButton;

namespace vb {

class DayCell;
class HelpService;

class CalendarDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr const char* kName = "CALENDAR";

    static constexpr int kMonthTitle = 190;
    static constexpr int kDayTitle = 191;
    static constexpr int kYearTitle = 192;
    static constexpr int kHelp = 201;
    static constexpr int kPrevious = 202;
    static constexpr int kNext = 203;
    static constexpr int kToday = 206;
    static constexpr int kSend = 106;
    static constexpr int kCancel = 200;
    static constexpr int kFirstHeading = 600; // SUN … SAT: 600 … 606

    static constexpr int kWidth = 270;
    static constexpr int kHeight = 256;

    // today is the system date in the program; tests give their own.
    explicit CalendarDialog(HelpService* help, QWidget* parent = nullptr,
                            QDate today = QDate::currentDate());

    const CalendarMonth& month() const { return m_month; }
    // The date Send delivered, in stored form; none after Cancel.
    const std::optional<QByteArray>& sentDate() const { return m_sent; }

    DayCell* cell(int index) const { return m_cells[size_t(index)]; }
    QLabel* title(int id) const;
    QPushButton* button(int id) const;

private:
    void showMonth();
    // A key on the active day's cell.
    void dayKey(int key);
    void send();

    CalendarMonth m_month;
    HelpService* m_help;
    std::array<DayCell*, CalendarMonth::kCellCount> m_cells{};
    std::array<QLabel*, 3> m_titles{};
    std::optional<QByteArray> m_sent;
};

} // namespace vb
