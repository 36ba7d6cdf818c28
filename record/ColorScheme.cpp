/*
 * Keeps a scheme as palette indexes, turns them into colours and names, and moves them to and from
 * a stream or file. Indexes are stored unchecked; one outside the palette is only mapped to a row
 * when its colour is looked up. load and save go through read and write, which take the values in
 * element order, so that order is also the file layout.
 */
#include "record/ColorScheme.h"

#include "core/InputFile.h"
#include "core/StreamReader.h"
#include "core/StreamWriter.h"

namespace vb {

namespace {

// Saved files refer to colours by row, so moving a row would recolour existing schemes;
// kPaletteNames has to follow the same order.
constexpr std::array<PaletteColor, ColorPalette::kCount> kPalette = {{
    {255, 255, 255}, // white
    {192, 192, 192}, // light grey
    {0, 255, 255},   // cyan
    {255, 255, 0},   // yellow
    {0, 255, 0},     // green
    {255, 0, 0},     // red
    {0, 0, 255},     // blue
    {255, 0, 255},   // magenta
    {128, 0, 0},     // dark red
    {128, 128, 0},   // olive
    {0, 128, 0},     // dark green
    {0, 128, 128},   // teal
    {0, 0, 128},     // navy
    {128, 0, 128},   // purple
    {128, 128, 128}, // grey
    {0, 0, 0},       // black
}};

constexpr std::array<const char*, ColorPalette::kCount> kPaletteNames = {
    "White",    "Light Grey", "Cyan",       "Yellow", "Green", "Red",    "Blue", "Magenta",
    "Dark Red", "Olive",      "Dark Green", "Teal",   "Navy",  "Purple", "Grey", "Black",
};

constexpr std::array<const char*, ColorElement::Count> kElementNames = {
    "TofC - Summary Button Text",
    "TofC - Summary Button Background",
    "TofC - Labels Text",
    "TofC - Labels Background",
    "TofC - Pages",
    "TofC - Tool Bar",
    "TofC - Window Background",
    "DW - Year Field Text",
    "DW - Year Field Background",
    "DW - Other Fields Text",
    "DW - Other Fields Background",
    "DW - Labels Text",
    "DW - Labels Background",
    "DW - Pages",
    "DW - Tool Bar",
    "DW - Window Background",
};

// One palette row per element, in ColorElement order: the first two, 15 and 11, give the summary
// button black text on teal.
constexpr ColorIndexes kDefaults = {15, 11, 15, 3, 1, 1, 1, 15, 2, 15, 0, 12, 1, 1, 1, 1};

constexpr int kBlack = 15;

} // namespace

const QString ColorScheme::kFileName = QStringLiteral("color.lst");

PaletteColor ColorPalette::color(int32_t index) {
    return kPalette[size_t(shownIndex(index))];
}

const char* ColorPalette::name(int32_t index) {
    return index >= 0 && index < kCount ? kPaletteNames[size_t(index)] : "";
}

PaletteColor ColorPalette::contrast(int32_t index) {
    // Compares the shown row, not the raw index: 20 is shown as white, so it gets a black outline.
    return shownIndex(index) == kBlack ? kPalette[0] : kPalette[kBlack];
}

ColorIndexes ColorScheme::defaults() {
    return kDefaults;
}

QByteArray ColorScheme::elementName(int element) {
    if (element < 0 || element >= kElementCount)
        return {};
    return QByteArray(kElementNames[size_t(element)]);
}

void ColorScheme::read(QIODevice& device) {
    // The reader's sticky error turns every value from the first short one on into 0.
    StreamReader in(device);
    // A file of 10 bytes yields two indexes and fourteen zeros.
    for (int32_t& v : m_indexes)
        v = in.readInt32();
}

bool ColorScheme::write(QIODevice& device) const {
    StreamWriter out(device);
    for (int32_t v : m_indexes)
        out.writeInt32(v);
    // The single writes are not checked here; the flush result alone decides what save is told.
    return out.flush();
}

bool ColorScheme::load(const QString& fileName) {
    InputFile f(fileName, InputFile::kSettingsLimit);
    if (!f.isOpen())
        return false;
    read(f);
    return true;
}

bool ColorScheme::save(const QString& fileName, const SaveFaults& faults) const {
    return SafeSave::save(
        fileName, [this](QIODevice& d) { return write(d); }, faults);
}

} // namespace vb
