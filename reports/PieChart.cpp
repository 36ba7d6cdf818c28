/*
 * Draws the page's values as slices of one disc, each with the share its value has of the page
 * total. The steps build on each other: setMargins gives the offsets computeScale subtracts, and
 * computeScale leaves the diameter drawBody uses.
 */
#include "reports/PieChart.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vb {

void PieChart::setMargins() {
    m_left = 10;
    m_top = 30;
}

void PieChart::computeScale(double) {
    // A chart 800 wide and 460 high leaves min(400, 580), so the diameter is 380.
    const double size =
        0.95 * std::min(double(m_height - 2 * m_top), double(m_width - 200 - 10 - m_left));
    m_horizontal = size;
    m_vertical = size;
}

void PieChart::drawBody(ChartDrawing& out, const std::vector<ChartSlot>& slots) const {
    const double d = m_horizontal;
    const double r = d / 2;
    const ChartRect bounds{m_left, m_top, nearest(m_left + d), nearest(m_top + d)};
    auto point = [&](double t) {
        return ChartPoint{m_left + nearest(std::cos(t) * r + r),
                          m_top + nearest(std::sin(t) * r + r)};
    };
    double pageTotal = 0;
    for (const ChartSlot& s : slots)
        pageTotal += s.value;
    // Without a positive total the divisions below would have no meaningful result.
    if (pageTotal <= 0)
        return;
    double sum = 0;
    for (size_t j = 0; j < slots.size(); ++j) {
        // Angles come from the running sum, so each slice starts exactly where the one before
        // ended: values 1 and 3 meet at a quarter turn.
        const double a = sum * 2 * std::numbers::pi / pageTotal;
        sum += slots[j].value;
        const double b = sum * 2 * std::numbers::pi / pageTotal;
        const ChartPoint from = point(b);
        const ChartPoint to = point(a);
        // A sliver too thin to show is left out; a whole disc is not.
        if (from == to && slots[j].value < pageTotal / 10)
            continue;
        // The color follows the slot's index, so skipping a sliver does not shift the colors after
        // it.
        out.slices.push_back({bounds, a, b, from, to, ChartPalette::color(int(j))});
    }
}

} // namespace vb
