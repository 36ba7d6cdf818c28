/*
 * Cuts one run of address blocks into sheets and gathers the label texts of a requested page from
 * LabelSheet.
 */
#include "settings/LabelPrintout.h"

#include <algorithm>

namespace vb {

LabelPrintout::LabelPrintout(LabelSheet sheet, int start, std::vector<Block> blocks)
    : m_sheet(std::move(sheet)), m_start(std::clamp(start, 1, std::max(m_sheet.count(), 1))),
      m_blocks(std::move(blocks)) {}

PageDrawing LabelPrintout::page(int p, const TextMetrics& font, int dpi) const {
    PageDrawing out;
    if (p < 1 || p > pageCount())
        return out;
    // The labels before this sheet, the first sheet's unused ones counted.
    const int before = (p - 1) * m_sheet.count() - (m_start - 1);
    // Started at label 5 of 30, page 1 has before at -4 and takes blocks 0 to 25; page 2 has 26
    // and goes on from there.
    const int first = std::max(before, 0);
    const int last = std::min(before + m_sheet.count(), labelCount());
    for (int n = first; n < last; ++n) {
        const PageDrawing label =
            m_sheet.texts(m_sheet.place(n, m_start).label, m_blocks[size_t(n)], font, dpi);
        out.insert(out.end(), label.begin(), label.end());
    }
    return out;
}

} // namespace vb
