/*
 * Keeps a font as five 16-bit words, eight single bytes and a 32-byte face name, 10 + 8 + 32 = 50
 * bytes, in the order they are stored.
 */
#pragma once
// The 50-byte logical-font record that env.opt stores a block's font in.

#include <QByteArray>
#include <array>
#include <cstdint>

namespace vb {

struct EnvelopeFontRecord {
    static constexpr int kSize = 50;
    static constexpr int kFaceSize = 32;

    int16_t height = 0; // printer device units
    int16_t width = 0;
    int16_t escapement = 0;
    int16_t orientation = 0;
    int16_t weight = 0;
    uint8_t italic = 0;
    uint8_t underline = 0;
    uint8_t strikeOut = 0;
    uint8_t charSet = 0;
    uint8_t outPrecision = 0;
    uint8_t clipPrecision = 0;
    uint8_t quality = 0;
    uint8_t pitchAndFamily = 0;
    std::array<char, kFaceSize> faceName{};

    QByteArray face() const;
    void setFace(const QByteArray& face);

    QByteArray toBytes() const;
    static EnvelopeFontRecord fromBytes(const QByteArray& bytes);
    // Compares the whole face array, so two records with the same face() differ if the bytes after
    // the terminator do.
    bool operator==(const EnvelopeFontRecord&) const = default;
};

} // namespace vb
