#pragma once
// A font as the report files store it: the 50-byte logical-font record of
// height, width, escapement, orientation and weight (signed 16-bit each),
// eight flag and class bytes, and a 32-byte zero-terminated face name. The
// height is in printer device units: negative for the character (em) height,
// positive for the cell height, which includes the internal leading.

#include <QByteArray>
#include <QByteArrayView>
#include <cstdint>

namespace vb {

struct FontRecord {
    static constexpr int kSize = 50;
    static constexpr int kFaceSize = 32;

    int16_t height = 0;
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
    // Always zero-terminated within its 32 bytes.
    char face[kFaceSize] = {};

    static constexpr int kNormal = 400;
    static constexpr int kBold = 700;

    QByteArray faceName() const;
    // Cut to 31 bytes so that the terminator always fits.
    void setFaceName(QByteArrayView name);

    QByteArray toBytes() const;
    // Reads kSize bytes; the face name's last byte becomes a terminator
    // whatever the file held. Fewer bytes give a zero record.
    static FontRecord fromBytes(QByteArrayView bytes);

    // The report font a job starts with: Times New Roman, 13 screen pixels
    // high as the printer measures them.
    static FontRecord defaultReportFont(int printerDpiY, int screenDpiY);

    bool operator==(const FontRecord& other) const;
};

// a * b / c rounded half away from zero, as printer unit conversions do; 0
// when c is 0.
int mulDiv(int a, int b, int c);

} // namespace vb
