/*
 * Maps the accessible text, selection and editing calls onto a QLineEdit's public functions.
 * Reading by character, word or sentence is left to the base class, which gets the text through
 * line(). The editing calls, including setText() for the value, meet in typeOver(), which selects
 * the range and then inserts or deletes as a user would. No copy of the text or caret is kept, so
 * answers follow the field's present state.
 */
#include "book/widgets/LineEditAccessible.h"

#include <QFontMetrics>
#include <QLineEdit>

namespace vb {

LineEditAccessible::LineEditAccessible(QLineEdit* edit)
    : OneLineTextAccessible(edit, QAccessible::EditableText) {}

QLineEdit* LineEditAccessible::edit() const {
    // The constructor takes nothing but a QLineEdit, so the static cast holds.
    return static_cast<QLineEdit*>(widget());
}

QString LineEditAccessible::line() const {
    return edit()->text();
}

void* LineEditAccessible::interface_cast(QAccessible::InterfaceType t) {
    if (t == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface*>(this);
    return OneLineTextAccessible::interface_cast(t);
}

QAccessible::State LineEditAccessible::state() const {
    QAccessible::State s = OneLineTextAccessible::state();
    if (edit()->isReadOnly())
        s.readOnly = true;
    else
        s.editable = true;
    s.selectableText = true;
    return s;
}

QString LineEditAccessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Value)
        return edit()->text();
    QString s = OneLineTextAccessible::text(t);
    // The placeholder serves as the description just when the base class has none to give.
    if (s.isEmpty() && t == QAccessible::Description)
        s = edit()->placeholderText();
    return s;
}

void LineEditAccessible::setText(QAccessible::Text t, const QString& text) {
    if (t != QAccessible::Value) {
        OneLineTextAccessible::setText(t, text);
        return;
    }
    // The whole text is replaced as an edit, so a read-only or disabled field stays as it was.
    typeOver(0, characterCount(), text);
}

void LineEditAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = 0;
    // A line edit has at most one selection, at index 0. Other indexes, or no selection, report
    // the range 0 to 0.
    if (selectionIndex != 0 || !edit()->hasSelectedText())
        return;
    *startOffset = edit()->selectionStart();
    *endOffset = edit()->selectionEnd();
}

int LineEditAccessible::selectionCount() const {
    return edit()->hasSelectedText() ? 1 : 0;
}

void LineEditAccessible::addSelection(int startOffset, int endOffset) {
    // With room for a single selection, adding one replaces the one there.
    setSelection(0, startOffset, endOffset);
}

void LineEditAccessible::removeSelection(int selectionIndex) {
    if (selectionIndex == 0)
        edit()->deselect();
}

void LineEditAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
    if (selectionIndex != 0)
        return;
    const int n = characterCount();
    startOffset = std::clamp(startOffset, 0, n);
    endOffset = std::clamp(endOffset, 0, n);
    // QLineEdit wants a start and a length. In a text of 5 characters, offsets 2 and 9 are clamped
    // to 2 and 5 and become start 2, length 3.
    edit()->setSelection(startOffset, endOffset - startOffset);
}

int LineEditAccessible::cursorPosition() const {
    return edit()->cursorPosition();
}

void LineEditAccessible::setCursorPosition(int position) {
    edit()->setCursorPosition(position);
}

QRect LineEditAccessible::characterRect(int offset) const {
    const QString t = edit()->text();
    // The offset just past the last character has no character to measure and gives an empty
    // rectangle.
    if (offset < 0 || offset >= t.size())
        return {};
    // The caret's place on screen fixes where the text starts, scrolled or
    // not; each character lies its advance further on.
    const QRect caret = edit()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const QFontMetrics fm(edit()->font());
    // With the caret at x 40 and 30 pixels of text before it, the text starts at 10; a character
    // with 12 pixels before it then lies at 22.
    const int start = caret.x() - fm.horizontalAdvance(t.left(edit()->cursorPosition()));
    const QRect local(start + fm.horizontalAdvance(t.left(offset)), caret.y(),
                      fm.horizontalAdvance(t.mid(offset, 1)), caret.height());
    return QRect(edit()->mapToGlobal(local.topLeft()), local.size());
}

int LineEditAccessible::offsetAtPoint(const QPoint& point) const {
    return edit()->cursorPositionAt(edit()->mapFromGlobal(point));
}

void LineEditAccessible::scrollToSubstring(int startIndex, int endIndex) {
    // The field scrolls to keep its caret in view.
    edit()->setCursorPosition(endIndex);
    // The start is set last, so it is the end that gives way when the field is too narrow for
    // both. The caret stays at the start.
    edit()->setCursorPosition(startIndex);
}

void LineEditAccessible::typeOver(int startOffset, int endOffset, const QString& text) {
    // QLineEdit's own insert() and del() can change a read-only field, so the check is made here.
    if (edit()->isReadOnly() || !edit()->isEnabled() ||
        (startOffset == endOffset && text.isEmpty()))
        return;
    // insert() replaces the selection and del() removes it. Equal offsets select nothing and just
    // place the caret, which is how insertText() works.
    setSelection(0, startOffset, endOffset);
    if (text.isEmpty())
        edit()->del();
    else
        edit()->insert(text);
}

void LineEditAccessible::deleteText(int startOffset, int endOffset) {
    typeOver(startOffset, endOffset, {});
}

void LineEditAccessible::insertText(int offset, const QString& text) {
    typeOver(offset, offset, text);
}

void LineEditAccessible::replaceText(int startOffset, int endOffset, const QString& text) {
    typeOver(startOffset, endOffset, text);
}

} // namespace vb
