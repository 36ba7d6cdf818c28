#pragma once
// What a screen reader asks of a control that shows one line of text: the
// text itself, a character, word, sentence or the line at, before or after
// an offset (by AccessibleText), and one run of attributes over all of it.
// Qt 6.4's own answers lose the last character of the line for a reader
// that splits it by attribute runs, and hang the program when a reader asks
// for the word at its very end. The controls built on this give the line,
// the caret and the rest of Qt's text interface.

#include <QAccessibleWidget>

namespace vb {

class OneLineTextAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    OneLineTextAccessible(QWidget* w, QAccessible::Role role);

    void* interface_cast(QAccessible::InterfaceType t) override;
    using QAccessibleWidget::text;
    QString text(int startOffset, int endOffset) const override;
    // offset -2 stands for the caret, -1 for the end of the line.
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                             int* startOffset, int* endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                            int* startOffset, int* endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override;
    int characterCount() const override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

protected:
    virtual QString line() const = 0;

private:
    QString piece(int offset, QAccessible::TextBoundaryType boundaryType, int step,
                  int* startOffset, int* endOffset) const;
};

} // namespace vb
