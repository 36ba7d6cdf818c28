#pragma once
// The program's small named lists on disk (colour and report templates,
// senders, dialling prefixes) share one shape: a 16-bit count, capacity and
// growth step, each item behind its 16-bit type tag, and a last byte for
// "duplicates allowed", always 0. The items stay sorted by a name, compared
// with ASCII letters folded; how two names that fold alike are treated is
// the list's tie rule.
//
// A list supplies, as public statics of Derived: kTypeTag, kNewCapacity,
// keyOf(item), readItem(StreamReader&, Item&) (false for a damaged item) and
// writeItem(StreamWriter&, item).

#include "core/InputFile.h"
#include "core/ListAllocation.h"
#include "core/SafeSave.h"
#include "core/SortKey.h"
#include "core/StreamReader.h"
#include "core/StreamWriter.h"

#include <QByteArrayView>
#include <QIODevice>
#include <QString>
#include <cstring>
#include <vector>

namespace vb {

enum class Ties {
    // Names that differ only in letter case are one name: the second is refused.
    sameName,
    // They are two names, ordered by their bytes; only an exact twin is refused.
    byBytes,
};

enum class Reading {
    // Items come back in the file's order, none dropped.
    asStored,
    // Each item is filed at its sorted place; a twin by the tie rule is dropped.
    sorted,
};

template <typename Derived, typename Item, Ties kTies, Reading kReading = Reading::asStored>
class StoredList {
public:
    int count() const { return int(m_items.size()); }
    bool isEmpty() const { return m_items.empty(); }
    const Item& at(int pos) const { return m_items[size_t(pos)]; }
    const std::vector<Item>& items() const { return m_items; }

    int16_t capacity() const { return m_capacity; }
    int16_t delta() const { return m_delta; }

    // <0, 0, >0 as a sorts before, with or after b.
    static int compareKeys(QByteArrayView a, QByteArrayView b) {
        const int folded = SortKey::compareTexts(a, b);
        if (folded != 0 || kTies == Ties::sameName || a.isEmpty())
            return folded;
        // Folded alike means of one length.
        return std::memcmp(a.data(), b.data(), size_t(a.size()));
    }

    // The item whose name is the same by the tie rule, or -1. A list read
    // as stored need not be in order, so every name is looked at.
    int indexOf(QByteArrayView key) const {
        for (int i = 0; i < count(); ++i) {
            if (compareKeys(Derived::keyOf(m_items[size_t(i)]), key) == 0)
                return i;
        }
        return -1;
    }

    // Its sorted place, or -1 (list unchanged) when the name is taken or the
    // list is full.
    int insert(Item item) {
        const QByteArrayView key = Derived::keyOf(item);
        if (count() >= INT16_MAX || indexOf(key) >= 0)
            return -1;
        int pos = 0;
        while (pos < count() && compareKeys(Derived::keyOf(m_items[size_t(pos)]), key) < 0)
            ++pos;
        m_items.insert(m_items.begin() + pos, std::move(item));
        m_capacity = grownCapacity(m_capacity, m_delta, count());
        return pos;
    }

    void removeAt(int pos) {
        if (pos >= 0 && pos < count())
            m_items.erase(m_items.begin() + pos);
    }

    // Replaces the list with the stream's items. A damaged stream (cut
    // short, a foreign tag, an item its reader refuses) gives false and
    // keeps the items before the damage.
    bool read(QIODevice& device) {
        *this = StoredList();
        StreamReader in(device);
        const ListHeader h = in.readListHeader();
        if (!in.ok() || h.count < 0)
            return false;
        // No slots is the least a list can have reserved.
        m_capacity = std::max<int16_t>(h.capacity, 0);
        m_delta = h.delta;
        for (int i = 0; i < h.count; ++i) {
            if (in.readWord() != Derived::kTypeTag || !in.ok())
                return false;
            Item item;
            if (!Derived::readItem(in, item) || !in.ok())
                return false;
            if constexpr (kReading == Reading::sorted) {
                insert(std::move(item));
            } else {
                m_items.push_back(std::move(item));
                m_capacity = grownCapacity(m_capacity, m_delta, count());
            }
        }
        in.readByte(); // duplicates allowed
        return in.ok();
    }

    bool write(QIODevice& device) const {
        StreamWriter out(device);
        out.writeListHeader(
            {int16_t(count()), std::max<int16_t>(m_capacity, int16_t(count())), m_delta});
        for (const Item& item : m_items) {
            out.writeWord(Derived::kTypeTag);
            Derived::writeItem(out, item);
        }
        out.writeByte(0);
        return out.flush();
    }

    // A file that cannot be opened gives an empty list.
    static Derived load(const QString& path) {
        Derived list;
        InputFile f(path, InputFile::kSettingsLimit);
        if (f.isOpen())
            list.read(f);
        return list;
    }

    // The file is replaced whole; false (and the old file kept) on failure.
    bool save(const QString& path, const SaveFaults& faults = {}) const {
        return SafeSave::save(
            path, [this](QIODevice& d) { return write(d); }, faults);
    }

protected:
    StoredList() : m_capacity(Derived::kNewCapacity) {}

private:
    std::vector<Item> m_items;
    int16_t m_capacity;
    int16_t m_delta = 1;
};

} // namespace vb
