/*
 * Cuts the piece a screen reader asks for out of a line of text. It first turns the special
 * offsets into real ones, then maps Qt's boundary type to a unit, lets AccessibleText find the
 * span, and returns that part with its range.
 */
#include "book/widgets/TextPieces.h"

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

QString TextPieces::piece(const QString& text, int offset, int caret,
                          QAccessible::TextBoundaryType boundary, Step step, int* startOffset,
                          int* endOffset) {
    if (offset == -2)
        offset = caret;
    else if (offset == -1)
        offset = int(text.size());
    const AccessibleText::Unit unit = unitOf(boundary);
    const AccessibleText::Span span =
        step == Before  ? AccessibleText::spanBefore(text, offset, unit)
        : step == After ? AccessibleText::spanAfter(text, offset, unit)
                        : AccessibleText::spanAt(text, offset, unit);
    *startOffset = span.start;
    *endOffset = span.end;
    // The end is exclusive, so its distance from the start is the length: a span from 5 to 8 gives
    // the three characters 5, 6 and 7. A negative start means there is no such piece.
    return span.start < 0 ? QString() : text.mid(span.start, span.end - span.start);
}

} // namespace vb
