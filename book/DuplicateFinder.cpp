#include "book/DuplicateFinder.h"

#include "book/DuplicateKeys.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>
#include <numeric>
#include <string>
#include <string_view>

namespace vb {

namespace {

// Disjoint sets of positions, joined by size, with their paths halved.
class Sets {
public:
    explicit Sets(int n) : m_parent(size_t(n)), m_size(size_t(n), 1) {
        std::iota(m_parent.begin(), m_parent.end(), 0);
    }
    int root(int i) {
        while (m_parent[size_t(i)] != i) {
            m_parent[size_t(i)] = m_parent[size_t(m_parent[size_t(i)])];
            i = m_parent[size_t(i)];
        }
        return i;
    }
    void join(int a, int b) {
        a = root(a);
        b = root(b);
        if (a == b)
            return;
        if (m_size[size_t(a)] < m_size[size_t(b)])
            std::swap(a, b);
        m_parent[size_t(b)] = a;
        m_size[size_t(a)] += m_size[size_t(b)];
    }
    // The size of the set whose root is r.
    int sizeOf(int r) const { return m_size[size_t(r)]; }

private:
    std::vector<int> m_parent;
    std::vector<int> m_size;
};

// The first record that had each key; a later one with an equal key joins
// it. A key is known by a 32-bit tag: a number itself, or the hash of a
// text. The keys are gathered first and then looked up in a run of their
// own, where the table's slots are fetched side by side rather than one
// after another between the records. The table is open, of eight-byte
// slots made once for all the keys, not a map of nodes: a full book holds
// some 60000 keys, and a node apiece would cost more than reading the book.
class FirstHolders {
public:
    // Room for this many keys before any is added.
    explicit FirstHolders(size_t keys) { m_keys.reserve(keys); }

    // Record pos has the key with this tag (a slot's first is its record).
    void add(uint32_t tag, int pos) { m_keys.push_back({tag, pos}); }

    // Joins each record to the record that had its key first.
    // same(first, pos) tells whether the record that had the tag first has
    // the key of pos (two texts may share a hash).
    template <typename Same> void meetAll(Sets& sets, const Same& same) {
        m_slots.assign(std::bit_ceil(4 * m_keys.size() / 3 + 2), Slot());
        for (const Slot& key : m_keys)
            meet(key, sets, same);
    }

private:
    struct Slot {
        uint32_t tag = 0;
        int first = -1;
    };

    template <typename Same> void meet(const Slot& key, Sets& sets, const Same& same) {
        for (size_t i = slotOf(key.tag);; i = (i + 1) & (m_slots.size() - 1)) {
            Slot& s = m_slots[i];
            if (s.first < 0) {
                s = key;
                return;
            }
            if (s.tag == key.tag && same(s.first, key.first)) {
                sets.join(s.first, key.first);
                return;
            }
        }
    }

    // Telephone digits differ most at the low end; the index takes them there.
    size_t slotOf(uint32_t tag) const {
        return size_t((uint64_t(tag) * 0x9E3779B97F4A7C15ull) >> 32) & (m_slots.size() - 1);
    }

    std::vector<Slot> m_keys;
    std::vector<Slot> m_slots;
};

// A 32-bit tag for a key of text, eight bytes at a time and inline: the
// keys are short, and a hash that is called costs more than their bytes.
uint32_t tagOf(std::string_view key) {
    constexpr uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;
    uint64_t h = key.size();
    size_t i = 0;
    for (; i + 8 <= key.size(); i += 8) {
        uint64_t w;
        std::memcpy(&w, key.data() + i, 8);
        h = (h ^ w) * kMultiplier;
        h ^= h >> 29;
    }
    uint64_t w = 0;
    for (int shift = 0; i < key.size(); ++i, shift += 8)
        w |= uint64_t(static_cast<unsigned char>(key[i])) << shift;
    h = (h ^ w) * kMultiplier;
    return uint32_t(h ^ (h >> 32));
}

// Keys made of text, record after record: the key of record i is what the
// buffer holds between the starts of records i and i + 1, empty when it has
// none. The keys are written straight into room made for the longest each
// can be, never filled beforehand.
class TextKeys {
public:
    // Room for keys of a usual length; the buffer grows for longer ones.
    explicit TextKeys(int records)
        : m_starts(size_t(records) + 1), m_capacity(32 * size_t(records) + 64),
          m_text(std::make_unique_for_overwrite<char[]>(m_capacity)), m_holders(size_t(records)) {}

    // Where to write the key of record pos, at most bytes long.
    char* begin(int pos, size_t bytes) {
        m_starts[size_t(pos)] = uint32_t(m_size);
        if (m_capacity - m_size < bytes) {
            m_capacity = std::max(2 * m_capacity, m_size + bytes);
            auto text = std::make_unique_for_overwrite<char[]>(m_capacity);
            std::memcpy(text.get(), m_text.get(), m_size);
            m_text = std::move(text);
        }
        return m_text.get() + m_size;
    }
    // The key of record pos ends before keyEnd.
    void end(int pos, const char* keyEnd) {
        m_size = size_t(keyEnd - m_text.get());
        m_starts[size_t(pos) + 1] = uint32_t(m_size);
        const std::string_view key = keyOf(pos);
        if (!key.empty())
            m_holders.add(tagOf(key), pos);
    }
    // Joins the records with equal keys, once every record has its key.
    void meetAll(Sets& sets) {
        m_holders.meetAll(sets, [this](int first, int pos) { return keyOf(first) == keyOf(pos); });
    }

private:
    std::string_view keyOf(int pos) const {
        const size_t start = m_starts[size_t(pos)];
        return std::string_view(m_text.get() + start, m_starts[size_t(pos) + 1] - start);
    }

    // A book file holds at most 1 GB, and folding no more than doubles a
    // text: the keys stay below 4 GB.
    std::vector<uint32_t> m_starts;
    size_t m_size = 0;
    size_t m_capacity;
    std::unique_ptr<char[]> m_text;
    FirstHolders m_holders;
};

} // namespace

std::vector<std::vector<int>> DuplicateFinder::find(const RecordList& records) {
    const int n = records.count();
    Sets sets(n);
    TextKeys emails(n);
    TextKeys people(n);
    FirstHolders phones(DuplicateKeys::kPhoneFields.size() * size_t(n));
    for (int i = 0; i < n; ++i) {
        const AddressRecord& rec = records.at(i);
        people.end(
            i, DuplicateKeys::writePerson(rec, people.begin(i, DuplicateKeys::personRoom(rec))));
        for (int field : DuplicateKeys::kPhoneFields) {
            const int tail = DuplicateKeys::phoneTail(rec.field(field));
            if (tail >= 0)
                phones.add(uint32_t(tail), i);
        }
        const QByteArrayView email = rec.field(FieldId::Email);
        emails.end(i, DuplicateKeys::writeEmail(email, emails.begin(i, size_t(email.size()))));
    }
    people.meetAll(sets);
    emails.meetAll(sets);
    phones.meetAll(sets, [](int, int) { return true; });

    std::vector<std::vector<int>> groups;
    std::vector<int> groupOfRoot(size_t(n), -1);
    for (int i = 0; i < n; ++i) {
        const int r = sets.root(i);
        if (sets.sizeOf(r) < 2)
            continue;
        int& g = groupOfRoot[size_t(r)];
        if (g < 0) {
            g = int(groups.size());
            groups.emplace_back();
        }
        groups[size_t(g)].push_back(i);
    }
    return groups;
}

} // namespace vb
