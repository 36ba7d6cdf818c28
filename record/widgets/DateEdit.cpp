#include "record/widgets/DateEdit.h"

#include "controls/ControlId.h"
#include "core/FieldCatalog.h"
#include "platform/Codec.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QTimer>

namespace vb {

namespace {

// The dialog's OK and Cancel: leaving the field for them is not checked.
bool isOkOrCancel(const QWidget* w) {
    const int id = controlId(w);
    return id == 1 || id == 2;
}

// Waits this long while a mouse button is held or a dialog of the click is
// open, so that the action that took the focus is handled first.
constexpr int kRecheckMs = 20;

} // namespace

DateEdit::DateEdit(int id, int format, MessageService& messages, QWidget* parent)
    : FieldEdit(id, FieldCatalog::kStoredDateLength, parent),
      m_picture(DatePicture::forFormat(format)), m_messages(messages) {
    // The picture decides what goes in, so nothing may arrive another way.
    setValidator(nullptr);
    setDragEnabled(false);
    setAcceptDrops(false);
}

bool DateEdit::isComplete() const {
    return m_picture.isComplete(bytes());
}

bool DateEdit::checkComplete() {
    if (isComplete())
        return true;
    m_checking = true;
    m_picture.check(bytes(), m_messages);
    setFocus(Qt::OtherFocusReason);
    m_checking = false;
    return false;
}

std::pair<int, int> DateEdit::selection() const {
    if (!hasSelectedText())
        return {cursorPosition(), cursorPosition()};
    const int start = selectionStart();
    return {start, start + int(selectedText().size())};
}

bool DateEdit::apply(const std::optional<DatePicture::Edit>& edit) {
    if (!edit) {
        QApplication::beep();
        return false;
    }
    const QString shown = Codec::toUnicode(edit->text);
    if (shown != text())
        setText(shown);
    setCursorPosition(edit->cursor);
    Q_EMIT edited(edit->text);
    return true;
}

bool DateEdit::typeText(const QString& typed) {
    const std::optional<QByteArray> input = Codec::fromUnicode(typed);
    if (!input || input->isEmpty()) {
        QApplication::beep();
        return false;
    }
    const auto [start, end] = selection();
    return apply(m_picture.type(bytes(), start, end, *input));
}

bool DateEdit::eraseSelection(bool forward) {
    const auto [start, end] = selection();
    return apply(m_picture.erase(bytes(), start, end, forward));
}

bool DateEdit::event(QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if ((k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) &&
            !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            // A half-typed date keeps the focus.
            if (!checkComplete())
                return true;
        }
    }
    return FieldEdit::event(e);
}

void DateEdit::keyPressEvent(QKeyEvent* e) {
    if (e->matches(QKeySequence::Paste)) {
        const QString pasted = QApplication::clipboard()->text();
        if (!pasted.isEmpty())
            typeText(pasted);
        return;
    }
    if (e->matches(QKeySequence::Cut)) {
        if (hasSelectedText()) {
            const QString cut = selectedText();
            if (eraseSelection(true))
                QApplication::clipboard()->setText(cut);
        }
        return;
    }
    // Undoing could bring back a text the picture no longer holds.
    if (e->matches(QKeySequence::Undo) || e->matches(QKeySequence::Redo))
        return;
    if (e->matches(QKeySequence::DeleteEndOfWord) || e->matches(QKeySequence::DeleteStartOfWord) ||
        e->matches(QKeySequence::DeleteEndOfLine) || e->matches(QKeySequence::DeleteCompleteLine)) {
        QApplication::beep();
        return;
    }
    switch (e->key()) {
    case Qt::Key_Backspace:
        eraseSelection(false);
        return;
    case Qt::Key_Delete:
        eraseSelection(true);
        return;
    default:
        break;
    }
    // Plain keys, and AltGr where it comes as Ctrl+Alt, type through the
    // picture; an Alt letter is a button's, and Ctrl keys are the edit's own.
    const QString typed = e->text();
    const Qt::KeyboardModifiers mods = e->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
    if (!typed.isEmpty() && typed.at(0).isPrint() &&
        (mods == Qt::NoModifier || mods == (Qt::ControlModifier | Qt::AltModifier))) {
        typeText(typed);
        return;
    }
    FieldEdit::keyPressEvent(e);
}

void DateEdit::inputMethodEvent(QInputMethodEvent* e) {
    // Composed characters go through the picture like typed ones.
    if (!e->commitString().isEmpty())
        typeText(e->commitString());
    e->accept();
}

void DateEdit::focusOutEvent(QFocusEvent* e) {
    FieldEdit::focusOutEvent(e);
    if (m_checking || e->reason() == Qt::PopupFocusReason)
        return;
    QTimer::singleShot(0, this, &DateEdit::checkAfterFocusLeft);
}

void DateEdit::checkAfterFocusLeft() {
    if (m_checking || hasFocus() || !isVisible() || !isEnabled())
        return;
    // The press that took the focus comes before its click, and a dialog
    // the click opened (the calendar, a question) is part of its action:
    // the date is looked at once they are done, so a calendar left with
    // Cancel does not let a half-typed date by.
    const QWidget* modal = QApplication::activeModalWidget();
    if (QApplication::mouseButtons() != Qt::NoButton || (modal && modal != window())) {
        QTimer::singleShot(kRecheckMs, this, &DateEdit::checkAfterFocusLeft);
        return;
    }
    const QWidget* now = QApplication::focusWidget();
    // Another program has the focus, or the dialog's own OK or Cancel.
    if (!now || isOkOrCancel(now))
        return;
    checkComplete();
}

} // namespace vb
