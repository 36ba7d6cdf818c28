// Fuzz target for the report template reader: any bytes must be read without
// a crash, a leak or a hang; every template it keeps has a valid name and a
// terminated face name, and the list writes back to bytes that read as the
// same list.

#include "reports/ReportTemplateList.h"

#include <QBuffer>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QBuffer in(&bytes);
    in.open(QIODevice::ReadOnly);
    vb::ReportTemplateList list;
    list.read(in);
    for (const vb::ReportTemplate& t : list.items()) {
        if (t.name.isEmpty() || t.name.size() > vb::ReportTemplateList::kMaxNameLength ||
            t.font.toBytes().at(vb::FontRecord::kSize - 1) != 0)
            std::abort();
    }

    QBuffer out;
    out.open(QIODevice::WriteOnly);
    if (!list.write(out))
        std::abort();
    out.close();
    out.open(QIODevice::ReadOnly);
    vb::ReportTemplateList again;
    if (!again.read(out) || again.items() != list.items() ||
        again.capacity() < again.count())
        std::abort();
    return 0;
}
