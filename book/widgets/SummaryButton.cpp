/*
 * Draws a record's columns on a button and turns mouse and keyboard input into posted clicks or a
 * menu request. Painting has two halves: paintOps() works out a list of steps from the present
 * state, and paintEvent() only carries them out. Input runs through m_pressed, which decides
 * whether a release counts as a click, and m_captured, which is set while a left press is still
 * being followed. Losing the focus clears both.
 */
#include "book/widgets/SummaryButton.h"

#include "book/AccessibleText.h"
#include "book/widgets/QtTextMeasure.h"
#include "platform/Codec.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace vb {

namespace {

QColor rgb(uint32_t c) {
    return QColor::fromRgb(QRgb(c));
}

// QRect takes a width and height where PixelRect holds edges.
QRect qrect(const PixelRect& r) {
    return QRect(r.left, r.top, r.width(), r.height());
}

} // namespace

SummaryButton::SummaryButton(int id, QWidget* parent) : HelpButton(id, QString(), parent) {
    // Qt no longer clears the background before a paint, so the drawing steps have to cover the
    // whole face.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAccessibleName(QString::fromLatin1(AccessibleText::kEmptyButton));
}

bool SummaryButton::setCells(std::optional<SummaryCells> cells) {
    m_cells = std::move(cells);
    update();
    // A screen reader names the button with what it shows.
    const QString name = Codec::toUnicode(AccessibleText::summaryName(m_cells));
    // The result lets the page announce a new name when this button has the focus; an unchanged
    // name is not set again.
    if (name == accessibleName())
        return false;
    setAccessibleName(name);
    return true;
}

void SummaryButton::setDescription(const QByteArray& description) {
    const QString text = Codec::toUnicode(description);
    if (text != accessibleDescription())
        setAccessibleDescription(text);
}

QByteArray SummaryButton::windowText() const {
    return m_cells && !m_cells->empty() ? m_cells->front().text : QByteArray();
}

void SummaryButton::setColors(uint32_t text, uint32_t back) {
    if (text == m_textColor && back == m_backColor)
        return;
    m_textColor = text;
    m_backColor = back;
    update();
}

void SummaryButton::setCentred(bool on) {
    m_centred = on;
    update();
}

// The face is a snapshot that points into m_cells instead of copying it, so it must not be kept
// beyond this call. Both fonts are measured, as either may be chosen for a text.
std::vector<SummaryPaintOp> SummaryButton::paintOps() const {
    SummaryFace face;
    face.width = width();
    face.height = height();
    face.cells = m_cells ? &*m_cells : nullptr;
    face.caption = m_caption;
    face.textColor = m_textColor;
    face.backColor = m_backColor;
    face.pressed = m_pressed;
    face.focused = hasFocus();
    face.centred = m_centred;
    return SummaryPainting::paint(face, QtTextMeasure(font()), QtTextMeasure(m_small));
}

void SummaryButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QtTextMeasure own(font());
    const QtTextMeasure small(m_small);
    // The order matters: each step paints over the ones before it.
    for (const SummaryPaintOp& op : paintOps()) {
        switch (op.kind) {
        case SummaryPaintOp::Fill:
            p.fillRect(qrect(op.rect), rgb(op.color));
            break;
        case SummaryPaintOp::Frame: {
            const QRect r = qrect(op.rect);
            const QColor c = rgb(op.color);
            // Four fills, each one pixel thick. QRect's right() and bottom() are the last pixels
            // inside, so the frame stays within the rectangle: left 10 and width 5 put the right
            // edge at 14.
            p.fillRect(QRect(r.left(), r.top(), r.width(), 1), c);
            p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), c);
            p.fillRect(QRect(r.left(), r.top(), 1, r.height()), c);
            p.fillRect(QRect(r.right(), r.top(), 1, r.height()), c);
            break;
        }
        case SummaryPaintOp::Text: {
            if (op.rect.isEmpty() || op.text.isEmpty())
                break;
            const QtTextMeasure& m = op.smallFont ? small : own;
            const QString text = Codec::toUnicode(op.text);
            // Clip, font and pen belong to this one step; restore() keeps them from the next.
            p.save();
            p.setClipRect(qrect(op.rect));
            // Opaque text: the text's own box takes the background colour.
            p.fillRect(QRect(op.x, op.y, m.width(op.text), m.height()), rgb(op.background));
            p.setFont(op.smallFont ? m_small : font());
            p.setPen(rgb(op.color));
            // drawText() wants the baseline, while op.y is the top of the text: top 4 and ascent
            // 12 give 16.
            p.drawText(QPoint(op.x, op.y + m.ascent()), text);
            p.restore();
            break;
        }
        case SummaryPaintOp::FocusDots: {
            // Every second pixel of the outline, inverted, each pixel once.
            const PixelRect& r = op.rect;
            if (r.isEmpty())
                break;
            p.save();
            // Exclusive-or with white turns each colour into its opposite, so a pixel drawn twice
            // would come back unchanged.
            p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
            p.setPen(Qt::white);
            // The pattern starts with a dot in the top left corner. With left 3 and top 4 the
            // parity is 1: (3,4) and (5,4) are drawn, (4,4) is not, and down the left edge (3,6)
            // is the next dot.
            const int parity = (r.left + r.top) & 1;
            for (int y = r.top; y < r.bottom; ++y) {
                const bool edgeRow = y == r.top || y == r.bottom - 1;
                for (int x = r.left; x < r.right; ++x) {
                    if (!edgeRow && x != r.left && x != r.right - 1)
                        continue;
                    if (((x + y) & 1) == parity)
                        p.drawPoint(x, y);
                }
            }
            p.restore();
            break;
        }
        }
    }
}

