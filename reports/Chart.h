#pragma once
// A chart of labelled values as plain shapes and texts: title, body (bars or
// pie), legend with percentages or values and the total. At most twelve
// values are drawn at a time; with more, the twelfth place of a page stands
// for "Other" (the sum of the rest), and pages overlap by that place. The
// largest value of the first page (its "Other" included) is kept as the
// scale of every page for the chart's life, so pages compare at a glance.
//
// A chart window holds one chart and replaces it by another kind when the
// user switches between bars and pie; the new one takes over everything but
// the geometry. The window's painter replays the drawing with QPainter.

#include "reports/ChartData.h"

#include <QByteArray>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace vb {

struct ChartPoint {
    int x = 0;
    int y = 0;
    bool operator==(const ChartPoint&) const = default;
};

// right and bottom lie just outside, as the drawing calls take rectangles.
struct ChartRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool operator==(const ChartRect&) const = default;
};

struct ChartText {
    QByteArray text;
    // Top-left of the text, or with alignRight its top-right.
    int x = 0;
    int y = 0;
    bool alignRight = false;
    uint32_t color = 0x000000;
    bool operator==(const ChartText&) const = default;
};

struct ChartLine {
    ChartPoint from;
    ChartPoint to;
    uint32_t color = 0x000000;
    bool operator==(const ChartLine&) const = default;
};

// One bar: the front face; for bars with depth also the side and top faces,
// all filled in the slot's colour and outlined in black.
struct ChartBar {
    ChartRect front;
    std::vector<ChartPoint> side;
    std::vector<ChartPoint> top;
    uint32_t color = 0;
};

// One pie segment of the ellipse in bounds, from angle start to end
// (radians, growing clockwise on the screen from three o'clock); from and
// to are the points on the ellipse at end and start.
struct ChartSlice {
    ChartRect bounds;
    double start = 0;
    double end = 0;
    ChartPoint from;
    ChartPoint to;
    uint32_t color = 0;
};

struct ChartSquare {
    ChartRect rect;
    uint32_t color = 0;
};

// What a page of a chart looks like, in window coordinates.
struct ChartDrawing {
    std::optional<ChartText> title;
    std::optional<ChartText> emptyText; // "(Empty chart)" when there are no items
    std::vector<ChartBar> bars;
    std::vector<ChartSlice> slices;
    std::vector<ChartLine> axisLines;     // value axis and its ticks
    std::vector<ChartText> axisTexts;     // in the axis font
    std::optional<ChartRect> legendFrame; // black top and left edge, white right and bottom
    std::vector<ChartSquare> legendSquares;
    std::vector<ChartText> legendLabels;
    std::vector<ChartText> legendValues;
    std::optional<ChartLine> totalLine;
    std::optional<ChartText> totalLabel;
    std::optional<ChartText> totalValue;
};

// One place of a page: the item drawn there, or "Other".
struct ChartSlot {
    QByteArray label;
    double value = 0;
    bool other = false;
    bool operator==(const ChartSlot&) const = default;
};

namespace ChartPalette {
inline constexpr uint32_t kColors[14] = {
    0xFF0000, 0x0000FF, 0x00FF00, 0xFFFF00, 0xFF00FF, 0x00FFFF, 0x800000,
    0x008000, 0x000080, 0x808000, 0x800080, 0xFFFFFF, 0x000000, 0x808080,
};
// The colour of the j-th place of a page.
inline uint32_t color(int j) {
    return kColors[j % 14];
}
} // namespace ChartPalette

class Chart {
public:
    enum class Kind { VerticalBar, Bar3D, Pie };

    static constexpr int kPageItems = 12;
    static constexpr uint32_t kTextBackground = 0xC6C6C6;
    static constexpr uint32_t kTitleColor = 0x0000FF;
    static constexpr const char* kOther = "Other";
    static constexpr const char* kEmpty = "(Empty chart)";
    static constexpr const char* kNoChart = "Error: No chart";

    static std::unique_ptr<Chart> make(Kind kind, ChartData data);
    virtual ~Chart() = default;

    virtual Kind kind() const = 0;
    // The same chart drawn as another kind: title, data, page, legend mode
    // and the cached scale go over; this chart is left without data.
    std::unique_ptr<Chart> switchTo(Kind kind);

    const QByteArray& title() const { return m_title; }
    void setTitle(const QByteArray& title) { m_title = title; }
    const ChartData& data() const { return m_data; }
    int count() const { return m_data.count(); }

    // The window's outer size.
    int width() const { return m_width; }
    int height() const { return m_height; }
    void setSize(int width, int height);

    int left() const { return m_left; }
    int top() const { return m_top; }
    int spacing() const { return m_spacing; }
    // Bars: bar width and pixels per unit. Pie: its width and height.
    double horizontalMeasure() const { return m_horizontal; }
    double verticalMeasure() const { return m_vertical; }

    int first() const { return m_first; }
    bool showPercent() const { return m_showPercent; }
    void toggleShowPercent() { m_showPercent = !m_showPercent; }

    // The largest value of the first page its first call sees (an "Other"
    // sum included), kept from then on; 0 until there is one.
    double pageMaximum();
    // Margins, spacing and scale for the current size.
    void recalc();

    // The legend box height: it grows with the items up to a full page.
    int legendHeight() const;
    bool hasPages() const { return count() > kPageItems; }
    // The last page is shown (the Next button then reads First).
    bool isLastPage() const { return m_first > 0 && m_first + kPageItems >= count(); }
    // The next page, or back to the first after the last.
    void nextPage();
    // The text of the paging button.
    QByteArray nextLabel() const;

    std::vector<ChartSlot> pageSlots() const;
    // titleWidth: the title's width in the window's font.
    ChartDrawing paint(int titleWidth) const;

protected:
    Chart(ChartData data) : m_data(std::move(data)) {}

    virtual void drawBody(ChartDrawing& out, const std::vector<ChartSlot>& slots) const = 0;
    virtual void computeScale(double maximum) = 0;
    virtual void setMargins();
    virtual void setSpacing();

    void drawTitle(ChartDrawing& out, int titleWidth) const;
    void drawLegend(ChartDrawing& out, const std::vector<ChartSlot>& slots) const;

    QByteArray m_title;
    ChartData m_data;
    double m_horizontal = 0;
    double m_vertical = 0;
    int m_width = 0;
    int m_height = 0;
    int m_left = 10;
    int m_top = 30;
    int m_spacing = 10;
    int m_first = 0;
    bool m_showPercent = true;
    double m_pageMaximum = 0;
};

// nearest(x): halves away from zero.
int nearest(double x);

} // namespace vb
