// Fuzz target for the modems.inf reader: any bytes read without a crash, a
// leak or a hang; every listed name and every section stays within the
// field sizes.

#include "dial/ModemList.h"

#include <QBuffer>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QBuffer in(&bytes);
    in.open(QIODevice::ReadOnly);
    vb::ModemList list;
    list.read(in);
    for (const QByteArray& name : list.names()) {
        if (name.size() > vb::ModemList::kMaxText || name.isEmpty())
            std::abort();
        if (const auto c = list.commands(name)) {
            if (c->init.size() > vb::ModemList::kMaxText ||
                c->hangUp.size() > vb::ModemList::kMaxText ||
                c->config.size() > vb::ModemList::kMaxText)
                std::abort();
        }
    }
    return 0;
}
