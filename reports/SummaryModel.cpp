#include "reports/SummaryModel.h"

namespace vb {

void SummaryModel::open() {
    m_field = FieldId::City;
    rebuild();
}

bool SummaryModel::chooseRadio(int radioId) {
    const SummaryChoice* c = SummaryTable::choiceOfRadio(radioId);
    if (!c || m_chartOpen)
        return false;
    m_field = c->field;
    rebuild();
    return true;
}

void SummaryModel::rebuild() {
    if (m_records)
        m_table.build(*m_records, m_field);
    else
        m_table.clear();
}

std::optional<ChartData> SummaryModel::chartData(bool valueOrder) const {
    if (m_chartOpen || m_table.isEmpty())
        return std::nullopt;
    ChartData data(valueOrder);
    // Values alike in their first twelve characters become one bar holding
    // all their records, so the chart adds up to the summary's total.
    for (const SummaryItem& item : m_table.items())
        data.addValue(item.value.left(kChartLabelLength), item.count);
    return data;
}

} // namespace vb
