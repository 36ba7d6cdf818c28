#pragma once
// One line of the summary: a value of the summarised field, how many shown
// records hold it, and their share of all shown records.

#include <QByteArray>
#include <cstdint>

namespace vb {

struct SummaryItem {
    // The field's first 16 characters, or "Unknown" for an empty field.
    QByteArray value;
    uint16_t count = 0;
    QByteArray countText;
    double percent = 0;
    // One decimal, at least 4 characters wide: " 5.0", "33.3", "100.0".
    QByteArray percentText;

    bool operator==(const SummaryItem&) const = default;
};

} // namespace vb
