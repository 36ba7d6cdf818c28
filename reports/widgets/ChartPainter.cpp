/*
 * Draws a finished ChartDrawing, taking positions and colours from it and computing no layout
 * beyond shifting right-aligned texts. paint() works from back to front: title, bars and slices,
 * axis, legend frame and squares, legend texts and the total. text() and line() set the pen
 * themselves, while brush, font and background are painter state that paint() sets and later steps
 * depend on.
 */
#include "reports/widgets/ChartPainter.h"

#include "platform/Codec.h"

#include <QPainter>
#include <QPolygon>
#include <cmath>
#include <numbers>

namespace vb {

namespace {

QColor rgb(uint32_t c) {
    return QColor(int((c >> 16) & 0xFF), int((c >> 8) & 0xFF), int(c & 0xFF));
}

// The pixels a filled and outlined rectangle covers: right and bottom are
// outside it.
QRect inside(const ChartRect& r) {
    return QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1));
}

QPolygon polygon(const std::vector<ChartPoint>& points) {
    QPolygon poly;
    for (const ChartPoint& pt : points)
        poly << QPoint(pt.x, pt.y);
    return poly;
}

// For a right-aligned text t.x is the right edge, so the width is measured first: at x 42 and 30
// pixels wide it starts at 12. The measure uses the painter's current font, which must therefore
// be set before the call.
void text(QPainter& p, const ChartText& t) {
    const QString s = Codec::toUnicode(t.text);
    const QFontMetrics fm(p.font());
    const int w = fm.horizontalAdvance(s);
    const int x = t.alignRight ? t.x - w : t.x;
    p.setPen(rgb(t.color));
    p.drawText(QRect(x, t.y, w, fm.height()), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, s);
}

void line(QPainter& p, const ChartLine& l) {
    p.setPen(rgb(l.color));
    p.drawLine(l.from.x, l.from.y, l.to.x, l.to.y);
}

// QPainter counts pie angles in sixteenths of a degree: half pi becomes 90 * 16 = 1440.
int sixteenths(double radians) {
    return int(std::lround(radians * 180.0 / std::numbers::pi * 16.0));
}

} // namespace

QFont ChartPainter::axisFont() {
    QFont f(QStringLiteral("Liberation Serif"));
    f.setStyleHint(QFont::Serif);
    f.setPixelSize(12);
    f.setWeight(QFont::Normal);
    return f;
}

void ChartPainter::paint(QPainter& p, const ChartDrawing& d, const QFont& axis) {
    // In opaque mode QPainter fills the area behind a text with the background colour.
    p.setBackgroundMode(Qt::OpaqueMode);
    p.setBackground(rgb(Chart::kTextBackground));
    if (d.title)
        text(p, *d.title);
    if (d.emptyText)
        text(p, *d.emptyText);

    for (const ChartBar& bar : d.bars) {
        p.setPen(Qt::black);
        p.setBrush(rgb(bar.color));
        p.drawRect(inside(bar.front));
        if (!bar.side.empty())
            p.drawPolygon(polygon(bar.side));
        if (!bar.top.empty())
            p.drawPolygon(polygon(bar.top));
    }
    for (const ChartSlice& s : d.slices) {
        p.setPen(Qt::black);
        p.setBrush(rgb(s.color));
        // Angles grow clockwise on the screen, QPainter's counter-clockwise.
        p.drawPie(inside(s.bounds), -sixteenths(s.start), -sixteenths(s.end - s.start));
    }
    p.setBrush(Qt::NoBrush);

    // The caller's font comes back after the axis, since text() would otherwise measure and draw
    // the legend in the axis font.
    const QFont own = p.font();
    p.setFont(axis);
    for (const ChartLine& l : d.axisLines)
        line(p, l);
    for (const ChartText& t : d.axisTexts)
        text(p, t);
    p.setFont(own);

    if (d.legendFrame) {
        const ChartRect& r = *d.legendFrame;
        // Black above and left with white below and right makes the frame look sunken.
        p.setPen(Qt::black);
        p.drawLine(r.left, r.top, r.right, r.top);
        p.drawLine(r.left, r.top, r.left, r.bottom);
        p.setPen(Qt::white);
        p.drawLine(r.right, r.top, r.right, r.bottom);
        p.drawLine(r.left, r.bottom, r.right, r.bottom);
    }
    for (const ChartSquare& sq : d.legendSquares) {
        p.setPen(Qt::black);
        p.setBrush(rgb(sq.color));
        p.drawRect(inside(sq.rect));
    }
    p.setBrush(Qt::NoBrush);
    // The values are padded with blanks on the left; the labels go on top
    // so that a long label is never covered by them.
    for (const ChartText& t : d.legendValues)
        text(p, t);
    for (const ChartText& t : d.legendLabels)
        text(p, t);
    if (d.totalLine)
        line(p, *d.totalLine);
    if (d.totalLabel)
        text(p, *d.totalLabel);
    if (d.totalValue)
        text(p, *d.totalValue);
}

} // namespace vb
