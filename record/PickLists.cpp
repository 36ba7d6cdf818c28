/*
 * Fills, stores and extends the pick lists. Loading and saving walk the lists one by one, while
 * both completeFrom forms run each record through complete, which looks its field values up,
 * inserts those a list lacks and reports them to the caller. The book-wide form adds a cache per
 * list that lasts for that one call and spares repeated values the search.
 */
#include "record/PickLists.h"

#include "core/FileLookup.h"

#include <cstring>

namespace vb {

namespace {

QString pathIn(const QString& directory, const QString& name) {
    return lookUpFile(directory.isEmpty() ? QStringLiteral(".") : directory, name);
}

} // namespace

// list() picks from this array by listIndex(kind), so a different order here would hand out the
// wrong list.
PickLists::PickLists()
    : m_lists{PickList(ListKind::City),      PickList(ListKind::State),
              PickList(ListKind::Country),   PickList(ListKind::Type),
              PickList(ListKind::Category1), PickList(ListKind::Category2)} {}

void PickLists::load(const QString& directory) {
    for (PickList& l : m_lists)
        l.load(pathIn(directory, l.fileName()));
}

int PickLists::save(const QString& directory) const {
    int written = 0;
    for (const PickList& l : m_lists) {
        if (l.save(pathIn(directory, l.fileName())))
            ++written;
    }
    return written;
}

bool PickLists::addValue(ListKind kind, const QByteArray& text) {
    return list(kind).insert(text);
}

// Values of one list met before in the same book, by a hash of their length
// and first and last bytes: most values of a book are ones its lists hold
// already, and one comparison finds them.
struct PickLists::RecentValues {
    std::array<QByteArray, 256> slots;

    static size_t slot(QByteArrayView v) {
        // Needs a non-empty value for front and back. "Berlin" gives 6 * 7 + 66 * 3 + 110 = 350,
        // and 350 & 255 is slot 94.
        return (size_t(v.size()) * 7 + uchar(v.front()) * 3 + uchar(v.back())) & 255;
    }
    bool holds(QByteArrayView v) const {
        const QByteArray& s = slots[slot(v)];
        return s.size() == v.size() && std::memcmp(s.constData(), v.data(), size_t(v.size())) == 0;
    }
    // A clash overwrites the older value, which costs only another search in the list.
    void remember(const QByteArray& v) { slots[slot(v)] = v; }
};

void PickLists::complete(const AddressRecord& rec, RecentValues* recent,
                         std::vector<PickListEntry>& added) {
    for (size_t i = 0; i < kListKinds.size(); ++i) {
        const ListKind kind = kListKinds[i];
        const QByteArrayView text = rec.field(listField(kind));
        // The empty test comes first because slot reads the first and last byte.
        if (text.isEmpty() || (recent && recent[i].holds(text)))
            continue;
        PickList& l = list(kind);
        const int at = l.items().indexOf(text);
        if (at >= 0) {
            // Keeps the list's own array, so Qt's implicit sharing avoids a second copy of the
            // text.
            if (recent)
                recent[i].remember(l.items().at(at));
            continue;
        }
        QByteArray value = text.toByteArray();
        if (!l.insert(value))
            continue;
        if (recent)
            recent[i].remember(value);
        // The move comes last, as insert and remember still need the value.
        added.push_back({kind, std::move(value)});
    }
}

std::vector<PickListEntry> PickLists::completeFrom(const AddressRecord& rec) {
    std::vector<PickListEntry> added;
    complete(rec, nullptr, added);
    return added;
}

std::vector<PickListEntry> PickLists::completeFrom(const RecordList& records) {
    std::vector<PickListEntry> added;
    std::array<RecentValues, kListKindCount> recent;
    for (int i = 0; i < records.count(); ++i)
        complete(records.at(i), recent.data(), added);
    return added;
}

bool PickLists::isUsed(const RecordList& records, ListKind kind, QByteArrayView text) {
    if (text.isEmpty())
        return false;
    const int field = listField(kind);
    for (int i = 0; i < records.count(); ++i) {
        if (records.at(i).field(field) == text)
            return true;
    }
    return false;
}

} // namespace vb
