/*
 * Draws a dial button: the face bitmap stretched over the button, or a plain fill when neither
 * bitmap number yields one, then the digit on top.
 */
#include "record/widgets/DialButton.h"

#include "controls/Artwork.h"
#include "record/widgets/DetailResources.h"

#include <QPainter>

namespace vb {

void DialButton::paintEvent(QPaintEvent*) {
    initDetailResources();
    QPainter p(this);
    QPixmap face = Artwork::bitmap(faceNumber());
    if (face.isNull())
        face = Artwork::bitmap(1000 + id());
    if (!face.isNull())
        p.drawPixmap(rect(), face);
    else
        p.fillRect(rect(), palette().button());
    // A held button moves its digit one pixel right and down: 40 wide, the digit's box starts at x
    // 21 instead of 20.
    const int shift = isDown() ? 1 : 0;
    // The digit to the right of the handset.
    const QRect digit(width() / 2 + shift, shift, width() / 2 - 2, height());
    p.setFont(font());
    p.setPen(isEnabled() ? QColor(Qt::black) : QColor(128, 128, 128));
    p.drawText(digit, Qt::AlignCenter | Qt::TextShowMnemonic, text());
}

} // namespace vb
