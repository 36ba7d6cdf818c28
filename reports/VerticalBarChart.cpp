/*
 * Works out the flat bar chart's geometry. computeScale() derives bar width and pixels per unit
 * from the margins, spacing and chart size, so those must be set first; front() and drawAxis()
 * then apply the same vertical scale, which keeps bars and axis marks in step.
 */
#include "reports/VerticalBarChart.h"

#include <algorithm>
#include <cstdio>

namespace vb {

void VerticalBarChart::setMargins() {
    m_left = 50;
    m_top = 30;
}

void VerticalBarChart::setSpacing() {
    m_spacing = 8;
}

void VerticalBarChart::computeScale(double maximum) {
    const int m = std::min(count(), kPageItems);
    // At width 500 with 4 bars, (500 - 200 - 50 - 10 - 8) / 4 - 8 gives bars 50 wide.
    m_horizontal = double(m_width - 200 - m_left - 10 - m_spacing) / m - m_spacing;
    m_vertical = double(m_height - 2 * m_top) / maximum;
}

ChartRect VerticalBarChart::front(int j, double value) const {
    // Screen y grows downwards, so a taller bar has a smaller top.
    const int base = m_height - m_top;
    const int x = m_left + nearest(j * (m_horizontal + m_spacing));
    return ChartRect{x, base - nearest(value * m_vertical), nearest(x + m_horizontal), base};
}

void VerticalBarChart::drawBody(ChartDrawing& out, const std::vector<ChartSlot>& slots) const {
    for (size_t j = 0; j < slots.size(); ++j)
        out.bars.push_back({front(int(j), slots[j].value), {}, {}, ChartPalette::color(int(j))});
    drawAxis(out);
}

void VerticalBarChart::drawAxis(ChartDrawing& out) const {
    const int base = m_height - m_top;
    const int x = m_left - 5;
    out.axisLines.push_back({{x, m_top}, {x, base}});
    for (const double value : {m_pageMaximum, m_pageMaximum / 2, 0.0}) {
        const int y = base - nearest(value * m_vertical);
        out.axisLines.push_back({{m_left - 7, y}, {m_left - 3, y}});
        char buf[64];
        std::snprintf(buf, sizeof buf, "%10.1f", value);
        out.axisTexts.push_back({QByteArray(buf), m_left - 8, y - 8, true});
    }
}

} // namespace vb
