#pragma once
// How the program's stored lists (records, field lists, pick lists, colour
// templates) grow: by their growth step whenever they are full, one step at a
// time, so the capacity written to a file is the one the list always had. A
// growth step of 0 could never make room; such a list grows by one.

#include <algorithm>
#include <cstdint>

namespace vb {

inline int16_t grownCapacity(int capacity, int delta, int needed, int limit = INT16_MAX) {
    const int step = std::max(delta, 1);
    while (capacity < needed && capacity < limit)
        capacity = std::min(capacity + step, limit);
    return static_cast<int16_t>(capacity);
}

} // namespace vb
