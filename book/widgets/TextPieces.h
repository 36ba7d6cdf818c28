#pragma once
// The answer to a screen reader asking for a character, word, sentence or
// line of a one-line text at, before or after an offset, as Qt's text
// interfaces give it: the piece, and its range through the two offsets
// ({-1, -1} and an empty piece when there is none).

#include <QAccessible>
#include <QString>

namespace vb {

class TextPieces {
public:
    enum Step { Before = -1, At = 0, After = 1 };

    // offset -2 stands for the caret, -1 for the end of the text.
    static QString piece(const QString& text, int offset, int caret,
                         QAccessible::TextBoundaryType boundary, Step step, int* startOffset,
                         int* endOffset);
};

} // namespace vb
