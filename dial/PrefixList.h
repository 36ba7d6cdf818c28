#pragma once
// The call dialog's named dialling prefixes, kept in prefix.lst: a stored
// list sorted by name (letter case ignored first, then respected), where an
// entry whose name equals another exactly is not added.
//
// The file, little-endian: count, capacity and growth step (16 bits each),
// per entry the type tag 2091 and two counted texts (name, number), then a
// byte for "duplicates allowed", always 0.

#include "core/SafeSave.h"
#include <QByteArray>
#include <QByteArrayView>
#include <QIODevice>
#include <QString>
#include <vector>

namespace vb {

struct PrefixEntry {
    QByteArray name;
    QByteArray number;
    bool operator==(const PrefixEntry&) const = default;
};

class PrefixList {
public:
    static const QString kFileName; // prefix.lst
    static constexpr uint16_t kTypeTag = 2091;
    static constexpr int kMaxText = 39;

    const std::vector<PrefixEntry>& entries() const { return m_items; }
    int count() const { return int(m_items.size()); }
    bool isEmpty() const { return m_items.empty(); }
    const PrefixEntry& at(int pos) const { return m_items[size_t(pos)]; }

    // Folded ASCII letters first, then the bytes as they are.
    static int compareNames(QByteArrayView a, QByteArrayView b);
    // At its sorted place; false (list unchanged) when the exact name is there.
    bool insert(PrefixEntry entry);
    void removeAt(int pos);

    int16_t capacity() const { return m_capacity; }
    int16_t delta() const { return m_delta; }

    // Replaces the list with the stream's entries in file order. A damaged
    // stream gives false and keeps the entries before the damage.
    bool read(QIODevice& device);
    bool write(QIODevice& device) const;
    // A file that cannot be opened gives an empty list.
    static PrefixList load(const QString& path);
    bool save(const QString& path, const SaveFaults& faults = {}) const;

private:
    std::vector<PrefixEntry> m_items;
    int16_t m_capacity = 3;
    int16_t m_delta = 1;
};

} // namespace vb
