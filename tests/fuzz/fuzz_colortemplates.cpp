// Fuzz target for the colour template reader (color_t.lst): any bytes must be
// read without a crash, a leak or a hang, and the templates read (those before
// any damage) must write back to a file that reads as the same list.

#include "record/ColorTemplateList.h"

#include <QBuffer>

#include <cstdint>
#include <cstdlib>

namespace {

QByteArray written(const vb::ColorTemplateList& list) {
    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    if (!list.write(out))
        std::abort();
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QBuffer in(&bytes);
    in.open(QIODevice::ReadOnly);
    vb::ColorTemplateList list;
    list.read(in);
    if (list.count() > INT16_MAX)
        std::abort();
    for (const vb::ColorTemplate& t : list.templates()) {
        if (list.indexOf(t.name) < 0)
            std::abort();
    }

    const QByteArray first = written(list);
    QBuffer again(const_cast<QByteArray*>(&first));
    again.open(QIODevice::ReadOnly);
    vb::ColorTemplateList reread;
    if (!reread.read(again) || !again.atEnd() || reread.templates() != list.templates() ||
        written(reread) != first)
        std::abort();
    return 0;
}
