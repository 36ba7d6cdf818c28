#pragma once
// One square of the calendar's grid: filled, outlined and labelled with the
// look its month gives it. A left click on it asks the month to make it the
// active day. The active day's cell takes the focus, and the keys move it:
// the arrows by a day or a week, Home and End to the month's ends, PageUp
// and PageDown by a month, Enter sends the date.

#include "record/CalendarMonth.h"

#include <QWidget>

namespace vb {

class DayCell : public QWidget {
    Q_OBJECT
public:
    DayCell(int index, const CalendarMonth& month, QWidget* parent = nullptr);

    int index() const { return m_index; }
    const CalendarMonth& month() const { return m_month; }
    bool isActive() const { return m_month.activeCell() == m_index; }

Q_SIGNALS:
    void clicked(int index);
    void keyPressed(int key);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void keyPressEvent(QKeyEvent*) override;

private:
    int m_index;
    const CalendarMonth& m_month;
};

} // namespace vb
