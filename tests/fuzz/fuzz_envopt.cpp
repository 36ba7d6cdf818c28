// Fuzz target for the envelope positions file: any bytes give positions
// inside 0..10, usable font heights and terminated face names, and what is
// read writes back to a file that reads the same.

#include "settings/EnvelopeOptions.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    vb::EnvelopeOptions o;
    o.fromFileBytes(bytes, 300, 96);
    for (const vb::EnvelopePoint p : {o.returnPosition, o.addresseePosition})
        if (!(p.x >= 0 && p.x <= 10 && p.y >= 0 && p.y <= 10))
            std::abort();
    for (const vb::FontRecord& f : {o.returnFont, o.addresseeFont})
        if (f.height == 0 || std::abs(int(f.height)) > 3000 ||
            f.face[vb::FontRecord::kFaceSize - 1] != 0)
            std::abort();
    const QByteArray written = o.toFileBytes();
    if (written.size() != vb::EnvelopeOptions::kFileSize)
        std::abort();
    vb::EnvelopeOptions back;
    back.fromFileBytes(written, 300, 96);
    if (back.toFileBytes() != written)
        std::abort();
    return 0;
}
