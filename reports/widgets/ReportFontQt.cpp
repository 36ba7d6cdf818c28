/*
 * Converts font records to QFont and back, and turns a font dialog's answer into a record. Sizes
 * pass through the character height in pixels at the given resolution; a positive record height is
 * a cell height and is scaled by a ratio measured from the face. The way back starts from a copy
 * of the earlier record and replaces what the font can express, so both directions must treat
 * default values alike.
 */
#include "reports/widgets/ReportFontQt.h"

#include "platform/Codec.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <cmath>

namespace vb {

namespace {

constexpr int kRatioSize = 2048;

// The high four bits decide: 0x22 gives 0x20 and so SansSerif, while its low two bits make toQFont
// leave fixed pitch off.
QFont::StyleHint styleHintOf(uint8_t pitchAndFamily) {
    switch (pitchAndFamily & 0xF0) {
    case 0x10:
        return QFont::Serif;
    case 0x20:
        return QFont::SansSerif;
    case 0x30:
        return QFont::TypeWriter;
    case 0x40:
        return QFont::Cursive;
    case 0x50:
        return QFont::Decorative;
    default:
        return QFont::AnyStyle;
    }
}

// Keeps the stored byte while the state is unchanged: an on flag stored as 255 stays 255 instead
// of becoming 1.
uint8_t flag(bool on, uint8_t like) {
    return on == (like != 0) ? like : uint8_t(on ? 1 : 0);
}

} // namespace

qreal cellRatio(const QFont& font) {
    QFont f = font;
    // Measured at a large pixel size so that rounding in the metrics hardly touches the ratio.
    f.setPixelSize(kRatioSize);
    const QFontMetricsF m(f);
    const qreal cell = m.ascent() + m.descent();
    return cell > 0 ? cell / kRatioSize : 1.0;
}

QFont toQFont(const FontRecord& record, int dpi) {
    QFont font(Codec::toUnicode(record.faceName()));
    font.setStyleHint(styleHintOf(record.pitchAndFamily));
    font.setFixedPitch((record.pitchAndFamily & 0x03) == 1);
    font.setWeight(record.weight > 0 ? QFont::Weight(std::clamp<int>(record.weight, 1, 1000))
                                     : QFont::Normal);
    font.setItalic(record.italic != 0);
    font.setUnderline(record.underline != 0);
    font.setStrikeOut(record.strikeOut != 0);
    // At 300 dpi a height of -50 is 50 pixels, which is 12 points; a height of 60 on a face with
    // ratio 1.2 comes to the same. The ratio depends on the face, weight and slant, so those are
    // set first.
    qreal em = record.height < 0 ? -record.height : record.height / cellRatio(font);
    if (record.height == 0)
        em = 12.0 * dpi / 72; // the printer's own choice: 12 points
    font.setPointSizeF(em * 72.0 / dpi);
    return font;
}

FontRecord fromQFont(const QFont& font, const FontRecord& like, int dpi) {
    FontRecord r = like;
    const qreal em = font.pointSizeF() > 0 ? font.pointSizeF() * dpi / 72.0
                                           : qreal(std::max(1, font.pixelSize()));
    const long h = like.height > 0 ? std::lround(em * cellRatio(font)) : -std::lround(em);
    r.height = static_cast<int16_t>(std::clamp<long>(h, -32768, 32767));
    const int weight = font.weight();
    // toQFont turns weight 0 into Normal, so Normal coming back leaves a stored 0 alone.
    if (!(like.weight == 0 && weight == QFont::Normal))
        r.weight = static_cast<int16_t>(weight);
    r.italic = flag(font.italic(), like.italic);
    r.underline = flag(font.underline(), like.underline);
    r.strikeOut = flag(font.strikeOut(), like.strikeOut);
    // A family the codec cannot encode falls back to the stored name, which then compares equal
    // and stays as it was.
    const QByteArray face = Codec::fromUnicode(font.family()).value_or(like.faceName());
    if (face.compare(like.faceName(), Qt::CaseInsensitive) != 0)
        r.setFaceName(face);
    return r;
}

QString drawnFamily(const QFont& font) {
    return QFontInfo(font).family();
}

namespace {

bool sameChoice(const QFont& a, const QFont& b) {
    return a.family() == b.family() && a.pointSizeF() == b.pointSizeF() &&
           a.weight() == b.weight() && a.italic() == b.italic() && a.underline() == b.underline() &&
           a.strikeOut() == b.strikeOut();
}

} // namespace

FontRecord chosenRecord(const FontRecord& stored, const QFont& opened, const QFont& chosen,
                        const PrinterDevice& device) {
    if (sameChoice(opened, chosen))
        return stored;
    FontRecord onScreen = stored;
    onScreen.height = static_cast<int16_t>(device.toScreenUnits(stored.height));
    FontRecord r = fromQFont(chosen, onScreen, PrinterDevice::kScreenDpi);
    // An untouched size skips the trip through screen units, whose rounding could shift the stored
    // height.
    r.height = chosen.pointSizeF() == opened.pointSizeF()
                   ? stored.height
                   : static_cast<int16_t>(device.toPrinterUnits(r.height));
    if (chosen.family() == opened.family())
        std::copy(std::begin(stored.face), std::end(stored.face), std::begin(r.face));
    return r;
}

} // namespace vb
