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
    // The size of the set whose root is r.
    int sizeOf(int r) const { return m_size[size_t(r)]; }

private:
    std::vector<int> m_parent;
    std::vector<int> m_size;
};

// The first record that had each key; a later one with an equal key joins
// it. A key is known by a 32-bit tag: a number itself, or the hash of a
// text. The tags are looked up in an open table of eight-byte slots made
// once for as many keys as there can be, not in a map of nodes: a full book
// holds some 60000 keys, and a node apiece would cost more than reading the
// book.
class FirstHolders {
public:
    explicit FirstHolders(size_t keys) : m_slots(std::bit_ceil(4 * keys / 3 + 2)) {}

    // Joins pos to the record that had the key first, or makes pos that
    // record. same(first) tells whether the record that had the tag first
    // has the key of pos (two texts may share a hash).
    template <typename Same> void meet(uint32_t tag, int pos, Sets& sets, const Same& same) {
        for (size_t i = slotOf(tag);; i = (i + 1) & (m_slots.size() - 1)) {
            Slot& s = m_slots[i];
            if (s.first < 0) {
                s = {tag, pos};
                return;
            }
            if (s.tag == tag && same(s.first)) {
                sets.join(s.first, pos);
                return;
            }
        }
    }

private:
    struct Slot {
        uint32_t tag = 0;
        int first = -1;
    };

    // Telephone digits differ most at the low end; the index takes them there.
    size_t slotOf(uint32_t tag) const {
        return size_t((uint64_t(tag) * 0x9E3779B97F4A7C15ull) >> 32) & (m_slots.size() - 1);
    }

    std::vector<Slot> m_slots;
};

// Keys made of text, record after record: the key of record i is what the
// buffer holds between the starts of records i and i + 1, empty when it has
// none. Each key is met as soon as it is made.
class TextKeys {
public:
    // Room for keys of a usual length; the buffer grows for longer ones.
    explicit TextKeys(int records) : m_starts(size_t(records) + 1), m_holders(size_t(records)) {
        m_text.reserve(32 * size_t(records));
    }

    // The buffer to append the key of record pos to.
    std::string& begin(int pos) {
        m_starts[size_t(pos)] = uint32_t(m_text.size());
        return m_text;
    }
    void end(int pos, Sets& sets) {
        m_starts[size_t(pos) + 1] = uint32_t(m_text.size());
        const std::string_view key = keyOf(pos);
        if (!key.empty()) {
            m_holders.meet(uint32_t(std::hash<std::string_view>()(key)), pos, sets,
                           [&](int first) { return keyOf(first) == key; });
        }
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
        DuplicateKeys::appendPerson(rec, people.begin(i));
        people.end(i, sets);
        for (int field : DuplicateKeys::kPhoneFields) {
            const int tail = DuplicateKeys::phoneTail(rec.field(field));
            if (tail >= 0)
                phones.meet(uint32_t(tail), i, sets, [](int) { return true; });
        }
        DuplicateKeys::appendEmail(rec.field(FieldId::Email), emails.begin(i));
        emails.end(i, sets);
    }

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
