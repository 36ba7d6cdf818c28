#pragma once
// The colours of the two book pages: for each of sixteen screen elements an
// index into a fixed sixteen-colour palette. Kept in color.lst as sixteen
// little-endian 32-bit indexes (64 bytes, no header).

#include "core/SafeSave.h"
#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <array>
#include <cstdint>

namespace vb {

namespace ColorElement {
enum : int {
    TocButtonText = 0,
    TocButtonBackground = 1,
    TocLabelsText = 2,
    TocLabelsBackground = 3,
    TocPages = 4,
    TocToolBar = 5,
    TocWindowBackground = 6,
    DwYearFieldText = 7, // the Company Name field of the detail page
    DwYearFieldBackground = 8,
    DwOtherFieldsText = 9,
    DwOtherFieldsBackground = 10,
    DwLabelsText = 11,
    DwLabelsBackground = 12,
    DwPages = 13,
    DwToolBar = 14,
    DwWindowBackground = 15,
    Count = 16,
};
}

struct PaletteColor {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
    bool operator==(const PaletteColor&) const = default;
    // 0xRRGGBB, ready for QColor::fromRgb.
    uint32_t rgb() const { return (uint32_t(red) << 16) | (uint32_t(green) << 8) | blue; }
};

class ColorPalette {
public:
    static constexpr int kCount = 16;
    // The palette colour; an index outside 0..15 gives colour 0 (white).
    static PaletteColor color(int32_t index);
    // The palette row a stored index selects: the index itself, or 0 outside 0..15.
    static int shownIndex(int32_t index) { return index >= 0 && index < kCount ? index : 0; }
    // The outline that stands out against a swatch: white for black, black otherwise.
    static PaletteColor contrast(int32_t index);
    // What a swatch is read as: "White", "Light Grey", …; empty outside 0..15.
    static const char* name(int32_t index);
};

using ColorIndexes = std::array<int32_t, ColorElement::Count>;

class ColorScheme {
public:
    static constexpr int kElementCount = ColorElement::Count;
    static constexpr int kFileSize = 4 * kElementCount;
    static const QString kFileName; // color.lst

    ColorScheme() : m_indexes(defaults()) {}

    static ColorIndexes defaults();
    // "TofC - Summary Button Text" …; empty outside 0..15.
    static QByteArray elementName(int element);

    // The stored index, which may lie outside the palette.
    int32_t index(int element) const { return m_indexes[size_t(element)]; }
    void setIndex(int element, int32_t index) { m_indexes[size_t(element)] = index; }
    // What the element is drawn in.
    PaletteColor color(int element) const { return ColorPalette::color(index(element)); }
    const ColorIndexes& indexes() const { return m_indexes; }
    void setIndexes(const ColorIndexes& indexes) { m_indexes = indexes; }
    bool operator==(const ColorScheme&) const = default;

    // Reads up to sixteen values; the first that is not there in full and
    // every later one become 0.
    void read(QIODevice& device);
    bool write(QIODevice& device) const;

    // A file that cannot be opened leaves the scheme as it is (false).
    bool load(const QString& fileName = kFileName);
    // False when the file could not be written; the caller stays silent.
    bool save(const QString& fileName = kFileName, const SaveFaults& faults = {}) const;

private:
    ColorIndexes m_indexes;
};

} // namespace vb
