#pragma once
// One square of the calendar's grid: filled, outlined and labelled with the
// look its month gives it. A left click on it asks the month to make it the
// active day.

#include "record/CalendarMonth.h"

#include <QWidget>

namespace vb {

class DayCell : public QWidget {
    Q_OBJECT
public:
    DayCell(int index, const CalendarMonth& month, QWidget* parent = nullptr);

    int index() const { return m_index; }

Q_SIGNALS:
    void clicked(int index);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;

private:
    int m_index;
    const CalendarMonth& m_month;
};

} // namespace vb
