#pragma once
// The groups the user has called "Not Duplicates", kept for the rest of the
// run so that finding duplicates again does not offer them once more.
// Records are known by their sequence numbers, which no other record of the
// run shares and which an edit does not change. A group that has since
// gained a record is offered again: the new one may be a duplicate.

#include <cstdint>
#include <span>
#include <unordered_map>

namespace vb {

class NotDuplicates {
public:
    void add(std::span<const int32_t> sequences);
    // Whether every one of these records was in one group called so.
    bool covers(std::span<const int32_t> sequences) const;

private:
    std::unordered_map<int32_t, int> m_groupOf;
    int m_groups = 0;
};

} // namespace vb
