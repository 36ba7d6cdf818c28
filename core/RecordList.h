#pragma once
// The book's records, always in sort order. Records enter only through
// file(), which drops a record without a Company Name and refuses one when the
// book is full. Records a filter holds outside the list still count toward
// the limit, so they always fit back in.

#include "core/AddressRecord.h"
#include "core/SortKey.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace vb {

class RecordList {
public:
    static constexpr int kMaxCount = 16380;

    enum class FileResult {
        Filed,   // in the list at its sorted place
        Dropped, // no Company Name: the record was disposed
        Full,    // the list and its held records make kMaxCount: the caller keeps the record
    };

    explicit RecordList(int capacity = 1, int delta = 1, SortKey key = {});

    int count() const { return int(m_items.size()); }
    bool isEmpty() const { return m_items.empty(); }
    AddressRecord& at(int pos) { return *m_items[size_t(pos)]; }
    const AddressRecord& at(int pos) const { return *m_items[size_t(pos)]; }

    // Records of this book kept outside the list for a while; they count
    // toward kMaxCount like the records in it.
    int heldOutside() const { return m_heldOutside; }
    void setHeldOutside(int n) { m_heldOutside = std::max(n, 0); }
    // Whether one more record may enter.
    bool hasRoom() const { return count() + m_heldOutside < kMaxCount; }

    const SortKey& sortKey() const { return m_key; }
    // Changes the key without reordering; for a list that is about to be refilled.
    void setSortKey(SortKey key) { m_key = key; }

    // The number of records that sort before rec.
    int findPlace(const AddressRecord& rec) const;
    // On Filed and Dropped the list has taken rec; on Full rec is untouched.
    FileResult file(std::unique_ptr<AddressRecord>& rec);
    FileResult file(std::unique_ptr<AddressRecord>&& rec) { return file(rec); }
    // Inserts at the sorted place without the Company Name rule.
    bool insert(std::unique_ptr<AddressRecord> rec);
    // Appends in the given order without sorting: for records read from a file.
    bool appendUnsorted(std::unique_ptr<AddressRecord> rec);
    // Files records that all have a Company Name and all fit, in one merge.
    // No two records share a sequence number, so the order is total and the
    // list is the one that inserting them one by one would give.
    void merge(std::vector<std::unique_ptr<AddressRecord>> records);

    std::unique_ptr<AddressRecord> takeOut(int pos);
    void remove(int pos);
    void clear();
    // Refiles every record under the new key; records of equal key keep their age order.
    void resort(SortKey key);

    int indexOf(const AddressRecord* rec) const;
    int next(int pos) const { return pos + 1 < count() ? pos + 1 : pos; }
    int previous(int pos) const { return pos - 1 >= 0 ? pos - 1 : pos; }
    bool isFirst(int pos) const { return pos <= 0; }
    bool isLast(int pos) const { return pos >= count() - 1; }

    // Allocation values as they are written to the book file.
    int16_t capacity() const { return m_capacity; }
    int16_t delta() const { return m_delta; }
    void setAllocation(int capacity, int delta);
    void reserve(int count) { m_items.reserve(size_t(std::clamp(count, 0, kMaxCount))); }

    static bool hasCompanyName(const AddressRecord& rec) { return !rec.isEmpty(0); }

private:
    bool makeRoom();

    std::vector<std::unique_ptr<AddressRecord>> m_items;
    SortKey m_key;
    int16_t m_capacity;
    int16_t m_delta;
    int m_heldOutside = 0;
};

} // namespace vb
