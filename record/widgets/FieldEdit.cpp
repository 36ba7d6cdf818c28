#include "record/widgets/FieldEdit.h"

#include "controls/ControlId.h"
#include "controls/Cp1252Validator.h"
#include "controls/HelpService.h"
#include "platform/Codec.h"
#include "record/widgets/FieldColors.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>

namespace vb {

FieldEdit::FieldEdit(int id, int maxLength, QWidget* parent) : QLineEdit(parent) {
    setControlId(this, id);
    setMaxLength(maxLength);
    setValidator(new Cp1252Validator(this));
    setFrame(true);
    // A right click asks for help; there is no edit menu.
    setContextMenuPolicy(Qt::PreventContextMenu);
    connect(this, &QLineEdit::textEdited, this, [this] { Q_EMIT edited(bytes()); });
}

int FieldEdit::id() const {
    return controlId(this);
}

void FieldEdit::setColors(const QColor& text, const QColor& background) {
    if (text == m_text && background == m_background)
        return;
    m_text = text;
    m_background = background;
    applyFieldColors(this, text, background);
}

void FieldEdit::setHelp(int helpId, HelpService* service) {
    m_helpId = helpId;
    setHelpId(this, helpId);
    m_service = service;
}

QByteArray FieldEdit::bytes() const {
    // The validator lets in only what the code page holds.
    return Codec::fromUnicode(text()).value_or(QByteArray());
}

void FieldEdit::showBytes(const QByteArray& text) {
    const QString shown = Codec::toUnicode(text);
    if (shown != this->text())
        setText(shown);
}

void FieldEdit::focusAndSelect(int start, int length) {
    setSelection(start, length);
    if (hasFocus())
        return;
    // The focus may arrive only when the window is active again; it must
    // not put the caret over the selection then.
    m_pendingStart = start;
    m_pendingLength = length;
    setFocus(Qt::OtherFocusReason);
}

void FieldEdit::focusInEvent(QFocusEvent* e) {
    // Qt selects the whole text when the keyboard brings the focus; the
    // field starts with nothing selected instead, and touches the caret
    // only where it must (a screen reader hears every move of it).
    const Qt::FocusReason reason = e->reason();
    if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
        reason == Qt::ShortcutFocusReason) {
        QFocusEvent other(e->type(), Qt::OtherFocusReason);
        QLineEdit::focusInEvent(&other);
    } else {
        QLineEdit::focusInEvent(e);
    }
    if (m_pendingStart >= 0) {
        setSelection(m_pendingStart, m_pendingLength);
        m_pendingStart = -1;
        return;
    }
    if (hasSelectedText())
        deselect();
    if (cursorPosition() != 0)
        setCursorPosition(0);
}

bool FieldEdit::isButtonKey(const QKeyEvent* e) {
    const QString typed = e->text();
    return (e->modifiers() & Qt::AltModifier) && !(e->modifiers() & Qt::ControlModifier) &&
           !typed.isEmpty() && typed.at(0).isPrint();
}

void FieldEdit::keyPressEvent(QKeyEvent* e) {
    // A letter no button takes is not typed either, as in the Notes field.
    if (isButtonKey(e)) {
        e->ignore();
        return;
    }
    QLineEdit::keyPressEvent(e);
}

void FieldEdit::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::RightButton) {
        if (m_helpId != 0 && m_service)
            m_service->open(m_helpId, window());
        e->accept();
        return;
    }
    QLineEdit::mousePressEvent(e);
}

} // namespace vb
