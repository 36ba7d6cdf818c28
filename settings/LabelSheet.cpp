/*
 * Expands a product's grids into one list of label boxes in reading order and answers questions by
 * index into it. place() is the arithmetic that sheetCount() and nextStart() build on; texts()
 * takes the rectangle of textArea() in points, converts it to device units and fits the lines into
 * it.
 */
#include "settings/LabelSheet.h"

#include <algorithm>
#include <cmath>

namespace vb {

namespace {

// Rows of different grids that a user sees as one row are a rounding error apart.
long long rowOf(double y) {
    // Hundredths of a point: tops of 36.001 and 36.004 both give 3600 and sort as one row.
    return std::llround(y * 100);
}

// The longest start of the line that is no wider than width.
QByteArrayView fitting(QByteArrayView line, const TextMetrics& font, int width) {
    if (font.width(line) <= width)
        return line;
    qsizetype lo = 0;
    qsizetype hi = line.size() - 1;
    // The first lo bytes fit and the answer is never above hi; rounding mid up makes lo = mid
    // advance, so two neighbouring bounds cannot loop for ever. If not even one byte fits, the
    // result is empty.
    while (lo < hi) {
        const qsizetype mid = (lo + hi + 1) / 2;
        if (font.width(line.first(mid)) <= width)
            lo = mid;
        else
            hi = mid - 1;
    }
    return line.first(lo);
}

} // namespace

LabelSheet::LabelSheet(LabelTemplate product) : m_product(std::move(product)) {
    for (const LabelLayout& l : m_product.layouts)
        for (int iy = 0; iy < l.ny; ++iy)
            for (int ix = 0; ix < l.nx; ++ix)
                m_labels.emplace_back(l.x0 + ix * l.dx, l.y0 + iy * l.dy, m_product.width,
                                      m_product.height);
    std::stable_sort(m_labels.begin(), m_labels.end(), [](const QRectF& a, const QRectF& b) {
        const long long ra = rowOf(a.top());
        const long long rb = rowOf(b.top());
        return ra != rb ? ra < rb : a.left() < b.left();
    });
}

QRectF LabelSheet::textArea(int i) const {
    const QRectF box = label(i);
    const double margin = m_product.margin();
    if (m_product.shape == LabelTemplate::Shape::Round) {
        const double radius = box.width() / 2 - margin;
        if (radius <= 0)
            return {};
        // Half the side of the square inside the circle: a radius of 36 gives about 25.5.
        const double half = radius / std::sqrt(2.0);
        return {box.center().x() - half, box.center().y() - half, 2 * half, 2 * half};
    }
    // The corner of the text's rectangle stays on or inside the corner's arc.
    const double inset = std::max(margin, m_product.cornerRadius * (1 - 1 / std::sqrt(2.0)));
    if (2 * inset >= box.width() || 2 * inset >= box.height())
        return {};
    return box.adjusted(inset, inset, -inset, -inset);
}

LabelSheet::Place LabelSheet::place(int n, int start) const {
    if (m_labels.empty())
        return {};
    // With 30 labels and start 5, n = 26 gives at = 30: sheet 1, label 0, the first label of the
    // second sheet.
    const int at = std::clamp(start, 1, count()) - 1 + n;
    return {at / count(), at % count()};
}

int LabelSheet::sheetCount(int labels, int start) const {
    if (labels <= 0)
        return 0;
    return place(labels - 1, start).sheet + 1;
}

int LabelSheet::nextStart(int labels, int start) const {
    // The place of the label after the last one printed; a sheet filled exactly gives 1.
    return place(labels, start).label + 1;
}

PageDrawing LabelSheet::texts(int i, const QList<QByteArray>& lines, const TextMetrics& font,
                              int dpi) const {
    const QRectF area = textArea(i);
    if (area.isEmpty())
        return {};
    // Whole device units inside the area.
    const double scale = dpi / 72.0;
    const int left = int(std::ceil(area.left() * scale));
    const int top = int(std::ceil(area.top() * scale));
    const int width = int(std::floor(area.right() * scale)) - left;
    const int height = int(std::floor(area.bottom() * scale)) - top;
    const int lineHeight = std::max(font.lineHeight(), 1);
    PageDrawing out;
    for (int k = 0; k < lines.size() && (k + 1) * lineHeight <= height; ++k) {
        const QByteArrayView text = fitting(lines[k], font, width);
        // An empty line draws nothing but still takes its line height, as the offset uses k.
        if (!text.isEmpty())
            out.push_back({left, top + k * lineHeight, width, lineHeight, StyleCode::None,
                           text.toByteArray()});
    }
    return out;
}

} // namespace vb
