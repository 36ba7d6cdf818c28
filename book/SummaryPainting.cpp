/*
 * Turns the state of a summary button into an ordered list of drawing steps. It first settles font
 * and text position from the caption, then emits background, frame, cell texts, edge and focus
 * dots. Later steps paint over earlier ones, so their order is part of the result.
 */
#include "book/SummaryPainting.h"

#include <algorithm>

namespace vb {

namespace {

SummaryPaintOp fill(PixelRect r, uint32_t color) {
    SummaryPaintOp op;
    op.kind = SummaryPaintOp::Fill;
    op.rect = r;
    op.color = color;
    return op;
}

SummaryPaintOp frame(PixelRect r, uint32_t color) {
    SummaryPaintOp op = fill(r, color);
    op.kind = SummaryPaintOp::Frame;
    return op;
}

} // namespace

std::vector<SummaryPaintOp> SummaryPainting::paint(const SummaryFace& face, const TextMeasure& font,
                                                   const TextMeasure& small) {
    std::vector<SummaryPaintOp> ops;
    const int w = face.width;
    const int h = face.height;
    const PixelRect client{0, 0, w, h};
    const PixelRect inner{1, 1, w - 1, h - 1};
    const int innerWidth = inner.width();
    const int innerHeight = inner.height();

    // Erasing the background.
    ops.push_back(fill(client, face.backColor));
    ops.push_back(frame(client, kBlack));

    // Placement from the button's own caption in its own font; a button too
    // low for that font takes the small one.
    int textHeight = font.height();
    int captionWidth = font.width(face.caption);
    // An inner height of 20 and a font height of 14 give (20 - 14) / 2 + 1 = 4. With an inner
    // height of 16 the test fails, and the 0 selects the small font below.
    int vOffset = innerHeight > textHeight + 2 ? (innerHeight - textHeight) / 2 + 1 : 0;
    int hOffset = face.centred ? (innerWidth - captionWidth) / 2 : kTextInset;
    const bool useSmall = vOffset == 0;
    if (useSmall) {
        textHeight = small.height();
        captionWidth = small.width(face.caption);
        vOffset = (innerHeight - textHeight) / 2;
        if (face.centred)
            hOffset = (innerWidth - captionWidth) / 2;
    }
    const TextMeasure& used = useSmall ? small : font;

    if (face.cells) {
        const int clip = inner.right - kTextInset;
        uint32_t color = face.textColor;
        int rectLeft = inner.left;
        int textX = hOffset;
        const int textY = vOffset + 1;
        for (const SummaryCell& cell : *face.cells) {
            // A cell's colour stays in force for the cells after it until another cell brings its
            // own.
            if (cell.color != 0)
                color = cell.color;
            PixelRect r{rectLeft, inner.top, std::min(rectLeft + int(cell.width), clip),
                        inner.bottom};
            // A cell that starts beyond the clip edge gets an empty rectangle instead of a
            // negative width: left 100 with clip 93 ends at 100.
            if (r.right < r.left)
                r.right = r.left;
            SummaryPaintOp op;
            op.kind = SummaryPaintOp::Text;
            op.rect = r;
            op.color = color;
            op.background = face.backColor;
            op.text = cell.text;
            op.smallFont = useSmall;
            op.x =
                cell.leftAligned ? textX : textX + r.width() - used.width(cell.text) - kTextInset;
            op.y = textY;
            ops.push_back(op);
            rectLeft = r.right + 1;
            // The text position advances by the full cell width even where the rectangle was
            // clipped. Widths 132 and 64 from a start of 6 put left-aligned texts at 6, 139 and
            // 204.
            textX += cell.width + 1;
        }
    }

    if (useSmall)
        ops.push_back(frame(client, kBlack));

    // The raised edge just inside the frame, sunken while pressed.
    const uint32_t lit = face.pressed ? kGrey : kWhite;
    const uint32_t shade = face.pressed ? kWhite : kGrey;
    ops.push_back(fill({1, 1, 2, h - 1}, lit));           // left, down to the bottom corner
    ops.push_back(fill({1, 1, w - 2, 2}, lit));           // top, short of the right corner
    ops.push_back(fill({w - 2, 1, w - 1, h - 1}, shade)); // right
    ops.push_back(fill({2, h - 2, w - 1, h - 1}, shade)); // bottom

    if (face.focused) {
        // The dots keep 4 pixels from the sides if the caption leaves room, else 2. Caption width
        // and text height belong to the font chosen above.
        const int b = innerWidth > captionWidth + 4 ? 4 : 2;
        const int c = innerHeight > textHeight + 2 ? 3 : 2;
        SummaryPaintOp op;
        op.kind = SummaryPaintOp::FocusDots;
        op.rect = {b, c, innerWidth - b, innerHeight - c + 1};
        ops.push_back(op);
    }
    return ops;
}

} // namespace vb
