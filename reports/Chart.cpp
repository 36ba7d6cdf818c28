/*
 * Turns labelled values into the shapes and texts of one page, leaving body and scale to the
 * subclasses. setSize and then recalc come before paint, as recalc sets the margins, spacing and
 * scale that the drawing uses. paint builds the slots once and gives them to both body and legend,
 * so that their places agree.
 */
#include "reports/Chart.h"

#include "reports/BarChart3D.h"
#include "reports/PieChart.h"
#include "reports/VerticalBarChart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace vb {

namespace {

// Legend box: its distance from the right edge, width, top, and where the
// value texts end.
constexpr int kLegendFromRight = 215;
constexpr int kLegendWidth = 200;
constexpr int kLegendTop = 20;
constexpr int kValueEnd = 192;

QByteArray format(const char* pattern, double value) {
    char buf[64];
    // snprintf cuts a text that would overrun the buffer to 63 characters.
    std::snprintf(buf, sizeof buf, pattern, value);
    return QByteArray(buf);
}

} // namespace

int nearest(double x) {
    return int(std::lround(x));
}

std::unique_ptr<Chart> Chart::make(Kind kind, ChartData data) {
    switch (kind) {
    case Kind::VerticalBar:
        return std::make_unique<VerticalBarChart>(std::move(data));
    case Kind::Bar3D:
        return std::make_unique<BarChart3D>(std::move(data));
    case Kind::Pie:
        break;
    }
    return std::make_unique<PieChart>(std::move(data));
}

std::unique_ptr<Chart> Chart::switchTo(Kind kind) {
    // make takes the data away, so this chart gets a fresh empty set with the same value order.
    // Margins and scale are not copied: the new chart needs recalc before it is painted.
    std::unique_ptr<Chart> next = make(kind, std::move(m_data));
    m_data = ChartData(next->m_data.valueOrder());
    next->m_title = m_title;
    next->m_first = m_first;
    next->m_showPercent = m_showPercent;
    next->m_pageMaximum = m_pageMaximum;
    next->m_width = m_width;
    next->m_height = m_height;
    return next;
}

void Chart::setSize(int width, int height) {
    m_width = width;
    m_height = height;
}

void Chart::setMargins() {
    m_left = 10;
    m_top = 30;
}

void Chart::setSpacing() {
    m_spacing = 10;
}

double Chart::pageMaximum() {
    // 0 stands for "not yet computed", so a maximum of 0 is worked out again at the next call.
    if (m_pageMaximum != 0)
        return m_pageMaximum;
    double m = m_data.maxInRange(m_first, m_first + kPageItems - 1);
    // With 15 items the first page's twelfth place shows the sum of items 11 to 14, which may
    // exceed every single value and so must count for the scale.
    if (m_first + kPageItems < count())
        m = std::max(m, m_data.sumFrom(m_first + kPageItems - 1));
    m_pageMaximum = m;
    return m;
}

void Chart::recalc() {
    const double m = pageMaximum();
    // Without a positive maximum there is nothing to scale by, and the old geometry stays.
    if (m > 0) {
        setMargins();
        setSpacing();
        computeScale(m);
    }
}

int Chart::legendHeight() const {
    // Twelve items give 15 * 12 + 35 = 215, the height at which the box stops growing.
    return count() <= kPageItems ? 15 * count() + 35 : 215;
}

void Chart::nextPage() {
    // A page that would only repeat the last item of the page before is
    // never shown: the page after the one reaching the end is the first.
    if (m_first + kPageItems >= count())
        m_first = 0;
    else
        m_first += kPageItems - 1;
}

QByteArray Chart::nextLabel() const {
    return (isLastPage() ? QByteArray("&First ") : QByteArray("&Next ")) +
           QByteArray::number(kPageItems);
}

std::vector<ChartSlot> Chart::pageSlots() const {
    std::vector<ChartSlot> slots;
    const int last = std::min(m_first + kPageItems - 1, count() - 1);
    for (int k = m_first; k <= last; ++k) {
        // A last place that holds the very last item keeps its own label: with 23 items the second
        // page runs from 11 to 22 and needs no "Other".
        if (k == last && count() > kPageItems && k != count() - 1)
            slots.push_back({kOther, m_data.sumFrom(k), true});
        else
            slots.push_back({m_data.at(k).label, m_data.at(k).value, false});
    }
    return slots;
}

ChartDrawing Chart::paint(int titleWidth) const {
    ChartDrawing out;
    if (!m_title.isEmpty())
        drawTitle(out, titleWidth);
    if (m_data.isEmpty()) {
        out.emptyText = ChartText{kEmpty, 1, 2};
        return out;
    }
    const std::vector<ChartSlot> slots = pageSlots();
    drawBody(out, slots);
    drawLegend(out, slots);
    return out;
}

void Chart::drawTitle(ChartDrawing& out, int titleWidth) const {
    // With a margin of 10, a measure of 200 and a title 80 wide, x is 10 + 120 / 2 = 70; a title
    // wider than the measure starts at the margin.
    const int x = std::max(m_left, m_left + nearest(m_horizontal - titleWidth) / 2);
    out.title = ChartText{m_title, x, 1, false, kTitleColor};
}

void Chart::drawLegend(ChartDrawing& out, const std::vector<ChartSlot>& slots) const {
    const double total = m_data.sumFrom(0);
    const int h = legendHeight();
    const int x0 = m_width - kLegendFromRight;
    out.legendFrame = ChartRect{x0, kLegendTop, x0 + kLegendWidth, kLegendTop + h};
    for (size_t j = 0; j < slots.size(); ++j) {
        const int y = 30 + 15 * int(j);
        const uint32_t color = ChartPalette::color(int(j));
        out.legendSquares.push_back({ChartRect{x0 + 10, y, x0 + 20, y + 10}, color});
        out.legendLabels.push_back({slots[j].label, x0 + 30, y - 3});
        // Rounding at a factor of 1000 keeps one decimal: 1 of 3 gives 333, shown as 33.3%. A
        // total of 0 or less shows 0.0% instead of dividing.
        const QByteArray value =
            m_showPercent ? format("%12.1f%%",
                                   total > 0 ? nearest(slots[j].value * 1000 / total) / 10.0 : 0.0)
                          : format("%12.2f", nearest(slots[j].value * 100) / 100.0);
        out.legendValues.push_back({value, x0 + kValueEnd, y - 3, true});
    }
    // The frame ends at kLegendTop + h, so y = h leaves 20 pixels below the line for the total.
    out.totalLine = ChartLine{{x0 + 30, h}, {x0 + 190, h}};
    out.totalLabel = ChartText{m_first == 0 ? "Total:" : "Sub-Total:", x0 + 30, h + 2};
    // On later pages the sum runs from the page's first item to the end of the data, while the
    // percentages above still refer to the full total.
    out.totalValue = ChartText{format("%10.2f", m_first == 0 ? total : m_data.sumFrom(m_first)),
                               x0 + kValueEnd, h + 2, true};
}

} // namespace vb
