#pragma once
// The rules of the summary window: which field is summarised, when the
// table is rebuilt, and what a chart opened from it receives. The table is
// built from the shown records when the window opens and again only when
// the user picks another field while no chart is open.

#include "core/FieldCatalog.h"
#include "reports/ChartData.h"
#include "reports/SummaryTable.h"

#include <optional>

namespace vb {

class SummaryModel {
public:
    static constexpr int kFirstFieldRadio = 100;
    static constexpr int kLastFieldRadio = 105;
    // Chart labels are this long; longer values share a label and their counts.
    static constexpr int kChartLabelLength = 12;

    // records: the book's shown records, or nullptr when there is no book.
    explicit SummaryModel(const RecordList* records) : m_records(records) {}

    // The table for City.
    void open();
    // A click on a "Summary By:" radio: the table is rebuilt for its field
    // unless a chart is open. True when it was rebuilt.
    bool chooseRadio(int radioId);

    const SummaryChoice& choice() const { return SummaryTable::choiceOfField(m_field); }
    int field() const { return m_field; }
    const SummaryTable& table() const { return m_table; }

    bool isChartOpen() const { return m_chartOpen; }
    void setChartOpen(bool open) { m_chartOpen = open; }
    // What Display Graphs draws: nothing while a chart is open or when the
    // table has no items.
    std::optional<ChartData> chartData(bool valueOrder) const;
    QByteArray chartTitle() const { return choice().chartTitle; }

private:
    void rebuild();

    const RecordList* m_records;
    int m_field = FieldId::City;
    SummaryTable m_table;
    bool m_chartOpen = false;
};

} // namespace vb
