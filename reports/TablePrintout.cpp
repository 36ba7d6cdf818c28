/*
 * Lays rows of cells out in columns, either as drawings of single pages or as lines of a text
 * file. The rows are the caller's or come from the layout function; setup keeps its result for
 * page, while writeText runs it again into pages of its own. Printing therefore needs setup first,
 * writing to a file does not.
 */
#include "reports/TablePrintout.h"

#include <algorithm>

namespace vb {

ReportRow TablePrintout::headings() const {
    ReportRow row;
    for (const ReportColumn& c : m_columns)
        row.push_back(c.heading);
    return row;
}

bool TablePrintout::setup(const TextMetrics& font, int pageHeight, WorkProgress* progress) {
    PrintDocument::setup(font, pageHeight, progress);
    if (!m_layout)
        return true;
    // Starts from empty pages, so a second setup does not add to the rows of the first.
    m_laidOut = ReportPages();
    return m_layout(m_laidOut, progress);
}

// Pages count from 1, and others come back empty. With 40 rows a page and 95 rows, page 3 draws
// rows 80 to 94.
PageDrawing TablePrintout::page(int p) const {
    PageDrawing out;
    if (p < 1 || p > pageCount())
        return out;
    const size_t first = size_t(p - 1) * size_t(rowsPerPage());
    const std::vector<ReportRow>& all = rows();
    const size_t last = std::min(first + size_t(rowsPerPage()), all.size());
    drawRow(out, headings(), 0);
    for (size_t i = first; i < last; ++i)
        drawRow(out, all[i], int(i - first + 1) * lineHeight());
    return out;
}

void TablePrintout::drawRow(PageDrawing& out, const ReportRow& cells, int y) const {
    // The first cell's code sets the font of the whole row.
    const StyleCode style = cells.empty() ? StyleCode::None : styleCodeOf(cells.front());
    int x = 0;
    for (size_t c = 0; c < m_columns.size(); ++c) {
        const int width = m_columns[c].width;
        // A row with too few cells leaves its last columns blank.
        if (c < cells.size()) {
            const QByteArrayView text = c == 0 ? withoutStyleCode(cells[c]) : cells[c];
            out.push_back({x, y, width, lineHeight(), style, text.toByteArray()});
        }
        x += width + kColumnGap;
    }
}

bool TablePrintout::writeText(QIODevice& out, WorkProgress* progress) const {
    ReportPages laidOut;
    if (m_layout && !m_layout(laidOut, progress))
        return false;
    TextSink sink(out);
    writeRow(sink, headings());
    for (const ReportRow& row : m_layout ? laidOut.rows : *m_rows)
        writeRow(sink, row);
    return sink.finish();
}

void TablePrintout::writeRow(TextSink& sink, const ReportRow& cells) const {
    const size_t n = std::min(cells.size(), m_columns.size());
    for (size_t c = 0; c < n; ++c) {
        // A cell counting 5 in a column of 12 gets 7 blanks; one of 12 or more gets none.
        const qsizetype pad = m_columns[c].fileWidth - sink.appendPrintable(cells[c]);
        if (pad > 0)
            sink.append(' ', pad);
    }
    sink.endLine();
}

// Widths 100, 200 and 300 give 700 with two gaps. Without the test for empty, no columns would
// give -50.
int TablePrintout::printedWidth(const ColumnSet& columns) {
    int sum = 0;
    for (const ReportColumn& c : columns)
        sum += c.width;
    return columns.empty() ? 0 : sum + kColumnGap * int(columns.size() - 1);
}

} // namespace vb
