/*
 * Converts between Windows-1252 bytes and Unicode one character at a time. Both directions share
 * kHigh, which covers the 32 bytes from 0x80; other bytes equal their code points. Decoding cannot
 * fail, while one unencodable character makes fromUnicode() refuse the whole text.
 */
#include "platform/Codec.h"

#include <array>

namespace vb {

namespace {

// 0x80..0x9F; 0 marks the bytes without a character.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

} // namespace

QChar Codec::toUnicode(unsigned char byte) {
    // Byte 0x80 becomes U+20AC through the table; 0x81 has a 0 there and falls through to U+0081.
    if (byte >= 0x80 && byte < 0xA0 && kHigh[byte - 0x80] != 0)
        return QChar(kHigh[byte - 0x80]);
    return QChar(char16_t(byte));
}

QString Codec::toUnicode(QByteArrayView bytes) {
    QString out;
    out.reserve(bytes.size());
    for (char c : bytes)
        out.append(toUnicode(static_cast<unsigned char>(c)));
    return out;
}

std::optional<unsigned char> Codec::encode(QChar ch) {
    const char16_t u = ch.unicode();
    // U+0080 to U+009F are left out because most of those bytes mean other characters: U+0085 is
    // refused, since byte 0x85 stands for U+2026.
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return static_cast<unsigned char>(u);
    for (int i = 0; i < 32; ++i) {
        if (kHigh[i] == u && u != 0)
            return static_cast<unsigned char>(0x80 + i);
    }
    // The unassigned bytes round-trip through their C1 controls.
    if (u == 0x81 || u == 0x8D || u == 0x8F || u == 0x90 || u == 0x9D)
        return static_cast<unsigned char>(u);
    return std::nullopt;
}

bool Codec::canEncode(QChar ch) {
    return encode(ch).has_value();
}

std::optional<QByteArray> Codec::fromUnicode(const QString& text) {
    QByteArray out;
    out.reserve(text.size());
    for (QChar ch : text) {
        // A character beyond U+FFFF arrives as two surrogates, neither of which has a byte.
        auto b = encode(ch);
        if (!b)
            return std::nullopt;
        out.append(static_cast<char>(*b));
    }
    return out;
}

} // namespace vb
