/*
 * Gives each slot a front face plus side and top faces shifted right and up by half the spacing,
 * then adds the axis.
 */
#include "reports/BarChart3D.h"

namespace vb {

void BarChart3D::drawBody(ChartDrawing& out, const std::vector<ChartSlot>& slots) const {
    const int d = m_spacing / 2;
    const int base = m_height - m_top;
    for (size_t j = 0; j < slots.size(); ++j) {
        const ChartRect f = front(int(j), slots[j].value);
        // right lies just outside the face, so its last column is right - 1.
        const int r = f.right - 1;
        ChartBar bar{f, {}, {}, ChartPalette::color(int(j))};
        bar.side = {{r, base - 1}, {r + d, base - d - 1}, {r + d, f.top - d}, {r, f.top}};
        bar.top = {{f.left, f.top}, {f.left + d, f.top - d}, {r + d, f.top - d}, {r, f.top}};
        out.bars.push_back(std::move(bar));
    }
    drawAxis(out);
}

} // namespace vb
