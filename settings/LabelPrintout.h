#pragma once
// The sheets of one label run: each addressee's lines on its label, the
// first sheet started at the label the user gave, a new sheet whenever one is
// full. A page is the texts of its labels in device units.

#include "settings/LabelSheet.h"

#include <QByteArray>
#include <QList>
#include <vector>

namespace vb {

class LabelPrintout {
public:
    using Block = QList<QByteArray>;

    LabelPrintout(LabelSheet sheet, int start, std::vector<Block> blocks);

    const LabelSheet& sheet() const { return m_sheet; }
    int start() const { return m_start; }
    int labelCount() const { return int(m_blocks.size()); }
    int pageCount() const { return m_sheet.sheetCount(labelCount(), m_start); }
    // Page p counts from 1.
    PageDrawing page(int p, const TextMetrics& font, int dpi) const;

private:
    LabelSheet m_sheet;
    int m_start;
    std::vector<Block> m_blocks;
};

} // namespace vb
