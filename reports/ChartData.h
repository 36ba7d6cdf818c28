#pragma once
// The labelled values a chart draws, in the order they were given or, for a
// chart by value, in descending value order (equal values keep the order in
// which they came).

#include <QByteArray>
#include <QByteArrayView>
#include <vector>

namespace vb {

struct ChartItem {
    QByteArray label;
    double value = 0;
    bool operator==(const ChartItem&) const = default;
};

class ChartData {
public:
    explicit ChartData(bool valueOrder = false) : m_valueOrder(valueOrder) {}

    bool valueOrder() const { return m_valueOrder; }
    int count() const { return int(m_items.size()); }
    bool isEmpty() const { return m_items.empty(); }
    const ChartItem& at(int k) const { return m_items[size_t(k)]; }
    const std::vector<ChartItem>& items() const { return m_items; }

    // The item with exactly this label takes the value (and its place by
    // value); otherwise a new item enters.
    void setValue(const QByteArray& label, double value);
    // Adds value to the item with exactly this label, or enters a new one.
    void addValue(const QByteArray& label, double value);

    // The largest value among items a … b (clamped to the list); 0 when the
    // range is empty or no value is above 0.
    double maxInRange(int a, int b) const;
    // The sum of the values from item a to the end; 0 when a is past it.
    double sumFrom(int a) const;

private:
    void insert(ChartItem item);

    std::vector<ChartItem> m_items;
    bool m_valueOrder;
};

} // namespace vb
