/*
 * Counts how often each value of one field occurs in a record list and prepares the results as
 * text. build() clears the table, passes each record to tally(), which keeps the items sorted as
 * it inserts them, and then calls finish(), which turns the counts into percentages and texts. The
 * column and print functions read those texts, so they depend on finish() having run.
 */
#include "reports/SummaryTable.h"

#include "core/FieldCatalog.h"

#include <algorithm>
#include <cstdio>

namespace vb {

const std::array<SummaryChoice, 6>& SummaryTable::choices() {
    static const std::array<SummaryChoice, 6> kChoices = {{
        {100, "City", FieldId::City, "Cities - Contacts", "City"},
        {101, "State", FieldId::State, "States/Provinces - Contacts", "State/Pronvince"},
        {102, "Country", FieldId::Country, "Countries - Contacts", "Country"},
        {103, "Type", FieldId::Type, "Types - Contacts", "Type"},
        {104, "Category 1", FieldId::Category1, "Category 1 - Contacts", "Category 1"},
        {105, "Category 2", FieldId::Category2, "Category 2 - Contacts", "Category 2"},
    }};
    return kChoices;
}

const SummaryChoice* SummaryTable::choiceOfRadio(int radioId) {
    for (const SummaryChoice& c : choices()) {
        if (c.radioId == radioId)
            return &c;
    }
    return nullptr;
}

// A field without a choice falls back to the first entry, City, so a caller gets a valid reference
// whatever it passes.
const SummaryChoice& SummaryTable::choiceOfField(int field) {
    for (const SummaryChoice& c : choices()) {
        if (c.field == field)
            return c;
    }
    return choices().front();
}

void SummaryTable::clear() {
    m_items.clear();
    m_total = 0;
    m_totalText = kEmptyTotal;
}

namespace {

// The result is a view, not a copy; tally() and valueOf() turn it into a QByteArray where it has
// to last.
QByteArrayView valueView(const AddressRecord& record, int field) {
    const QByteArrayView text = record.field(field);
    if (text.isEmpty())
        return QByteArrayView(SummaryTable::kUnknown);
    return text.first(std::min<qsizetype>(text.size(), SummaryTable::kValueLength));
}

} // namespace

QByteArray SummaryTable::valueOf(const AddressRecord& record, int field) {
    return valueView(record, field).toByteArray();
}

void SummaryTable::tally(const AddressRecord& record, int field) {
    const QByteArrayView value = valueView(record, field);
    ++m_total;
    // lower_bound finds either the equal item or the place where a new one keeps the byte order,
    // so the list needs no sorting later. Rome, Oslo, Rome leaves Oslo with 1 and Rome with 2.
    // Values that differ in case stay apart.
    const auto at = std::lower_bound(
        m_items.begin(), m_items.end(), value,
        [](const SummaryItem& item, QByteArrayView v) { return QByteArrayView(item.value) < v; });
    if (at != m_items.end() && QByteArrayView(at->value) == value) {
        ++at->count;
        return;
    }
    SummaryItem item;
    item.value = value.toByteArray();
    item.count = 1;
    m_items.insert(at, std::move(item));
}

QByteArray SummaryTable::percentText(double percent) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%4.1f", percent);
    return QByteArray(buf);
}

void SummaryTable::finish() {
    m_totalText = m_total == 0 ? QByteArray(kEmptyTotal) : QByteArray::number(m_total);
    for (SummaryItem& item : m_items) {
        item.countText = QByteArray::number(item.count);
        // Shares need the final total, hence this separate pass: 1 record of 3 gives 33.33 and the
        // text "33.3".
        item.percent = m_total == 0 ? 0.0 : double(item.count) * 100.0 / double(m_total);
        item.percentText = percentText(item.percent);
    }
}

void SummaryTable::build(const RecordList& records, int field) {
    clear();
    for (int i = 0; i < records.count(); ++i)
        tally(records.at(i), field);
    finish();
}

namespace {

template <typename Member> QByteArray column(const std::vector<SummaryItem>& items, Member m) {
    QByteArray out;
    for (const SummaryItem& item : items)
        out += item.*m + "\r\n";
    return out;
}

} // namespace

QByteArray SummaryTable::valueColumn() const {
    return column(m_items, &SummaryItem::value);
}

QByteArray SummaryTable::countColumn() const {
    return column(m_items, &SummaryItem::countText);
}

QByteArray SummaryTable::percentColumn() const {
    return column(m_items, &SummaryItem::percentText);
}

std::vector<std::vector<QByteArray>> SummaryTable::printRows() const {
    std::vector<std::vector<QByteArray>> rows;
    rows.reserve(m_items.size() + 2);
    for (const SummaryItem& item : m_items)
        rows.push_back({item.value, item.countText, item.percentText});
    rows.push_back({" "});
    // The share here is a fixed text, not a sum: three items at 33.3 still print above 100.0%.
    rows.push_back({"            Totals:", m_totalText, kPercentTotal});
    return rows;
}

} // namespace vb
