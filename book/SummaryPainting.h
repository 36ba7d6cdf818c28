#pragma once
// How a record summary button is drawn, as a list of plain drawing steps:
// background and black frame, the cells clipped short of the right edge, the
// raised (or pressed) edge and the focus dots. The widget only replays them.

#include "book/SummaryCell.h"
#include "book/TextMeasure.h"
#include "platform/PixelRect.h"

#include <QByteArray>
#include <cstdint>
#include <vector>

namespace vb {

struct SummaryPaintOp {
    enum Kind {
        Fill,      // rect in color
        Frame,     // 1-pixel outline of rect in color
        Text,      // text at (x, y) (top-left of the line), clipped to rect
        FocusDots, // every second pixel of the outline of rect, inverted
    };
    Kind kind = Fill;
    PixelRect rect;
    uint32_t color = 0;
    // Text only.
    int x = 0;
    int y = 0;
    QByteArray text;
    uint32_t background = 0;
    bool smallFont = false;

    bool operator==(const SummaryPaintOp&) const = default;
};

struct SummaryFace {
    int width = 0;
    int height = 0;
    const SummaryCells* cells = nullptr; // none: a blank button
    QByteArray caption;                  // the button's own text, normally empty
    uint32_t textColor = 0x000000;
    uint32_t backColor = 0xFFFFFF;
    bool pressed = false;
    bool focused = false;
    bool centred = false;
};

class SummaryPainting {
public:
    static constexpr uint32_t kBlack = 0x000000;
    static constexpr uint32_t kWhite = 0xFFFFFF;
    static constexpr uint32_t kGrey = 0x808080;
    static constexpr int kTextInset = 6; // text start and clip distance from the edges

    // font is the button's own font; small is the small button font, taken
    // when the button is too low for its own.
    static std::vector<SummaryPaintOp> paint(const SummaryFace& face, const TextMeasure& font,
                                             const TextMeasure& small);
    // Where the cells' clip edge lies for a button this wide.
    static int clipEdge(int width) { return width - 1 - kTextInset; }
};

} // namespace vb
