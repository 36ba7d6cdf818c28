#pragma once
// The program's bitmaps, found by their resource numbers (a tool button's
// faces are 1000, 3000 and 5000 plus its id; the spine is 1803).

#include <QIcon>
#include <QPixmap>

namespace vb {

class Artwork {
public:
    // A null pixmap when there is no such bitmap.
    static QPixmap bitmap(int number);
    static QIcon programIcon();
};

} // namespace vb
