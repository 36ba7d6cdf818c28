#include "controls/ShadowWindow.h"

#include <QPainter>

namespace vb {

ShadowWindow::ShadowWindow(const QRect& screenRect, QWidget* owner)
    // A tool window of its popup, not one above every window of the desktop:
    // the window manager keeps it with the popup, raises and lowers it with
    // the popup, and leaves it out of the task bar.
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus |
                         Qt::WindowTransparentForInput | Qt::NoDropShadowWindowHint) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_DeleteOnClose, false);
    setEnabled(false);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(screenRect);
}

const QColor& ShadowWindow::shadowColor() {
    static const QColor grey(128, 128, 128);
    return grey;
}

void ShadowWindow::paintEvent(QPaintEvent*) {
    QPainter(this).fillRect(rect(), shadowColor());
}

} // namespace vb
