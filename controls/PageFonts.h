#pragma once
// The fonts of the book pages: the page's own font and the small button font
// a summary button falls back to when it is too low for the page's font.

#include <QFont>

namespace vb {

class PageFonts {
public:
    static QFont pageFont();
    static QFont smallButtonFont(); // "MS Sans Serif", 8 pixels high
    static QFont headingFont();
};

} // namespace vb
