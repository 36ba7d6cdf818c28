/*
 * Answers a screen reader by asking the combo box afresh each time, so nothing can go stale here.
 * line() supplies the shown entry for the value and, unless an accessible name is set, for the
 * name. The list's view is the single child, and whether it is visible decides both the expanded
 * state and what an action does.
 */
#include "book/widgets/ComboBoxAccessible.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QKeySequence>

namespace vb {

ComboBoxAccessible::ComboBoxAccessible(QComboBox* box)
    : OneLineTextAccessible(box, QAccessible::ComboBox) {}

QComboBox* ComboBoxAccessible::box() const {
    // The cast holds because the constructor accepts nothing but a QComboBox.
    return static_cast<QComboBox*>(widget());
}

QString ComboBoxAccessible::line() const {
    return box()->currentText();
}

QAccessible::State ComboBoxAccessible::state() const {
    QAccessible::State s = OneLineTextAccessible::state();
    s.expandable = true;
    s.expanded = box()->view() && box()->view()->isVisible();
    return s;
}

QString ComboBoxAccessible::text(QAccessible::Text t) const {
    QString s;
    switch (t) {
    case QAccessible::Name:
        // As Qt names it here: the entry, the label tied to the box being
        // its label; the label itself when nothing is shown.
        s = box()->accessibleName().isEmpty() ? line() : box()->accessibleName();
        break;
    case QAccessible::Value:
        s = line();
        break;
    case QAccessible::Accelerator:
        s = QKeySequence(Qt::Key_Down).toString(QKeySequence::NativeText);
        break;
    default:
        break;
    }
    // The base class answers for the kinds not handled above and also when the text found is
    // empty, as with no current entry.
    return s.isEmpty() ? OneLineTextAccessible::text(t) : s;
}

int ComboBoxAccessible::childCount() const {
    return box()->view() ? 1 : 0;
}

QAccessibleInterface* ComboBoxAccessible::child(int index) const {
    return index == 0 && box()->view() ? QAccessible::queryAccessibleInterface(box()->view())
                                       : nullptr;
}

int ComboBoxAccessible::indexOfChild(const QAccessibleInterface* child) const {
    return child && box()->view() && child->object() == box()->view() ? 0 : -1;
}

QStringList ComboBoxAccessible::actionNames() const {
    return {QAccessibleActionInterface::showMenuAction(),
            QAccessibleActionInterface::pressAction()};
}

// Both actions toggle the list: an open one closes, a closed one opens. Other names are ignored.
void ComboBoxAccessible::doAction(const QString& actionName) {
    if (actionName != QAccessibleActionInterface::showMenuAction() &&
        actionName != QAccessibleActionInterface::pressAction())
        return;
    if (box()->view() && box()->view()->isVisible())
        box()->hidePopup();
    else
        box()->showPopup();
}

// An empty range for any index, in keeping with selectionCount() being 0.
void ComboBoxAccessible::selection(int, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = 0;
}

} // namespace vb
