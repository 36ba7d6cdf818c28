#include "book/DuplicateFinder.h"

#include "book/DuplicateKeys.h"

#include <numeric>
#include <string>
#include <string_view>
#include <unordered_map>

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

// The first record that had each key; a later one with the key joins it.
template <typename Key> class FirstHolder {
public:
    explicit FirstHolder(int n) { m_first.reserve(size_t(n)); }
    void meet(const Key& key, int pos, Sets& sets) {
        const auto [it, fresh] = m_first.try_emplace(key, pos);
        if (!fresh)
            sets.join(it->second, pos);
    }

private:
    std::unordered_map<Key, int> m_first;
};

} // namespace

std::vector<std::vector<int>> DuplicateFinder::find(const RecordList& records) {
    const int n = records.count();
    Sets sets(n);
    FirstHolder<std::string_view> emails(n);
    FirstHolder<std::string_view> people(n);
    FirstHolder<int> phones(2 * n);

    // The keys stay in one buffer that never moves, so that the maps can
    // hold views of them: it is made as large as the longest keys could be
    // (folding doubles a letter at most) before the first key goes in.
    size_t room = 0;
    for (int i = 0; i < n; ++i) {
        const AddressRecord& rec = records.at(i);
        room +=
            size_t(rec.field(FieldId::Email).size()) +
            2 * size_t(rec.field(FieldId::FirstName).size() + rec.field(FieldId::LastName).size() +
                       rec.field(FieldId::CompanyName).size()) +
            2;
    }
    std::string keys;
    keys.reserve(room);
    const auto view = [&keys](size_t start) { return std::string_view(keys).substr(start); };

    for (int i = 0; i < n; ++i) {
        const AddressRecord& rec = records.at(i);
        size_t start = keys.size();
        DuplicateKeys::appendEmail(rec.field(FieldId::Email), keys);
        if (keys.size() > start)
            emails.meet(view(start), i, sets);
        start = keys.size();
        if (DuplicateKeys::appendPerson(rec, keys))
            people.meet(view(start), i, sets);
        for (int field : DuplicateKeys::kPhoneFields) {
            const int tail = DuplicateKeys::phoneTail(rec.field(field));
            if (tail >= 0)
                phones.meet(tail, i, sets);
        }
    }

    std::vector<std::vector<int>> groups;
    std::unordered_map<int, size_t> groupOfRoot;
    for (int i = 0; i < n; ++i) {
        if (sets.size(i) < 2)
            continue;
        const auto [it, fresh] = groupOfRoot.try_emplace(sets.root(i), groups.size());
        if (fresh)
            groups.emplace_back();
        groups[it->second].push_back(i);
    }
    return groups;
}

} // namespace vb
