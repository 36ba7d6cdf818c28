/*
 * Lays a summary table out for printing: the columns come from the choice's heading and the font's
 * width of "W", the rows from the table.
 */
#include "reports/SummaryPrintout.h"

namespace vb {

namespace {

ColumnSet columnsOf(const SummaryChoice& choice, const TextMetrics& font) {
    const int w = font.width("W");
    const QByteArray heading =
        QByteArray(1, char(StyleCode::ItalicUnderlined)) + QByteArray(choice.heading);
    return {ReportColumn::make(heading, 12, w), ReportColumn::make("Count", 6, w),
            ReportColumn::make("Percent", 6, w)};
}

} // namespace

// m_document keeps references to m_rows and m_columns and relies on them living as long as it
// does.
SummaryPrintout::SummaryPrintout(const SummaryTable& table, const SummaryChoice& choice,
                                 const TextMetrics& font)
    : m_columns(columnsOf(choice, font)), m_rows(table.printRows()),
      m_document(kTitle, m_rows, m_columns) {}

} // namespace vb
