/*
 * Converts the positions and fonts to and from the bytes of env.opt and keeps what is read within
 * limits. Reading starts from the defaults, so a missing, short or overlong file yields a complete
 * set, while a file of the right size is checked value by value. Text from the position edits
 * passes the same range check as the file's numbers. The include flags, the orientation and the
 * scope are not in the file, and load() leaves them as they are.
 */
#include "settings/EnvelopeOptions.h"

#include "core/InputFile.h"
#include "settings/EnvelopeReal.h"

#include <cmath>
#include <cstdlib>

namespace vb {

const QString EnvelopeOptions::kFileName = QStringLiteral("env.opt");

namespace {

constexpr int kRealSize = 6;
// The positions follow the two font records: four reals of 6 bytes, 24 of the file's 124.
constexpr int kPositionsAt = 2 * FontRecord::kSize;

// Needs kRealSize bytes from at onwards; fromFileBytes() makes sure of that by checking the size
// of the whole file first.
double readReal(const QByteArray& bytes, int at) {
    EnvelopeReal r;
    for (int i = 0; i < kRealSize; ++i)
        r[size_t(i)] = uint8_t(bytes[at + i]);
    return fromEnvelopeReal(r);
}

void appendReal(QByteArray& out, double v) {
    const EnvelopeReal r = toEnvelopeReal(v);
    out.append(reinterpret_cast<const char*>(r.data()), kRealSize);
}

// Both ends count as inside. A NaN fails both comparisons, so it is out of range and the callers
// use their fallback.
bool inRange(double v) {
    return v >= 0.0 && v <= EnvelopeOptions::kMaxPosition;
}

double checkedPosition(double v, double fallback) {
    return inRange(v) ? v : fallback;
}

FontRecord checkedFont(const QByteArray& bytes, int at, const FontRecord& fallback,
                       int printerDpiY) {
    // The face name always comes back terminated.
    FontRecord f = FontRecord::fromBytes(bytes.mid(at, FontRecord::kSize));
    // A negative height is a character height rather than a cell height; both
    // are fonts. Nothing taller than the envelope's 10 inches is.
    const int tallest = int(EnvelopeOptions::kMaxPosition) * std::max(printerDpiY, 1);
    // At 300 dpi the limit is 3000 units: a height of -3100 is replaced, -50 stays. A resolution
    // below 1 counts as 1, which keeps the limit at 10 or more. Only the height is replaced; the
    // rest of the record is kept.
    if (f.height == 0 || std::abs(int(f.height)) > tallest)
        f.height = fallback.height;
    return f;
}

} // namespace

FontRecord EnvelopeOptions::defaultFont(int points, int printerDpiY, int screenDpiY) {
    // The report font's record in Arial at the block's own height.
    FontRecord f = FontRecord::defaultReportFont(printerDpiY, screenDpiY);
    // Scales the size from screen to printer resolution: 24 at 300 printer and 96 screen dpi gives
    // 24 * 300 / 96 = 75.
    f.height = int16_t(mulDiv(points, printerDpiY, screenDpiY));
    f.setFaceName("Arial");
    return f;
}

void EnvelopeOptions::setDefaults(int printerDpiY, int screenDpiY) {
    returnPosition = kDefaultReturn;
    addresseePosition = kDefaultAddressee;
    returnFont = defaultFont(kReturnPoints, printerDpiY, screenDpiY);
    addresseeFont = defaultFont(kAddresseePoints, printerDpiY, screenDpiY);
}

void EnvelopeOptions::fromFileBytes(const QByteArray& bytes, int printerDpiY, int screenDpiY) {
    // Comes first for two reasons: it is the whole result when the size is wrong, and it supplies
    // the fallback heights for the two checkedFont() calls.
    setDefaults(printerDpiY, screenDpiY);
    if (bytes.size() != kFileSize)
        return;
    // The addressee's font is stored before the return address's, but the positions run the other
    // way round. toFileBytes() writes the same order, and the two must change together.
    addresseeFont = checkedFont(bytes, 0, addresseeFont, printerDpiY);
    returnFont = checkedFont(bytes, FontRecord::kSize, returnFont, printerDpiY);
    const auto real = [&bytes](int i) { return readReal(bytes, kPositionsAt + i * kRealSize); };
    returnPosition = {checkedPosition(real(0), kDefaultReturn.x),
                      checkedPosition(real(1), kDefaultReturn.y)};
    addresseePosition = {checkedPosition(real(2), kDefaultAddressee.x),
                         checkedPosition(real(3), kDefaultAddressee.y)};
}

QByteArray EnvelopeOptions::toFileBytes() const {
    QByteArray out = addresseeFont.toBytes() + returnFont.toBytes();
    for (double v : {returnPosition.x, returnPosition.y, addresseePosition.x, addresseePosition.y})
        appendReal(out, v);
    return out;
}

void EnvelopeOptions::load(const QString& fileName, int printerDpiY, int screenDpiY) {
    InputFile f(fileName, InputFile::kSettingsLimit);
    // One byte more than the file should hold tells a longer file apart.
    const QByteArray bytes = f.isOpen() ? f.read(kFileSize + 1) : QByteArray();
    fromFileBytes(bytes, printerDpiY, screenDpiY);
}

bool EnvelopeOptions::save(const QString& fileName, const SaveFaults& faults) const {
    return SafeSave::saveBytes(fileName, toFileBytes(), faults);
}

// Spaces around the number are ignored and the decimal sign is a point in any locale: " 2.5 "
// gives 2.5, while "2,5", "10.5" and empty text give the fallback.
double EnvelopeOptions::parsePosition(const QByteArray& text, double fallback) {
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    return ok && inRange(v) ? v : fallback;
}

QByteArray EnvelopeOptions::formatPosition(double value) {
    return QByteArray::number(value, 'f', 1);
}

} // namespace vb
