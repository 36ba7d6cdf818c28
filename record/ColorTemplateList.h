#pragma once
// Named copies of a colour scheme as they are kept in color_t.lst.

#include "core/SafeSave.h"
#include "record/ColorScheme.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QIODevice>
#include <QString>
#include <vector>

namespace vb {

struct ColorTemplate {
    QByteArray name;
    ColorIndexes indexes{};
    bool operator==(const ColorTemplate&) const = default;
};

// Templates sorted by name without regard to ASCII letter case, no two names
// equal in that comparison.
class ColorTemplateList {
public:
    static constexpr uint16_t kTypeTag = 8995;
    static constexpr int kMaxNameLength = 79;

    const std::vector<ColorTemplate>& templates() const { return m_items; }
    int count() const { return int(m_items.size()); }
    const ColorTemplate& at(int pos) const { return m_items[size_t(pos)]; }

    // Position of the template of this name (case folded), or -1.
    int indexOf(QByteArrayView name) const;
    // At its sorted place; false (list unchanged) when the name is taken.
    bool insert(ColorTemplate t);
    void removeAt(int pos);

    int16_t capacity() const { return m_capacity; }
    int16_t delta() const { return m_delta; }

    // Replaces the list with the stream's templates in file order. A damaged
    // stream (cut short, a foreign type tag) gives false and keeps the
    // templates before the damage.
    bool read(QIODevice& device);
    bool write(QIODevice& device) const;
    // A missing file gives an empty list.
    static ColorTemplateList load(const QString& fileName);
    bool save(const QString& fileName, const SaveFaults& faults = {}) const;

private:
    void makeRoomFor(int count);

    std::vector<ColorTemplate> m_items;
    int16_t m_capacity = 1;
    int16_t m_delta = 1;
};

} // namespace vb
