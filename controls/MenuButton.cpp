/*
 * Paints a menu-opening tool button by hand, choosing its face anew at each paint from the
 * pressed, menu and focus states.
 */
#include "controls/MenuButton.h"

#include "resources/artwork/ArtworkKit.h"

#include <QMenu>
#include <QPainter>

namespace vb {

MenuButton::MenuButton(QWidget* parent) : QToolButton(parent) {
    setPopupMode(QToolButton::InstantPopup);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Qt no longer clears the background before a paint, so paintEvent has to fill the whole area
    // itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void MenuButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const bool sunken = isDown() || (menu() && menu()->isVisible());
    const artwork::Face face = sunken       ? artwork::Face::Pressed
                               : hasFocus() ? artwork::Face::Focused
                                            : artwork::Face::Normal;
    artwork::background(p, width(), height(), face, 2);

    const int shift = sunken ? 1 : 0;
    const QColor ink = isEnabled() ? QColor(Qt::black) : QColor(128, 128, 128);
    p.setFont(font());
    p.setPen(ink);
    constexpr int kArrow = 12;
    const QRect textRect(4 + shift, shift, width() - 8 - kArrow, height());
    p.drawText(textRect, Qt::AlignCenter | Qt::TextShowMnemonic, text());
    // The arrow points down to where the menu opens.
    const QPointF tip(width() - 4 - kArrow / 2.0 + shift, height() / 2.0 + 3 + shift);
    // On a 100 by 24 button that is not sunken the tip is at (90, 15) and the top edge runs from
    // 86 to 94, clear of the text area, which ends at 84.
    const QPointF triangle[] = {tip + QPointF(-4, -5), tip + QPointF(4, -5), tip};
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawPolygon(triangle, 3);
}

} // namespace vb
