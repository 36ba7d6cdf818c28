#pragma once
// The chart window: a sizable pop-up that paints the chart's shapes, with
// Next/First, Pie/Bar, Switch and Close. It opens with the bars; the page
// buttons show only when there are more values than one page holds.

#include "reports/Chart.h"

#include <QWidget>
#include <memory>

class QPushButton;

namespace vb {

class ChartWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* kCaption = "Chart Window";
    static constexpr int kNext = 301;
    static constexpr int kClose = 302;
    static constexpr int kSwitch = 303;
    static constexpr int kPieBar = 304;
    // The chart's geometry counts in the window's outer size. The desktop
    // may draw any frame or none, so the outer size is the inside plus a
    // fixed border (3 pixels a side) and caption (18 pixels).
    static constexpr int kFrameWidth = 6;
    static constexpr int kFrameHeight = 24;
    static constexpr int kOuterWidth = 500;
    static constexpr int kOuterHeight = 300;
    static constexpr int kMinOuterWidth = 400;

    // Shows the chart (a VerticalBarChart) as bars with depth.
    ChartWindow(std::unique_ptr<Chart> chart, QWidget* owner);
    ~ChartWindow() override;

    Chart* chart() const { return m_chart.get(); }
    QPushButton* button(int id) const;

    void nextPage();
    void switchBody();
    void switchLegend();

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void mousePressEvent(QMouseEvent*) override;

private:
    void placeButtons();
    void showBody(Chart::Kind kind);
    void trace(const char* what) const;

    std::unique_ptr<Chart> m_chart;
    QPushButton* m_next;
    QPushButton* m_pieBar;
    QPushButton* m_switch;
    QPushButton* m_close;
};

} // namespace vb
