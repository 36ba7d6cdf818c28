#pragma once
// A drop-down list that cannot be typed in, as a screen reader reads it.
// Qt 6.4 gives such a box no way for a reader to learn the entry it shows:
// its name is the entry, which a reader replaces by the label tied to the
// box, and the list below it has no selection to ask. This one also offers
// the shown entry as the box's text, which a reader reads as its value.
// Children, states and actions are those Qt gives a drop-down box.

#include "book/widgets/OneLineTextAccessible.h"

class QComboBox;

namespace vb {

class ComboBoxAccessible : public OneLineTextAccessible {
public:
    explicit ComboBoxAccessible(QComboBox* box);

    QAccessible::State state() const override;
    using OneLineTextAccessible::text;
    QString text(QAccessible::Text t) const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

    // QAccessibleTextInterface: the shown entry, read only.
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}

protected:
    QString line() const override;

private:
    QComboBox* box() const;
};

} // namespace vb
