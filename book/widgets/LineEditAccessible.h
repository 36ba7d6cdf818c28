#pragma once
// A one-line text field as a screen reader reads it, in the place of Qt
// 6.4's reading (see OneLineTextAccessible): from the field's public state,
// its text, caret and selection. Edits made through it go through the
// field's validator and length, as typing does, and count as the user's.

#include "book/widgets/OneLineTextAccessible.h"

class QLineEdit;

namespace vb {

class LineEditAccessible : public OneLineTextAccessible, public QAccessibleEditableTextInterface {
public:
    explicit LineEditAccessible(QLineEdit* edit);

    void* interface_cast(QAccessible::InterfaceType t) override;
    QAccessible::State state() const override;
    using OneLineTextAccessible::text;
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text t, const QString& text) override;

    // QAccessibleTextInterface
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;

    // QAccessibleEditableTextInterface
    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString& text) override;
    void replaceText(int startOffset, int endOffset, const QString& text) override;

protected:
    QString line() const override;

private:
    QLineEdit* edit() const;
    // Replaces [startOffset, endOffset) as typing there would.
    void typeOver(int startOffset, int endOffset, const QString& text);
};

} // namespace vb
