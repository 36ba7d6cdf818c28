#pragma once
// How dates are shown to the user. Dates are always stored as YYYY/MM/DD;
// the format only rearranges them for display. A value outside these three
// shows the stored form unchanged.

#include <cstdint>

namespace vb {

namespace DateFormat {
enum : int16_t {
    YyMmDd = 0, // YYYY/MM/DD, the stored form itself
    MmDdYy = 1, // MM/DD/YYYY
    DdMmYy = 2, // DD/MM/YYYY
};
}

} // namespace vb
