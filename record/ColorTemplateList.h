#pragma once
// Named copies of a colour scheme as they are kept in color_t.lst: count,
// capacity and growth step, per template the type tag 8995, the counted name
// and the sixteen 32-bit palette indexes, then the byte for "duplicates
// allowed", always 0.

#include "core/StoredList.h"
#include "record/ColorScheme.h"

#include <QByteArray>

namespace vb {

struct ColorTemplate {
    QByteArray name;
    ColorIndexes indexes{};
    bool operator==(const ColorTemplate&) const = default;
};

// A template is saved and loaded by the name the user types, and saving
// under a name that differs only in letter case replaces the old template
// after asking, so such names are one. The file is read as it stands.
class ColorTemplateList : public StoredList<ColorTemplateList, ColorTemplate, Ties::sameName> {
public:
    static constexpr uint16_t kTypeTag = 8995;
    static constexpr int16_t kNewCapacity = 1;
    static constexpr int kMaxNameLength = 79;

    static QByteArrayView keyOf(const ColorTemplate& t) { return t.name; }
    static bool readItem(StreamReader& in, ColorTemplate& t);
    static void writeItem(StreamWriter& out, const ColorTemplate& t);
};

} // namespace vb
