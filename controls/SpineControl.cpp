#include "controls/SpineControl.h"

#include "controls/Artwork.h"
#include "controls/ControlId.h"

#include <QPainter>

namespace vb {

SpineControl::SpineControl(int id, QWidget* parent)
    : QWidget(parent), m_bitmap(Artwork::bitmap(Artwork::kSpine)) {
    setControlId(this, id);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void SpineControl::setSpineSize(const QSize& size) {
    m_size = size;
    resize(size);
    update();
}

void SpineControl::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QSize target = m_size.isValid() ? m_size : size();
    // The part of the bitmap as large as the control, stretched to the gap.
    const QRect source(QPoint(0, 0), size().boundedTo(m_bitmap.size()));
    p.drawPixmap(QRect(QPoint(0, 0), target), m_bitmap, source);
}

} // namespace vb
