/*
 * Paints one square of a month grid and turns left clicks and navigation keys on it into signals.
 * The cell holds only its index and a reference to the month, and asks the month for colours and
 * text at every paint. So the month must outlive its cells, and a change in it shows only once the
 * cell is repainted. The cell acts on no key or click itself: whoever is connected to the signals
 * decides what happens.
 */
#include "record/widgets/DayCell.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace vb {

namespace {

QColor qcolor(const CalendarMonth::Rgb& c) {
    return QColor(c.r, c.g, c.b);
}

} // namespace

DayCell::DayCell(int index, const CalendarMonth& month, QWidget* parent)
    : QWidget(parent), m_index(index), m_month(month) {
    const CalendarMonth::Rect r = CalendarMonth::cellRect(index);
    setGeometry(r.x, r.y, r.width, r.height);
    QFont f = font();
    f.setPixelSize(11);
    // Solid digits in the cell's text colour, as on the grey of old.
    f.setStyleStrategy(QFont::NoAntialias);
    setFont(f);
}

void DayCell::paintEvent(QPaintEvent*) {
    const CalendarMonth::CellShape shape = m_month.cellShape(m_index);
    QPainter p(this);
    p.fillRect(rect(), qcolor(shape.colors.fill));
    // The outline lies inside the square, three pixels wide.
    const qreal half = CalendarMonth::kFramePen / 2.0;
    p.setPen(QPen(qcolor(shape.colors.frame), CalendarMonth::kFramePen, Qt::SolidLine,
                  Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    // A pen is centred on its path, so the path is inset by half the pen: 1.5 for a pen of 3
    // covers pixels 0 to 3.
    p.drawRect(QRectF(half, half, width() - 2 * half, height() - 2 * half));
    if (!shape.colors.text || shape.text.isEmpty())
        return;
    p.setPen(qcolor(*shape.colors.text));
    p.setBackgroundMode(Qt::OpaqueMode);
    p.setBackground(qcolor(CalendarMonth::kTextBackground));
    const QFontMetrics fm(font());
    // drawText() places the baseline, so the ascent is added to make kTextY the top of the text.
    p.drawText(QPoint(CalendarMonth::kTextX, CalendarMonth::kTextY + fm.ascent()),
               QString::fromLatin1(shape.text));
}

void DayCell::keyPressEvent(QKeyEvent* e) {
    switch (e->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Keypad keys carry KeypadModifier, so they count as plain; with Shift, Ctrl or Alt the
        // key goes on to the base class.
        if (e->modifiers() == Qt::NoModifier || e->modifiers() == Qt::KeypadModifier) {
            Q_EMIT keyPressed(e->key());
            e->accept();
            return;
        }
        break;
    default:
        break;
    }
    QWidget::keyPressEvent(e);
}

void DayCell::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) {
        Q_EMIT clicked(m_index);
        e->accept();
        return;
    }
    QWidget::mousePressEvent(e);
}

} // namespace vb
