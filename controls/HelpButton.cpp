#include "controls/HelpButton.h"

#include "controls/Artwork.h"
#include "controls/ControlId.h"
#include "controls/HelpService.h"
#include "resources/artwork/ArtworkKit.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcutEvent>
#include <QStyle>

namespace vb {

HelpButton::HelpButton(int id, const QString& text, QWidget* parent)
    : QPushButton(text, parent), m_help(id) {
    setControlId(this, id);
    // Tab and a left press take the focus (below); a right click, which
    // asks for help, leaves it where it was.
    setFocusPolicy(Qt::TabFocus);
    setAutoDefault(false);
    setHelpId(this, id);
}

void HelpButton::setHelpResource(int help) {
    m_help = help;
    setHelpId(this, help);
}

int HelpButton::id() const {
    return controlId(this);
}

int HelpButton::faceNumber() const {
    if (isDown())
        return Artwork::pressedFace(id());
    if (hasFocus())
        return Artwork::focusedFace(id());
    return Artwork::normalFace(id());
}

bool HelpButton::event(QEvent* e) {
    // A disabled button takes no clicks: its page gets them, so a right
    // click on a greyed button explains the page.
    if (!isEnabled() && parentWidget() &&
        (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonRelease)) {
        auto* m = static_cast<QMouseEvent*>(e);
        QMouseEvent forwarded(m->type(), mapToParent(m->position()), m->globalPosition(),
                              m->button(), m->buttons(), m->modifiers());
        QCoreApplication::sendEvent(parentWidget(), &forwarded);
        return true;
    }
    // An Alt letter acts at once: the pressed face flashes instead of being
    // held for a set time before the action.
    if (e->type() == QEvent::Shortcut && !static_cast<QShortcutEvent*>(e)->isAmbiguous()) {
        setDown(true);
        repaint();
        setDown(false);
        update();
        click();
        return true;
    }
    return QPushButton::event(e);
}

void HelpButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QPixmap face = Artwork::bitmap(faceNumber());
    if (face.isNull())
        face = Artwork::bitmap(Artwork::normalFace(id()));
    if (!isEnabled() && !face.isNull()) {
        // Greyed on the button's own face: nothing of the window behind it
        // shows through, whatever its colour.
        artwork::background(p, width(), height(), artwork::Face::Normal, 2);
        QImage grey = face.toImage().convertToFormat(QImage::Format_Grayscale8);
        p.setOpacity(0.55);
        p.drawImage(rect(), grey);
        p.setOpacity(1.0);
    } else if (!face.isNull()) {
        p.drawPixmap(rect(), face);
    }
    // The caption under the picture, its mnemonic letter underlined.
    const int shift = isDown() ? 1 : 0;
    const QRect textRect(2 + shift, 30 + shift, width() - 4, height() - 32);
    p.setFont(font());
    p.setPen(isEnabled() ? QColor(Qt::black) : QColor(128, 128, 128));
    p.drawText(textRect, Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextShowMnemonic, text());
}

void HelpButton::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::RightButton) {
        rightClicked(e->globalPosition().toPoint());
        e->accept();
        return;
    }
    if (e->button() == Qt::LeftButton)
        setFocus(Qt::MouseFocusReason);
    QPushButton::mousePressEvent(e);
}

void HelpButton::rightClicked(const QPoint&) {
    openHelp();
}

void HelpButton::openHelp() {
    if (m_help != 0 && m_service)
        m_service->open(m_help, window());
}

void HelpButton::keyPressEvent(QKeyEvent* e) {
    // A focused push button of a dialog is its default button: Enter presses it.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && e->modifiers() == 0) {
        click();
        return;
    }
    QPushButton::keyPressEvent(e);
}

void HelpButton::focusInEvent(QFocusEvent* e) {
    setDefault(true);
    QPushButton::focusInEvent(e);
    update();
}

void HelpButton::focusOutEvent(QFocusEvent* e) {
    setDefault(false);
    QPushButton::focusOutEvent(e);
    update();
}

} // namespace vb
