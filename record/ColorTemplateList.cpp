/*
 * Stores one template as its counted name followed by its indexes, so the reader and the writer
 * must keep the same order.
 */
#include "record/ColorTemplateList.h"

namespace vb {

bool ColorTemplateList::readItem(StreamReader& in, ColorTemplate& t) {
    t.name = in.readCountedText();
    for (int32_t& v : t.indexes)
        v = in.readInt32();
    return in.ok();
}

void ColorTemplateList::writeItem(StreamWriter& out, const ColorTemplate& t) {
    out.writeCountedText(t.name);
    for (int32_t v : t.indexes)
        out.writeInt32(v);
}

} // namespace vb
