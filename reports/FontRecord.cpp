/*
 * Converts a font between its fields and its fixed-size record, and builds the default report
 * font. toBytes and fromBytes walk the fields in the same order, 5 words, 8 bytes and the face, 10
 * + 8 + 32 = 50, so a change to one needs the same change in the other. Equality compares the
 * written records, including any face bytes behind the terminator.
 */
#include "reports/FontRecord.h"

#include <cstdlib>
#include <cstring>

namespace vb {

namespace {

void putWord(char*& out, int16_t v) {
    const auto u = static_cast<uint16_t>(v);
    *out++ = char(u & 0xFF);
    *out++ = char(u >> 8);
}

// Low byte first, whatever the host's byte order. Going through unsigned char keeps a low byte
// above 127 from spreading its sign into the high one: F3 FF reads as -13.
int16_t getWord(const char*& in) {
    const auto lo = static_cast<unsigned char>(*in++);
    const auto hi = static_cast<unsigned char>(*in++);
    return static_cast<int16_t>(lo | (hi << 8));
}

} // namespace

QByteArray FontRecord::faceName() const {
    return QByteArray(face, qsizetype(strnlen(face, kFaceSize)));
}

void FontRecord::setFaceName(QByteArrayView name) {
    // Clears the tail too, as toBytes writes the whole array; remains of a longer earlier name
    // would make equal fonts compare unequal.
    std::memset(face, 0, sizeof face);
    const qsizetype n = std::min<qsizetype>(name.size(), kFaceSize - 1);
    std::memcpy(face, name.data(), size_t(n));
    // A name with a zero byte inside ends there, as it would on reading.
    face[kFaceSize - 1] = 0;
}

QByteArray FontRecord::toBytes() const {
    QByteArray b(kSize, '\0');
    char* out = b.data();
    for (int16_t v : {height, width, escapement, orientation, weight})
        putWord(out, v);
    for (uint8_t v : {italic, underline, strikeOut, charSet, outPrecision, clipPrecision, quality,
                      pitchAndFamily})
        *out++ = char(v);
    std::memcpy(out, face, kFaceSize);
    return b;
}

FontRecord FontRecord::fromBytes(QByteArrayView bytes) {
    FontRecord r;
    if (bytes.size() < kSize)
        return r;
    const char* in = bytes.data();
    r.height = getWord(in);
    r.width = getWord(in);
    r.escapement = getWord(in);
    r.orientation = getWord(in);
    r.weight = getWord(in);
    for (uint8_t* v : {&r.italic, &r.underline, &r.strikeOut, &r.charSet, &r.outPrecision,
                       &r.clipPrecision, &r.quality, &r.pitchAndFamily})
        *v = static_cast<uint8_t>(*in++);
    std::memcpy(r.face, in, kFaceSize);
    r.face[kFaceSize - 1] = 0;
    return r;
}

FontRecord FontRecord::defaultReportFont(int printerDpiY, int screenDpiY) {
    FontRecord r;
    // With a 600 dpi printer and a 96 dpi screen this is 7800 / 96 = 81.25, so 81; being positive,
    // it is a cell height.
    r.height = static_cast<int16_t>(mulDiv(13, printerDpiY, screenDpiY));
    r.weight = kNormal;
    r.outPrecision = 7;
    r.clipPrecision = 2;
    r.quality = 2;
    r.pitchAndFamily = 2;
    r.setFaceName("Times New Roman");
    return r;
}

bool FontRecord::operator==(const FontRecord& other) const {
    return toBytes() == other.toBytes();
}

int mulDiv(int a, int b, int c) {
    if (c == 0)
        return 0;
    // The product is formed in 64 bits, where two 32-bit factors cannot overflow.
    const long long p = static_cast<long long>(a) * b;
    const long long d = std::llabs(c);
    // Rounding works on magnitudes and the sign is put back afterwards: -7 * 1 / 2 gives (7 + 1) /
    // 2 = 4, hence -4.
    const long long q = (std::llabs(p) + d / 2) / d;
    return static_cast<int>(((p < 0) != (c < 0)) ? -q : q);
}

} // namespace vb
