#pragma once
// What a report prints and how: the print-options dialog's flags as the
// 25-word options block that templates store, and the Group By and Order By
// fields. Kept for the run only; every start begins with the defaults.

#include <QByteArray>
#include <QByteArrayView>
#include <array>
#include <cstdint>
#include <span>

namespace vb {

// Word positions in the options block; words 0-18 are the fields.
namespace OptionWord {
enum : int {
    Notes = 18,
    SeparatePages = 19,
    FieldNames = 20,
    Portrait = 21,
    Landscape = 22,
    InColumns = 23,
    InRows = 24,
};
}

struct OptionsBlock {
    static constexpr int kWords = 25;
    static constexpr int kSize = 2 * kWords;

    // Every field, field names, portrait, in rows.
    OptionsBlock();

    std::array<uint16_t, kWords> words{};

    // Only 1 counts as on; a template may hold other values.
    bool isOn(int word) const { return words[size_t(word)] == 1; }
    void set(int word, bool on) { words[size_t(word)] = on ? 1 : 0; }
    bool inColumns() const { return !isOn(OptionWord::InRows); }

    QByteArray toBytes() const;
    // Fewer than kSize bytes give the defaults.
    static OptionsBlock fromBytes(QByteArrayView bytes);
    bool operator==(const OptionsBlock&) const = default;
};

struct ReportOptions {
    OptionsBlock block;
    int groupBy = -1; // none
    int orderBy = 0;  // Company
};

// The Group By and Order By lists: their texts and the field of each position.
struct FieldChoice {
    int field;
    const char* text;
};

class ReportChoices {
public:
    static std::span<const FieldChoice> groupBy();
    static std::span<const FieldChoice> orderBy();
    // Unlisted positions give no grouping and Company.
    static int groupByField(int position);
    static int orderByField(int position);
    // Unlisted fields give the first position ("NONE", "Company").
    static int groupByPosition(int field);
    static int orderByPosition(int field);
    // Whether a field is one the report can group by.
    static bool isGroupField(int field) { return field >= 0 && groupByPosition(field) > 0; }

    // Width in characters of each field's column in the column layout.
    static int columnChars(int field);
};

} // namespace vb
