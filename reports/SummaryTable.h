#pragma once
// The summary of one pick-list field over the shown records of a book: every
// distinct value (cut to 16 characters, empty fields as "Unknown") with its
// count and percentage, in exact byte order, and the total. The six fields
// the summary offers, with their chart titles and printed headings, are here
// too.

#include "core/RecordList.h"
#include "reports/SummaryItem.h"

#include <QByteArray>
#include <QByteArrayView>
#include <array>
#include <vector>

namespace vb {

struct SummaryChoice {
    int radioId;            // "Summary By:" radio button
    const char* text;       // its text
    int field;              // FieldId summarised
    const char* chartTitle; // drawn at the top of the chart
    const char* heading;    // first column of the printed table
};

class SummaryTable {
public:
    static constexpr int kValueLength = 16;
    static constexpr const char* kUnknown = "Unknown";
    // What a table shows as its total before anything is counted.
    static constexpr const char* kEmptyTotal = "00";
    static constexpr const char* kPercentTotal = "100.0%";

    static const std::array<SummaryChoice, 6>& choices();
    // nullptr for an id that is no "Summary By:" radio.
    static const SummaryChoice* choiceOfRadio(int radioId);
    static const SummaryChoice& choiceOfField(int field);

    // No items, total 0, total text "00".
    void clear();
    // Counts each record's field in list order, from an empty table.
    void build(const RecordList& records, int field);

    const std::vector<SummaryItem>& items() const { return m_items; }
    bool isEmpty() const { return m_items.empty(); }
    int total() const { return m_total; }
    const QByteArray& totalText() const { return m_totalText; }

    static QByteArray valueOf(const AddressRecord& record, int field);
    static QByteArray percentText(double percent);

    // The three columns as shown: each item's text followed by CR LF.
    QByteArray valueColumn() const;
    QByteArray countColumn() const;
    QByteArray percentColumn() const;

    // The rows of the printed table: one per item, a row of a single blank,
    // and the totals row.
    std::vector<std::vector<QByteArray>> printRows() const;

private:
    // Counts one record; the texts and percentages wait for finish().
    void tally(const AddressRecord& record, int field);
    void finish();

    std::vector<SummaryItem> m_items;
    uint16_t m_total = 0;
    QByteArray m_totalText = kEmptyTotal;
};

} // namespace vb
