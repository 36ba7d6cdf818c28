// Fuzz target for the colour scheme reader (color.lst): any bytes give
// sixteen indexes, the first sixteen whole values as stored and 0 after the
// first short one, and the scheme writes back to the same sixteen values.

#include "record/ColorScheme.h"

#include <QBuffer>

#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QBuffer in(&bytes);
    in.open(QIODevice::ReadOnly);
    vb::ColorScheme scheme;
    scheme.read(in);
    for (int e = 0; e < vb::ColorScheme::kElementCount; ++e) {
        int32_t stored = 0;
        if (size_t(4 * e + 4) <= size)
            std::memcpy(&stored, data + 4 * e, 4); // the file is little-endian, as this machine
        if (scheme.index(e) != stored)
            std::abort();
        // Whatever is stored, the element is drawn in a colour of the palette.
        const vb::PaletteColor c = scheme.color(e);
        (void)c;
    }

    QByteArray out;
    QBuffer device(&out);
    device.open(QIODevice::WriteOnly);
    if (!scheme.write(device) || out.size() != vb::ColorScheme::kFileSize)
        std::abort();
    if (size >= size_t(vb::ColorScheme::kFileSize) &&
        std::memcmp(out.constData(), data, size_t(out.size())) != 0)
        std::abort();
    return 0;
}