void SummaryButton::setPressed(bool pressed) {
    if (m_pressed == pressed)
        return;
    m_pressed = pressed;
    // Paints at once instead of waiting for the event loop, so that even a short press is seen.
    repaint();
}

// The signal goes out from the event loop, after the mouse or key handler has returned, because
// the page's answer may hide this button. The id is taken now, and Qt drops the call if the button
// is destroyed first.
void SummaryButton::postClick() {
    const int myId = id();
    QMetaObject::invokeMethod(
        this, [this, myId] { Q_EMIT summaryClicked(myId); }, Qt::QueuedConnection);
}

void SummaryButton::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::RightButton) {
        rightClicked(e->globalPosition().toPoint());
        e->accept();
        return;
    }
    if (e->button() != Qt::LeftButton) {
        e->ignore();
        return;
    }
    m_captured = true;
    // The focus must come before the press: focusInEvent() clears m_pressed and would undo it.
    setFocus(Qt::MouseFocusReason);
    setPressed(rect().contains(e->position().toPoint()));
    e->accept();
}

void SummaryButton::mouseMoveEvent(QMouseEvent* e) {
    if (!m_captured)
        return;
    if (!rect().contains(e->position().toPoint())) {
        // Once the pointer has left, the press is over: coming back does not
        // press the button again.
        m_captured = false;
        setPressed(false);
    }
}

void SummaryButton::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton)
        return;
    m_captured = false;
    // False when the pointer left the button or the focus was lost since the press; then no click
    // is posted.
    if (m_pressed) {
        m_pressed = false;
        postClick();
        repaint();
    }
}

void SummaryButton::mouseDoubleClickEvent(QMouseEvent* e) {
    // The second press of a double click presses nothing, so it gives no
    // second click.
    e->accept();
}

void SummaryButton::keyPressEvent(QKeyEvent* e) {
    // The menu key and Shift+F10 do what a right click does.
    if ((e->key() == Qt::Key_Menu && e->modifiers() == 0) ||
        (e->key() == Qt::Key_F10 && e->modifiers() == Qt::ShiftModifier)) {
        rightClicked(mapToGlobal(QPoint(width() / 2, height() / 2)));
        return;
    }
    // Space only presses here and clicks on release, while Return clicks at once. Leaving out
    // repeats keeps a held Return to one click.
    if (e->modifiers() == 0 && !e->isAutoRepeat()) {
        if (e->key() == Qt::Key_Space) {
            setPressed(true);
            return;
        }
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            postClick();
            return;
        }
    }
    // Arrow keys and Tab move on through the page.
    QAbstractButton::keyPressEvent(e);
}

void SummaryButton::keyReleaseEvent(QKeyEvent* e) {
    // Handled here even when nothing is pressed, so a Space whose press was cancelled by a change
    // of focus ends without a click.
    if (e->key() == Qt::Key_Space && !e->isAutoRepeat()) {
        if (m_pressed) {
            m_pressed = false;
            postClick();
            repaint();
        }
        return;
    }
    QAbstractButton::keyReleaseEvent(e);
}

void SummaryButton::focusInEvent(QFocusEvent* e) {
    // The pointer is not taken here: a click elsewhere must reach the control
    // it is made on.
    QAbstractButton::focusInEvent(e);
    m_pressed = false;
    repaint();
}

void SummaryButton::focusOutEvent(QFocusEvent* e) {
    QAbstractButton::focusOutEvent(e);
    // Cancels a press under way: the release that follows finds nothing pressed.
    m_pressed = false;
    m_captured = false;
    repaint();
}

// In summary mode the page decides what the menu offers; otherwise the button opens its help. The
// mouse and the menu keys both end here.
void SummaryButton::rightClicked(const QPoint& globalPos) {
    if (m_summaryMode)
        Q_EMIT recordMenuRequested(id(), globalPos);
    else
        openHelp();
}

} // namespace vb
