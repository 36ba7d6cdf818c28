// Fuzz target for the prefix list reader: any bytes read without a crash, a
// leak or a hang; what was read writes back and reads again as the same list.

#include "dial/PrefixList.h"

#include <QBuffer>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QBuffer in(&bytes);
    in.open(QIODevice::ReadOnly);
    vb::PrefixList list;
    list.read(in);

    QBuffer out;
    out.open(QIODevice::WriteOnly);
    if (!list.write(out))
        std::abort();
    out.close();
    out.open(QIODevice::ReadOnly);
    vb::PrefixList again;
    if (!again.read(out) || again.items() != list.items())
        std::abort();
    // Entries inserted into a list read from anywhere keep their order.
    vb::PrefixList sorted;
    for (const vb::PrefixEntry& e : list.items())
        sorted.insert(e);
    for (int i = 1; i < sorted.count(); ++i) {
        if (vb::PrefixList::compareKeys(sorted.at(i - 1).name, sorted.at(i).name) >= 0)
            std::abort();
    }
    return 0;
}
