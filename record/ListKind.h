#pragma once
// The six pick lists, numbered as their files LIST1.cmb … LIST6.cmb and
// their radio buttons 102 … 107 are.

#include "core/FieldCatalog.h"

#include <QString>
#include <array>
#include <optional>

namespace vb {

enum class ListKind : int {
    City = 1,
    State = 2,
    Country = 3,
    Type = 4,
    Category1 = 5,
    Category2 = 6,
};

inline constexpr int kListKindCount = 6;
inline constexpr std::array<ListKind, kListKindCount> kListKinds = {
    ListKind::City, ListKind::State,     ListKind::Country,
    ListKind::Type, ListKind::Category1, ListKind::Category2};

// 0..5, for arrays of six.
constexpr int listIndex(ListKind kind) {
    return int(kind) - 1;
}
constexpr ListKind listKindAt(int index) {
    return ListKind(index + 1);
}
// The record field a list holds the values of (City … Category 2).
constexpr int listField(ListKind kind) {
    constexpr int fields[kListKindCount] = {FieldId::City, FieldId::State,     FieldId::Country,
                                            FieldId::Type, FieldId::Category1, FieldId::Category2};
    return fields[listIndex(kind)];
}
// The list of a record field, or nothing for a field without a list.
constexpr std::optional<ListKind> listOfField(int field) {
    for (int i = 0; i < kListKindCount; ++i) {
        if (listField(listKindAt(i)) == field)
            return listKindAt(i);
    }
    return std::nullopt;
}
// The radio button that shows the list in the Lists and Filters dialogs.
constexpr int listRadioId(ListKind kind) {
    return 101 + int(kind);
}
// LIST1.cmb … LIST6.cmb.
inline QString listFileName(ListKind kind) {
    return QStringLiteral("LIST%1.cmb").arg(int(kind));
}

} // namespace vb
