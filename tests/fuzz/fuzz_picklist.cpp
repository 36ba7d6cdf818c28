// Fuzz target for the pick list reader: any bytes must be read without a
// crash, a leak or a hang into a sorted list of distinct, non-empty items that
// a list can hold, and what it writes must read back as the same list.

#include "record/PickList.h"

#include <QBuffer>

#include <cstdint>
#include <cstdlib>

namespace {

QByteArray written(const vb::PickList& list) {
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
    vb::PickList list(vb::ListKind::City);
    list.read(in);

    const auto& items = list.items().texts();
    if (list.count() > INT16_MAX)
        std::abort();
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i].isEmpty() || (i > 0 && !(items[i - 1] < items[i])))
            std::abort();
    }

    const QByteArray first = written(list);
    QBuffer again(const_cast<QByteArray*>(&first));
    again.open(QIODevice::ReadOnly);
    vb::PickList reread(vb::ListKind::City);
    if (!reread.read(again) || !again.atEnd() || reread.items().texts() != items ||
        written(reread) != first)
        std::abort();
    return 0;
}
