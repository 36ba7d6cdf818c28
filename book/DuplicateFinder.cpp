#include "book/DuplicateFinder.h"

#include "book/DuplicateKeys.h"

#include <bit>
#include <functional>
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
    int size(int i) { return m_size[size_t(root(i))]; }

private:
    std::vector<int> m_parent;
    std::vector<int> m_size;
};

// A key of a record, known by a 32-bit tag: a number itself, or the hash of
// a text.
struct Key {
    uint32_t tag;
    int pos;
};

// The first record that had each key; a later one with an equal key joins
// it. The keys are looked up in an open table of eight-byte slots, made for
// all of them at once, not in a map of nodes: a full book holds some 60000
// keys, and a node apiece would cost more than reading the book.
class FirstHolders {
public:
    // same(first, pos) tells whether the record that had the tag first has
    // the key of pos (two texts may share a hash).
    template <typename Same>
    static void joinAll(const std::vector<Key>& keys, Sets& sets, const Same& same) {
        FirstHolders holders(keys.size());
        for (size_t k = 0; k < keys.size(); ++k) {
            const int first = holders.meet(keys[k], same);
            if (first >= 0)
                sets.join(first, keys[k].pos);
        }
    }

private:
    struct Slot {
        uint32_t tag = 0;
        int first = -1;
    };

    explicit FirstHolders(size_t keys) : m_slots(std::bit_ceil(4 * keys / 3 + 2)) {}

    // Telephone digits differ most at the low end; the index takes them there.
    size_t slotOf(uint32_t tag) const {
        return size_t((uint64_t(tag) * 0x9E3779B97F4A7C15ull) >> 32) & (m_slots.size() - 1);
    }
    // The record that had the key first, or -1 when it is this one.
    template <typename Same> int meet(const Key& key, const Same& same) {
        for (size_t i = slotOf(key.tag);; i = (i + 1) & (m_slots.size() - 1)) {
            Slot& s = m_slots[i];
            if (s.first < 0) {
                s = {key.tag, key.pos};
                return -1;
            }
            if (s.tag == key.tag && same(s.first, key.pos))
                return s.first;
        }
    }

    std::vector<Slot> m_slots;
};

// Keys made of text, record after record: the key of record i is what the
// buffer holds between the starts of records i and i + 1, empty when it has
// none.
class TextKeys {
public:
    // Room for keys of a usual length; the buffer grows for longer ones.
    explicit TextKeys(int records) : m_starts(size_t(records) + 1) {
        m_text.reserve(32 * size_t(records));
        m_keys.reserve(size_t(records));
    }

    // The buffer to append the key of record pos to.
    std::string& begin(int pos) {
        m_starts[size_t(pos)] = uint32_t(m_text.size());
        return m_text;
    }
    void end(int pos) {
        m_starts[size_t(pos) + 1] = uint32_t(m_text.size());
        const std::string_view key = keyOf(pos);
        if (!key.empty())
            m_keys.push_back({uint32_t(std::hash<std::string_view>()(key)), pos});
    }

    void joinAll(Sets& sets) const {
        FirstHolders::joinAll(m_keys, sets, [this](int a, int b) { return keyOf(a) == keyOf(b); });
    }

private:
    std::string_view keyOf(int pos) const {
        const size_t start = m_starts[size_t(pos)];
        return std::string_view(m_text).substr(start, m_starts[size_t(pos) + 1] - start);
    }

    // A book file holds at most 1 GB, and folding no more than doubles a
    // text: the keys stay below 4 GB.
    std::vector<uint32_t> m_starts;
    std::string m_text;
    std::vector<Key> m_keys;
};

} // namespace

std::vector<std::vector<int>> DuplicateFinder::find(const RecordList& records) {
    const int n = records.count();
    TextKeys emails(n);
    TextKeys people(n);
    std::vector<Key> phones;
    phones.reserve(2 * size_t(n));
    for (int i = 0; i < n; ++i) {
        const AddressRecord& rec = records.at(i);
        DuplicateKeys::appendPerson(rec, people.begin(i));
        people.end(i);
        for (int field : DuplicateKeys::kPhoneFields) {
            const int tail = DuplicateKeys::phoneTail(rec.field(field));
            if (tail >= 0)
                phones.push_back({uint32_t(tail), i});
        }
        DuplicateKeys::appendEmail(rec.field(FieldId::Email), emails.begin(i));
        emails.end(i);
    }

    Sets sets(n);
    emails.joinAll(sets);
    people.joinAll(sets);
    FirstHolders::joinAll(phones, sets, [](int, int) { return true; });

    std::vector<std::vector<int>> groups;
    std::vector<int> groupOfRoot(size_t(n), -1);
    for (int i = 0; i < n; ++i) {
        if (sets.size(i) < 2)
            continue;
        int& g = groupOfRoot[size_t(sets.root(i))];
        if (g < 0) {
            g = int(groups.size());
            groups.emplace_back();
        }
        groups[size_t(g)].push_back(i);
    }
    return groups;
}

} // namespace vb
