/*
 * Stores a percentage and repaints only when it changes; InstallSession::progressFill() turns it
 * into a width in pixels.
 */
#include "install/widgets/ProgressBar.h"

#include "install/InstallSession.h"

#include <QPainter>

namespace vb {

ProgressBar::ProgressBar(QWidget* parent) : QWidget(parent) {
    setMinimumHeight(18);
}

void ProgressBar::setPercent(int percent) {
    if (percent == m_percent)
        return;
    m_percent = percent;
    update();
}

void ProgressBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    const int fill = InstallSession::progressFill(width(), m_percent);
    if (fill > 0)
        p.fillRect(QRect(0, 0, fill, height()), QColor(0, 0, 128));
    p.setPen(Qt::black);
    // drawRect() with this pen reaches one pixel past the given width and height, hence the -1;
    // drawn last, the frame stays above the fill.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace vb
