#pragma once
// A report laid out in columns, and the summary table: rows of cells under
// a heading row that is repeated at the top of every page. On paper a cell
// is cut at its column's edge and columns stand 50 device units apart; in a
// text file every cell is written whole and padded to the column's width.

#include "reports/PrintDocument.h"
#include "reports/ReportColumn.h"
#include "reports/ReportPages.h"

namespace vb {

class TablePrintout : public PrintDocument {
public:
    static constexpr int kColumnGap = 50;

    // The rows and the columns stay the caller's and must outlive the document.
    TablePrintout(QByteArray title, const std::vector<ReportRow>& rows, const ColumnSet& columns)
        : PrintDocument(std::move(title)), m_rows(rows), m_columns(columns) {}

    int rowsPerPage() const { return linesPerPage() - 1; }
    int pageCount() const override {
        return int((m_rows.size() + size_t(rowsPerPage()) - 1) / size_t(rowsPerPage()));
    }
    PageDrawing page(int p) const override;
    bool writeText(QIODevice& out) const override;

    // The width on paper of the columns with their gaps.
    static int printedWidth(const ColumnSet& columns);

private:
    void drawRow(PageDrawing& out, const ReportRow& cells, int y) const;
    void writeRow(TextSink& sink, const ReportRow& cells) const;
    ReportRow headings() const;

    const std::vector<ReportRow>& m_rows;
    const ColumnSet& m_columns;
};

} // namespace vb
