/*
 * Converts the font record to and from its fixed 50-byte form. toBytes() and fromBytes() must keep
 * the same field order and offsets, or stored fonts are misread.
 */
#include "settings/EnvelopeFontRecord.h"

#include <cstring>

namespace vb {

QByteArray EnvelopeFontRecord::face() const {
    // The bound matters because fromBytes() copies all 32 bytes, which need not contain a
    // terminator.
    return QByteArray(faceName.data(), qsizetype(qstrnlen(faceName.data(), kFaceSize)));
}

void EnvelopeFontRecord::setFace(const QByteArray& face) {
    // Clearing first and copying at most 31 bytes leaves a terminating zero and no remains of a
    // longer name.
    faceName.fill(0);
    std::memcpy(faceName.data(), face.constData(),
                size_t(qMin<qsizetype>(face.size(), kFaceSize - 1)));
}

QByteArray EnvelopeFontRecord::toBytes() const {
    QByteArray out;
    out.reserve(kSize);
    for (int16_t v : {height, width, escapement, orientation, weight}) {
        // Low byte first: a weight of 400, 0x0190, is written as 90 01.
        out.append(char(uint16_t(v) & 0xFF));
        out.append(char(uint16_t(v) >> 8));
    }
    for (uint8_t v : {italic, underline, strikeOut, charSet, outPrecision, clipPrecision, quality,
                      pitchAndFamily})
        out.append(char(v));
    out.append(faceName.data(), kFaceSize);
    return out;
}

EnvelopeFontRecord EnvelopeFontRecord::fromBytes(const QByteArray& bytes) {
    EnvelopeFontRecord f;
    // Too few bytes give an all-zero record; bytes after the fiftieth are ignored.
    if (bytes.size() < kSize)
        return f;
    const auto* p = reinterpret_cast<const uint8_t*>(bytes.constData());
    const auto word = [p](int at) { return int16_t(p[at] | (p[at + 1] << 8)); };
    f.height = word(0);
    f.width = word(2);
    f.escapement = word(4);
    f.orientation = word(6);
    f.weight = word(8);
    f.italic = p[10];
    f.underline = p[11];
    f.strikeOut = p[12];
    f.charSet = p[13];
    f.outPrecision = p[14];
    f.clipPrecision = p[15];
    f.quality = p[16];
    f.pitchAndFamily = p[17];
    std::memcpy(f.faceName.data(), p + 18, kFaceSize);
    return f;
}

} // namespace vb
