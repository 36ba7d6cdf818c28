/*
 * Holds the Group By and Order By choices as ordered tables and converts the options block to and
 * from its stored bytes. A choice's position is its index in the table, so reordering a table
 * changes what a position means. Lookups in both directions fall back to the first entry, which
 * makes that entry the default.
 */
#include "reports/ReportOptions.h"

#include "core/FieldCatalog.h"

namespace vb {

namespace {

// The entry for no grouping must stay first: isGroupField counts only positions above 0 as fields.
constexpr FieldChoice kGroupBy[] = {{-1, "NONE"},      {5, "City"},  {6, "State"},
                                    {8, "Country"},    {14, "Type"}, {15, "Category 1"},
                                    {16, "Category 2"}};
constexpr FieldChoice kOrderBy[] = {
    {0, "Company"}, {1, "First Name"}, {2, "Last Name"}, {3, "Address 1"},   {5, "City"},
    {6, "State"},   {8, "Country"},    {14, "Type"},     {15, "Category 1"}, {16, "Category 2"}};
// Indexed by field number; the last entry, Notes, gets no width.
constexpr int kColumnChars[FieldCatalog::kFieldCount] = {18, 6, 6, 14, 14, 8, 6, 6, 6, 7,
                                                         7,  7, 7, 14, 8,  8, 8, 7, 0};

// For kGroupBy, position 2 gives field 6, while -1 or 7 gives the front entry's -1.
int fieldAt(std::span<const FieldChoice> list, int position) {
    return position >= 0 && position < int(list.size()) ? list[size_t(position)].field
                                                        : list.front().field;
}

int positionOf(std::span<const FieldChoice> list, int field) {
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].field == field)
            return int(i);
    }
    return 0;
}

} // namespace

// Words not set here, such as Landscape and InColumns, stay 0 from the member initializer.
OptionsBlock::OptionsBlock() {
    for (int f = 0; f < FieldCatalog::kFieldCount; ++f)
        words[size_t(f)] = 1;
    set(OptionWord::FieldNames, true);
    set(OptionWord::Portrait, true);
    set(OptionWord::InRows, true);
}

QByteArray OptionsBlock::toBytes() const {
    QByteArray b;
    b.reserve(kSize);
    for (uint16_t w : words) {
        // Low byte first whatever the machine's byte order: the value 1 becomes the bytes 1, 0.
        b.append(char(w & 0xFF));
        b.append(char(w >> 8));
    }
    return b;
}

OptionsBlock OptionsBlock::fromBytes(QByteArrayView bytes) {
    OptionsBlock block;
    if (bytes.size() < kSize)
        return block;
    for (int i = 0; i < kWords; ++i) {
        const auto lo = static_cast<unsigned char>(bytes[2 * i]);
        const auto hi = static_cast<unsigned char>(bytes[2 * i + 1]);
        // Values other than 0 and 1 are kept as read, so toBytes gives them back unchanged.
        block.words[size_t(i)] = static_cast<uint16_t>(lo | (hi << 8));
    }
    return block;
}

std::span<const FieldChoice> ReportChoices::groupBy() {
    return kGroupBy;
}

std::span<const FieldChoice> ReportChoices::orderBy() {
    return kOrderBy;
}

int ReportChoices::groupByField(int position) {
    return fieldAt(kGroupBy, position);
}

int ReportChoices::orderByField(int position) {
    return fieldAt(kOrderBy, position);
}

int ReportChoices::groupByPosition(int field) {
    return positionOf(kGroupBy, field);
}

int ReportChoices::orderByPosition(int field) {
    return positionOf(kOrderBy, field);
}

int ReportChoices::columnChars(int field) {
    return FieldCatalog::isField(field) ? kColumnChars[field] : 0;
}

} // namespace vb
