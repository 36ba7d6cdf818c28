#pragma once
// One column of a record summary button: a text, the column's width, its
// alignment and its colour (0: the button's own text colour).

#include <QByteArray>
#include <QByteArrayView>
#include <algorithm>
#include <cstdint>
#include <vector>

namespace vb {

struct SummaryCell {
    static constexpr int kMaxText = 50;

    QByteArray text;
    uint16_t width = 0;
    bool leftAligned = true;
    uint32_t color = 0; // 0xRRGGBB; 0 keeps the colour in use

    SummaryCell() = default;
    // The text is cut to kMaxText characters.
    SummaryCell(QByteArrayView text, uint16_t width, bool leftAligned = true, uint32_t color = 0)
        : text(text.first(std::min<qsizetype>(text.size(), kMaxText)).toByteArray()), width(width),
          leftAligned(leftAligned), color(color) {}

    bool operator==(const SummaryCell&) const = default;
};

using SummaryCells = std::vector<SummaryCell>;

} // namespace vb
