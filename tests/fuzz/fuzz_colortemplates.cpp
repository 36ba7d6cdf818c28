// Fuzz target for the colour template reader (color_t.lst): any bytes must be
// read without a crash, a leak or a hang, and the templates read (those before
// any damage) must write back to a file that reads as the same list.

#include "RoundTrip.h"
#include "record/ColorTemplateList.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace vb::fuzz;
    vb::ColorTemplateList list;
    readFrom(list, input(data, size));
    if (list.count() > INT16_MAX)
        std::abort();
    for (const vb::ColorTemplate& t : list.items()) {
        if (list.indexOf(t.name) < 0)
            std::abort();
    }

    const QByteArray first = written(list);
    vb::ColorTemplateList reread;
    bool atEnd = false;
    if (!readFrom(reread, first, &atEnd) || !atEnd || reread.items() != list.items() ||
        written(reread) != first)
        std::abort();
    return 0;
}
