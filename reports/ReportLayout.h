#pragma once
// Turns the report options and records into report content: the book's
// shown records grouped and ordered, in rows (label and value lines, wrapped
// to the printer's width) or in columns (one row per record), and the one
// record of the detail page as its texts stand.

#include "core/AddressRecord.h"
#include "core/FieldCatalog.h"
#include "core/RecordList.h"
#include "record/DateText.h"
#include "reports/ReportOptions.h"
#include "reports/ReportPages.h"
#include "reports/TextMetrics.h"
#include "reports/WorkProgress.h"

#include <array>
#include <vector>

namespace vb {

// Appends the lines of text wrapped to width (less n spaces of indent), each
// line starting with the n spaces. Tabs count as spaces; CR LF starts a new
// line; a word that does not fit on a line of its own is broken by
// characters.
void wrapText(PageList& lines, QByteArrayView text, int n, const TextMetrics& font, int width);

class ReportLayout {
public:
    static constexpr int kMaxLinesPerList = 5000;
    static const QByteArray kBlank;      // " "
    static const QByteArray kEmptyGroup; // "<EMPTY>"

    using Texts = std::array<QByteArray, FieldCatalog::kFieldCount>;

    // width is the printer's printable width; dateFormat the display form
    // of dates.
    ReportLayout(const ReportOptions& options, const TextMetrics& font, int width, int dateFormat);

    // The records in report order: Group By, then Order By, both without
    // regard to ASCII case, then the book's own order.
    static std::vector<const AddressRecord*> printList(const RecordList& records, int groupBy,
                                                       int orderBy);
    // Every record once. With a Group By field the records stand under a
    // heading per value they hold ("<EMPTY>" for none), the headings in the
    // pick lists' order. Progress counts records; false when it stopped the
    // layout.
    bool buildBook(const RecordList& records, ReportPages& pages,
                   WorkProgress* progress = nullptr) const;
    // texts in field order, the Date as shown.
    void buildRecord(const Texts& texts, ReportPages& pages) const;

private:
    bool printsField(int field) const { return m_options.block.isOn(field); }
    // The Date in display form goes through date.
    QByteArrayView shownText(const AddressRecord& rec, int field, DateText::Buffer& date) const;
    void appendRows(const AddressRecord& rec, ReportPages& pages) const;
    void appendRow(const AddressRecord& rec, ReportPages& pages) const;
    void appendField(PageList& lines, int field, QByteArrayView text,
                     const QByteArray& indent) const;

    const ReportOptions& m_options;
    const TextMetrics& m_font;
    int m_width;
    int m_dateFormat;
    bool m_columns;
    bool m_separatePages;
    bool m_fieldNames;
    int m_groupBy;
    // The field name lines, without and with the group's indent.
    std::array<std::array<QByteArray, FieldCatalog::kFieldCount>, 2> m_names;
    // The width a field's text may take after its indent, without and with
    // the group's indent: measured once, not for every line.
    std::array<int, 2> m_available{};
    // The fields a record prints in rows, in order.
    std::vector<int> m_rowFields;
};

} // namespace vb
