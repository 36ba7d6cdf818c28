#include "record/PickLists.h"

#include "core/FileLookup.h"

#include <cstring>
#include <utility>

namespace vb {

namespace {

QString pathIn(const QString& directory, const QString& name) {
    return lookUpFile(directory.isEmpty() ? QStringLiteral(".") : directory, name);
}

} // namespace

PickLists::PickLists()
    : m_lists{PickList(ListKind::City),      PickList(ListKind::State),
              PickList(ListKind::Country),   PickList(ListKind::Type),
              PickList(ListKind::Category1), PickList(ListKind::Category2)} {}

void PickLists::load(const QString& directory) {
    for (PickList& l : m_lists)
        l.load(pathIn(directory, l.fileName()));
}

int PickLists::save(const QString& directory, const SaveFaults& faults) const {
    int written = 0;
    for (const PickList& l : m_lists) {
        if (l.save(pathIn(directory, l.fileName()), faults))
            ++written;
    }
    return written;
}

bool PickLists::addValue(ListKind kind, const QByteArray& text) {
    return list(kind).insert(text);
}

// The values of one list met before in the same book, in a hash set: most
// values of a book are ones its lists hold already, and a few loads and
// compares find them. A value is known by its length and its first and last
// eight bytes, which for a value of up to sixteen bytes is the whole value.
struct PickLists::RecentValues {
    struct Key {
        uint64_t head = 0; // bytes 0..7, for a value longer than eight bytes
        uint64_t tail = 0; // the last eight bytes, or the whole of a shorter value
        qsizetype size = -1;
    };
    static constexpr qsizetype kWhole = 16; // longest value its key holds whole

    static uint64_t load(const char* p) {
        uint64_t v;
        std::memcpy(&v, p, 8);
        return v;
    }
    // The key of a value.
    static Key keyOf(QByteArrayView v) {
        Key k;
        k.size = v.size();
        if (v.size() > 8) {
            k.head = load(v.data());
            k.tail = load(v.data() + v.size() - 8);
        } else if (!v.isEmpty()) {
            std::memcpy(&k.tail, v.data(), size_t(v.size()));
        }
        return k;
    }
    // The same for a value that has `before` bytes of other texts in front
    // of it, read with whole-word loads: a short value is the top of the
    // eight bytes that end with it.
    static Key keyIn(QByteArrayView v, qsizetype before) {
        const qsizetype n = v.size();
        if (before + n < 8)
            return keyOf(v);
        Key k;
        k.size = n;
        k.tail = load(v.data() + n - 8);
        if (n > 8)
            k.head = load(v.data());
        else
            k.tail >>= 8 * (8 - n);
        return k;
    }
    static bool same(const Key& a, const Key& b) {
        return ((a.head ^ b.head) | (a.tail ^ b.tail) | uint64_t(a.size ^ b.size)) == 0;
    }
    static uint64_t hash(const Key& k) {
        constexpr uint64_t kMix = 0x9E3779B97F4A7C15ull;
        return ((k.head ^ (k.tail * kMix)) + uint64_t(k.size)) * kMix;
    }

    // Open addressing: a value's slot, else the next free one after it.
    struct Slot {
        Key key;         // size -1: free
        QByteArray text; // compared too when the key does not hold it whole
    };
    std::vector<Slot> slots = std::vector<Slot>(64);
    int bits = 6;
    size_t used = 0;

    size_t first(const Key& k) const { return size_t(hash(k) >> (64 - bits)); }
    bool holds(QByteArrayView v, const Key& k) const {
        const size_t mask = slots.size() - 1;
        for (size_t i = first(k);; i = (i + 1) & mask) {
            const Slot& s = slots[i];
            if (same(s.key, k))
                return k.size <= kWhole ||
                       std::memcmp(s.text.constData(), v.data(), size_t(k.size)) == 0;
            if (s.key.size < 0)
                return false;
        }
    }
    // Adds a value not held yet.
    void remember(const QByteArray& v) {
        if (2 * (used + 1) > slots.size()) {
            std::vector<Slot> old(slots.size() * 2);
            old.swap(slots);
            ++bits;
            used = 0;
            for (Slot& s : old) {
                if (s.key.size >= 0)
                    place(s.key, std::move(s.text));
            }
        }
        place(keyOf(v), v);
    }
    void place(const Key& k, QByteArray text) {
        const size_t mask = slots.size() - 1;
        size_t i = first(k);
        while (slots[i].key.size >= 0)
            i = (i + 1) & mask;
        slots[i] = {k, std::move(text)};
        ++used;
    }
};

void PickLists::complete(const AddressRecord& rec, RecentValues* recent,
                         std::vector<PickListEntry>& added) {
    // The six fields one by one, each with its field number known here.
    [&]<size_t... I>(std::index_sequence<I...>) {
        (
            [&] {
                constexpr ListKind kind = kListKinds[I];
                const QByteArrayView text = rec.field(listField(kind));
                if (text.isEmpty())
                    return;
                if (recent && recent[I].holds(text, RecentValues::keyIn(
                                                        text, text.data() - rec.texts())))
                    return;
                add(kind, text, recent ? &recent[I] : nullptr, added);
            }(),
            ...);
    }(std::make_index_sequence<kListKindCount>());
}

void PickLists::add(ListKind kind, QByteArrayView text, RecentValues* recent,
                    std::vector<PickListEntry>& added) {
    PickList& l = list(kind);
    const int at = l.items().indexOf(text);
    if (at >= 0) {
        if (recent)
            recent->remember(l.items().at(at));
        return;
    }
    QByteArray value = text.toByteArray();
    if (!l.insert(value))
        return;
    if (recent)
        recent->remember(value);
    added.push_back({kind, std::move(value)});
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
