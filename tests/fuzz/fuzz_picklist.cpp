// Fuzz target for the pick list reader: any bytes must be read without a
// crash, a leak or a hang into a sorted list of distinct, non-empty items that
// a list can hold, and what it writes must read back as the same list.

#include "RoundTrip.h"
#include "record/PickList.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace vb::fuzz;
    vb::PickList list(vb::ListKind::City);
    readFrom(list, input(data, size));

    const auto& items = list.items().texts();
    if (list.count() > INT16_MAX)
        std::abort();
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i].isEmpty() || (i > 0 && !(items[i - 1] < items[i])))
            std::abort();
    }

    const QByteArray first = written(list);
    vb::PickList reread(vb::ListKind::City);
    bool atEnd = false;
    if (!readFrom(reread, first, &atEnd) || !atEnd || reread.items().texts() != items ||
        written(reread) != first)
        std::abort();
    return 0;
}
