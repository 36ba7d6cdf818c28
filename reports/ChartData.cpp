/*
 * Keeps a chart's labelled values in a vector and answers the maximum and the sum over stretches
 * of it. Labels are found by linear search, and adding goes through setting, so in value order
 * each change ends in the one insertion that keeps the list descending.
 */
#include "reports/ChartData.h"

#include <algorithm>

namespace vb {

void ChartData::insert(ChartItem item) {
    auto at = m_items.end();
    // The item goes before the first strictly smaller value, so it lands behind its equals: 4
    // entering 9, 4, 2 becomes third.
    if (m_valueOrder)
        at = std::find_if(m_items.begin(), m_items.end(),
                          [&](const ChartItem& i) { return i.value < item.value; });
    m_items.insert(at, std::move(item));
}

void ChartData::setValue(const QByteArray& label, double value) {
    const auto it = std::find_if(m_items.begin(), m_items.end(),
                                 [&](const ChartItem& i) { return i.label == label; });
    if (it == m_items.end()) {
        insert({label, value});
    } else if (!m_valueOrder) {
        it->value = value;
    } else {
        // Changing the value in place could break the order, so the item leaves and enters anew,
        // behind any equal values.
        m_items.erase(it);
        insert({label, value});
    }
}

void ChartData::addValue(const QByteArray& label, double value) {
    const auto it = std::find_if(m_items.begin(), m_items.end(),
                                 [&](const ChartItem& i) { return i.label == label; });
    setValue(label, it == m_items.end() ? value : it->value + value);
}

double ChartData::maxInRange(int a, int b) const {
    a = std::max(a, 0);
    b = std::min(b, count() - 1);
    double m = 0;
    for (int k = a; k <= b; ++k)
        m = std::max(m, m_items[size_t(k)].value);
    return m;
}

double ChartData::sumFrom(int a) const {
    double s = 0;
    for (int k = std::max(a, 0); k < count(); ++k)
        s += m_items[size_t(k)].value;
    return s;
}

} // namespace vb
