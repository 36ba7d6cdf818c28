#pragma once
// One pick list: the values offered for a field of the detail page, kept
// case-sensitively sorted without duplicates, stored in its LISTn.cmb file.
//
// The file holds a list header (count, capacity, growth step), the items as
// counted texts and a zero byte (no duplicates). Capacity and growth step are
// kept as read so that a list written back is byte-identical.

#include "core/SafeSave.h"
#include "record/ListKind.h"
#include "record/SortedTextSet.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QIODevice>
#include <QString>

namespace vb {

class PickList {
public:
    static const QByteArray kUnknown; // "Unknown"

    explicit PickList(ListKind kind = ListKind::City) : m_kind(kind) {}

    ListKind kind() const { return m_kind; }
    int field() const { return listField(m_kind); }
    QString fileName() const { return listFileName(m_kind); }

    const SortedTextSet& items() const { return m_items; }
    int count() const { return m_items.count(); }
    bool contains(QByteArrayView text) const { return m_items.contains(text); }
    // At its sorted place; false (no change) for an empty text or one already there.
    bool insert(const QByteArray& text);
    bool remove(QByteArrayView text);
    // Replaces the items (sorted, duplicates dropped); the allocation grows as needed.
    void setItems(const SortedTextSet& items);
    // Empty with capacity 1 and growth step 1, as a list that never had a file.
    void reset();

    int16_t capacity() const { return m_capacity; }
    int16_t delta() const { return m_delta; }

    // Reads a list file. When the file is cut short the items read in full
    // are kept (false then); a file out of order is put in order and repeated
    // items are dropped.
    bool read(QIODevice& device);
    bool write(QIODevice& device) const;

    // Start-up: the list from its file (empty when it cannot be opened), then
    // "Unknown". fileName defaults to the list's own name.
    void load(const QString& path = {});
    // Shut-down; false when the file could not be written (nothing is shown).
    bool save(const QString& path = {}, const SaveFaults& faults = {}) const;

private:
    void makeRoomFor(int count);

    ListKind m_kind;
    SortedTextSet m_items;
    int16_t m_capacity = 1;
    int16_t m_delta = 1;
};

} // namespace vb
