#pragma once
// A report laid out in columns, and the summary table: rows of cells under
// a heading row that is repeated at the top of every page. On paper a cell
// is cut at its column's edge and columns stand 50 device units apart; in a
// text file every cell is written whole and padded to the column's width.

#include "reports/PrintDocument.h"
#include "reports/ReportColumn.h"
#include "reports/ReportPages.h"

#include <functional>

namespace vb {

class TablePrintout : public PrintDocument {
public:
    static constexpr int kColumnGap = 50;
    // Fills the rows of the pages; false when progress stopped it.
    using Layout = std::function<bool(ReportPages&, WorkProgress*)>;

    // The rows and the columns stay the caller's and must outlive the document.
    TablePrintout(QByteArray title, const std::vector<ReportRow>& rows, const ColumnSet& columns)
        : PrintDocument(std::move(title)), m_rows(&rows), m_columns(columns) {}
    // The rows come from layout, which runs when the document is set up for
    // printing or written to a file.
    TablePrintout(QByteArray title, Layout layout, const ColumnSet& columns)
        : PrintDocument(std::move(title)), m_layout(std::move(layout)), m_columns(columns) {}

    bool setup(const TextMetrics& font, int pageHeight, WorkProgress* progress = nullptr) override;
    // The heading and one row.
    int minimumLines() const override { return 2; }
    int rowsPerPage() const { return std::max(0, linesPerPage() - 1); }
    int pageCount() const override {
        if (rowsPerPage() < 1)
            return 0;
        return int((rows().size() + size_t(rowsPerPage()) - 1) / size_t(rowsPerPage()));
    }
    PageDrawing page(int p) const override;
    bool writeText(QIODevice& out, WorkProgress* progress = nullptr) const override;

    // The width on paper of the columns with their gaps.
    static int printedWidth(const ColumnSet& columns);

private:
    const std::vector<ReportRow>& rows() const { return m_layout ? m_laidOut.rows : *m_rows; }
    void drawRow(PageDrawing& out, const ReportRow& cells, int y) const;
    void writeRow(TextSink& sink, const ReportRow& cells) const;
    ReportRow headings() const;

    const std::vector<ReportRow>* m_rows = nullptr;
    Layout m_layout;
    // What layout gave for printing.
    ReportPages m_laidOut;
    const ColumnSet& m_columns;
};

} // namespace vb
