/*
 * Answers the text questions of a screen reader for a widget that holds a single line. Subclasses
 * supply the text through line() and the caret through cursorPosition(); the rest is worked out
 * here from those. The before, at and after queries all go to piece(), which turns the boundary
 * type into a unit and lets AccessibleText find the span. The text is fetched anew in each call,
 * so offsets are measured against what the widget holds at that moment.
 */
#include "book/widgets/OneLineTextAccessible.h"

#include "book/AccessibleText.h"

namespace vb {

namespace {

AccessibleText::Unit unitOf(QAccessible::TextBoundaryType type) {
    switch (type) {
    case QAccessible::CharBoundary:
        return AccessibleText::Unit::Character;
    case QAccessible::WordBoundary:
        return AccessibleText::Unit::Word;
    case QAccessible::SentenceBoundary:
        return AccessibleText::Unit::Sentence;
    default:
        // One line: a line, a paragraph and the whole text are the same.
        return AccessibleText::Unit::Line;
    }
}

} // namespace

OneLineTextAccessible::OneLineTextAccessible(QWidget* w, QAccessible::Role role)
    : QAccessibleWidget(w, role) {}

void* OneLineTextAccessible::interface_cast(QAccessible::InterfaceType t) {
    // The text interface is a separate base class, so a client reaches it through this cast; other
    // types go on to QAccessibleWidget.
    if (t == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
}

QString OneLineTextAccessible::text(int startOffset, int endOffset) const {
    const QString t = line();
    // A negative or too large end means the end of the line: for "Hello", offsets 2 and -1 give
    // "llo". The end is settled first because it is the upper bound for the start.
    if (endOffset < 0 || endOffset > t.size())
        endOffset = int(t.size());
    startOffset = std::clamp(startOffset, 0, endOffset);
    return t.mid(startOffset, endOffset - startOffset);
}

// The sign of step picks the piece: negative for the one before the offset, zero for the one at
// it, positive for the one after.
QString OneLineTextAccessible::piece(int offset, QAccessible::TextBoundaryType boundaryType,
                                     int step, int* startOffset, int* endOffset) const {
    const QString t = line();
    // Two negative offsets have set meanings in accessibility calls: -2 is the caret and -1 the
    // end of the text. With 5 characters, -1 becomes 5.
    if (offset == -2)
        offset = cursorPosition();
    else if (offset == -1)
        offset = int(t.size());
    const AccessibleText::Unit unit = unitOf(boundaryType);
    const AccessibleText::Span span = step < 0   ? AccessibleText::spanBefore(t, offset, unit)
                                      : step > 0 ? AccessibleText::spanAfter(t, offset, unit)
                                                 : AccessibleText::spanAt(t, offset, unit);
    *startOffset = span.start;
    *endOffset = span.end;
    // A negative start means that there is no such piece. The caller gets an empty string, and the
    // span's own offsets have already been passed back.
    return span.start < 0 ? QString() : t.mid(span.start, span.end - span.start);
}

QString OneLineTextAccessible::textBeforeOffset(int offset,
                                                QAccessible::TextBoundaryType boundaryType,
                                                int* startOffset, int* endOffset) const {
    return piece(offset, boundaryType, -1, startOffset, endOffset);
}

QString OneLineTextAccessible::textAfterOffset(int offset,
                                               QAccessible::TextBoundaryType boundaryType,
                                               int* startOffset, int* endOffset) const {
    return piece(offset, boundaryType, 1, startOffset, endOffset);
}

QString OneLineTextAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                            int* startOffset, int* endOffset) const {
    return piece(offset, boundaryType, 0, startOffset, endOffset);
}

int OneLineTextAccessible::characterCount() const {
    // Counts QChar units, the same measure that the offsets use, so a character outside the basic
    // plane counts as two.
    return int(line().size());
}

QString OneLineTextAccessible::attributes(int offset, int* startOffset, int* endOffset) const {
    // One run without attributes covers the whole line.
    Q_UNUSED(offset);
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

} // namespace vb
