#include "controls/ShadedPanel.h"

#include "controls/ControlId.h"

#include <QPainter>

namespace vb {

namespace {
const QColor kDefaultFace(192, 192, 192);
}

ShadedPanel::ShadedPanel(int id, QWidget* parent) : QWidget(parent) {
    setControlId(this, id);
    // Right clicks reach the page behind it: the panel belongs to the background.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ShadedPanel::setColorQuery(ColorQuery query) {
    m_query = std::move(query);
    update();
}

QColor ShadedPanel::currentColor() const {
    if (m_query) {
        if (const auto c = m_query(controlId(this)))
            return *c;
    }
    return kDefaultFace;
}

void ShadedPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect r = rect();
    p.fillRect(r, currentColor());
    // Raised: lit from the top left.
    p.setPen(Qt::white);
    p.drawLine(r.left(), r.top(), r.right() - 1, r.top());
    p.drawLine(r.left(), r.top(), r.left(), r.bottom() - 1);
    p.setPen(QColor(128, 128, 128));
    p.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
    p.drawLine(r.right(), r.top(), r.right(), r.bottom());
}

} // namespace vb
