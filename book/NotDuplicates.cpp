/*
 * Each add stamps its records with a fresh group number, and covers checks that the records asked
 * about all bear the same one.
 */
#include "book/NotDuplicates.h"

namespace vb {

void NotDuplicates::add(std::span<const int32_t> sequences) {
    const int group = ++m_groups;
    // A record added again takes the newer number.
    for (int32_t s : sequences)
        m_groupOf[s] = group;
}

bool NotDuplicates::covers(std::span<const int32_t> sequences) const {
    if (sequences.empty())
        return false;
    const auto first = m_groupOf.find(sequences.front());
    if (first == m_groupOf.end())
        return false;
    for (int32_t s : sequences.subspan(1)) {
        const auto it = m_groupOf.find(s);
        if (it == m_groupOf.end() || it->second != first->second)
            return false;
    }
    return true;
}

} // namespace vb
