#pragma once
// The summary as a printed table or its text file: the field's heading in
// italics and underlined over 12 characters, "Count" and "Percent" over 6
// each, one row per value, a blank row and the totals.

#include "reports/SummaryTable.h"
#include "reports/TablePrintout.h"

namespace vb {

class SummaryPrintout {
public:
    static constexpr const char* kTitle = "Printing Summary";

    // font: the report font as the printer measures it.
    SummaryPrintout(const SummaryTable& table, const SummaryChoice& choice,
                    const TextMetrics& font);
    SummaryPrintout(const SummaryPrintout&) = delete;
    SummaryPrintout& operator=(const SummaryPrintout&) = delete;

    const ColumnSet& columns() const { return m_columns; }
    const std::vector<ReportRow>& rows() const { return m_rows; }
    TablePrintout& document() { return m_document; }

private:
    ColumnSet m_columns;
    std::vector<ReportRow> m_rows;
    TablePrintout m_document;
};

} // namespace vb
