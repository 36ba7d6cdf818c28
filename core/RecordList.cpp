#include "core/RecordList.h"

#include "core/ListAllocation.h"

#include <algorithm>

namespace vb {

RecordList::RecordList(int capacity, int delta, SortKey key) : m_key(key) {
    setAllocation(capacity, delta);
}

void RecordList::setAllocation(int capacity, int delta) {
    m_capacity = static_cast<int16_t>(std::clamp(capacity, 0, kMaxCount));
    m_delta = static_cast<int16_t>(delta);
}

bool RecordList::makeRoom() {
    if (!hasRoom())
        return false;
    m_capacity = grownCapacity(m_capacity, m_delta, count() + 1, kMaxCount);
    return true;
}

int RecordList::findPlace(const AddressRecord& rec) const {
    // Records that come in order (an import of an export, a rebuilt list)
    // belong at the end: one comparison instead of a search.
    if (!m_items.empty() && m_key.compare(*m_items.back(), rec) < 0)
        return count();
    int low = 0;
    int high = count() - 1;
    while (low <= high) {
        const int mid = (low + high) / 2;
        if (m_key.compare(*m_items[size_t(mid)], rec) < 0)
            low = mid + 1;
        else
            high = mid - 1;
    }
    return low;
}

bool RecordList::insert(std::unique_ptr<AddressRecord> rec) {
    if (!makeRoom())
        return false;
    const int place = findPlace(*rec);
    m_items.insert(m_items.begin() + place, std::move(rec));
    return true;
}

RecordList::FileResult RecordList::file(std::unique_ptr<AddressRecord>& rec) {
    if (!rec)
        return FileResult::Dropped;
    if (!hasCompanyName(*rec)) {
        rec.reset();
        return FileResult::Dropped;
    }
    if (!hasRoom())
        return FileResult::Full;
    insert(std::move(rec));
    return FileResult::Filed;
}

bool RecordList::appendUnsorted(std::unique_ptr<AddressRecord> rec) {
    if (!makeRoom())
        return false;
    m_items.push_back(std::move(rec));
    return true;
}

void RecordList::merge(std::vector<std::unique_ptr<AddressRecord>> records) {
    const auto less = [this](const auto& a, const auto& b) { return m_key.compare(*a, *b) < 0; };
    // Records that come in order (an import of an export) need no sorting.
    if (!std::is_sorted(records.begin(), records.end(), less))
        std::sort(records.begin(), records.end(), less);
    const auto filed = std::ssize(m_items);
    m_items.insert(m_items.end(), std::make_move_iterator(records.begin()),
                   std::make_move_iterator(records.end()));
    std::inplace_merge(m_items.begin(), m_items.begin() + filed, m_items.end(), less);
    m_capacity = grownCapacity(m_capacity, m_delta, count(), kMaxCount);
}

std::unique_ptr<AddressRecord> RecordList::takeOut(int pos) {
    if (pos < 0 || pos >= count())
        return nullptr;
    auto rec = std::move(m_items[size_t(pos)]);
    m_items.erase(m_items.begin() + pos);
    return rec;
}

void RecordList::remove(int pos) {
    takeOut(pos);
}

void RecordList::clear() {
    m_items.clear();
}

void RecordList::resort(SortKey key) {
    // Filing every record into a fresh list under a total order gives the same
    // list as sorting the kept records once, which is what happens here.
    m_key = key;
    const int before = count();
    std::erase_if(m_items, [](const auto& rec) { return !hasCompanyName(*rec); });
    std::sort(m_items.begin(), m_items.end(),
              [this](const auto& a, const auto& b) { return m_key.compare(*a, *b) < 0; });
    // The rebuilt list starts one short of the old count and grows by 5.
    setAllocation(before - 1, 5);
    m_capacity = grownCapacity(m_capacity, m_delta, count(), kMaxCount);
}

int RecordList::indexOf(const AddressRecord* rec) const {
    if (!rec)
        return -1;
    for (int i = findPlace(*rec); i < count(); ++i) {
        if (m_items[size_t(i)].get() == rec)
            return i;
        if (m_key.compare(*m_items[size_t(i)], *rec) != 0)
            break;
    }
    return -1;
}

} // namespace vb
