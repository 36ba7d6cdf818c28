#pragma once
// The program's bitmaps, found by their resource numbers (a tool button's
// faces are 1000, 3000 and 5000 plus its id; the spine is 1803).

#include <QIcon>
#include <QPixmap>

namespace vb {

class Artwork {
public:
    // The numbers of a button's three faces.
    static int normalFace(int id) { return 1000 + id; }
    static int pressedFace(int id) { return 3000 + id; }
    static int focusedFace(int id) { return 5000 + id; }
    // The spine and its natural size.
    static constexpr int kSpine = 1803;
    static constexpr int kSpineWidth = 35;
    static constexpr int kSpineHeight = 382;

    // A null pixmap when there is no such bitmap.
    static QPixmap bitmap(int number);
    static QIcon programIcon();
};

} // namespace vb
