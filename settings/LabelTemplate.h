#pragma once
// One label product of the label catalogue: its maker and part, its paper,
// the shape and size of a label, the margin its text keeps, and the grids
// (layouts) its labels sit in. Lengths are in points (1/72 inch) from the
// paper's top-left corner.

#include <QString>
#include <vector>

namespace vb {

struct LabelLayout {
    int nx = 1;
    int ny = 1;
    double x0 = 0;
    double y0 = 0;
    double dx = 0;
    double dy = 0;
    bool operator==(const LabelLayout&) const = default;
};

struct LabelTemplate {
    enum class Shape { Rectangle, Round };

    // Where a template gives no margin for its text: 1/16 inch.
    static constexpr double kDefaultMargin = 72.0 / 16;

    QString brand;
    QString part;
    QString description;
    QString paperId; // "A4", "US-Letter", ... or "Other"
    double pageWidth = 0;
    double pageHeight = 0;
    Shape shape = Shape::Rectangle;
    // The box of one label; a round label's is the circle's square.
    double width = 0;
    double height = 0;
    double cornerRadius = 0;
    // Negative: none given.
    double markupMargin = -1;
    std::vector<LabelLayout> layouts;

    int labelsPerSheet() const;
    double margin() const { return markupMargin >= 0 ? markupMargin : kDefaultMargin; }
    // "Avery 5160 — Address Labels (US-Letter, 30 per sheet)".
    QString displayName() const;
};

} // namespace vb
