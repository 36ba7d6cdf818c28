#include "controls/PageFonts.h"

namespace vb {

namespace {

QFont make(const char* family, int pixels, bool bold = false) {
    QFont f(QString::fromLatin1(family));
    // Arial resolves to a metric-compatible face, so texts keep their widths.
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

} // namespace

QFont PageFonts::pageFont() {
    return make("Arial", 12);
}

QFont PageFonts::smallButtonFont() {
    return make("MS Sans Serif", 8);
}

QFont PageFonts::headingFont() {
    return make("Arial", 13, true);
}

} // namespace vb
