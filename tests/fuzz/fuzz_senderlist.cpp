// Fuzz target for the stored senders: any bytes give a sorted list without
// exact duplicates and lines of at most 39 characters, which writes back to
// a file that reads as the same list.

#include "settings/SenderList.h"

#include <QBuffer>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QBuffer in(&bytes);
    in.open(QIODevice::ReadOnly);
    vb::SenderList list;
    list.read(in);
    for (int i = 0; i < list.count(); ++i) {
        for (const QByteArray& line : list.at(i).lines)
            if (line.size() > vb::SenderAddress::kMaxLine)
                std::abort();
        if (i > 0 && vb::SenderList::compareKeys(list.at(i - 1).key(), list.at(i).key()) >= 0)
            std::abort();
    }
    QByteArray written;
    QBuffer out(&written);
    out.open(QIODevice::WriteOnly);
    if (!list.write(out))
        std::abort();
    out.close();
    out.open(QIODevice::ReadOnly);
    vb::SenderList back;
    back.read(out);
    if (back.items() != list.items() || back.capacity() != list.capacity())
        std::abort();
    return 0;
}
