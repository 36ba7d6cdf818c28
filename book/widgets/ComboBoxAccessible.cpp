#include "book/widgets/ComboBoxAccessible.h"

#include "book/widgets/TextPieces.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QKeySequence>

namespace vb {

ComboBoxAccessible::ComboBoxAccessible(QComboBox* box)
    : QAccessibleWidget(box, QAccessible::ComboBox) {}

QComboBox* ComboBoxAccessible::box() const {
    return static_cast<QComboBox*>(widget());
}

QString ComboBoxAccessible::shown() const {
    return box()->currentText();
}

void* ComboBoxAccessible::interface_cast(QAccessible::InterfaceType t) {
    if (t == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
}

QAccessible::State ComboBoxAccessible::state() const {
    QAccessible::State s = QAccessibleWidget::state();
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
        s = box()->accessibleName().isEmpty() ? shown() : box()->accessibleName();
        break;
    case QAccessible::Value:
        s = shown();
        break;
    case QAccessible::Accelerator:
        s = QKeySequence(Qt::Key_Down).toString(QKeySequence::NativeText);
        break;
    default:
        break;
    }
    return s.isEmpty() ? QAccessibleWidget::text(t) : s;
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

void ComboBoxAccessible::doAction(const QString& actionName) {
    if (actionName != QAccessibleActionInterface::showMenuAction() &&
        actionName != QAccessibleActionInterface::pressAction())
        return;
    if (box()->view() && box()->view()->isVisible())
        box()->hidePopup();
    else
        box()->showPopup();
}

void ComboBoxAccessible::selection(int, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = 0;
}

QString ComboBoxAccessible::text(int startOffset, int endOffset) const {
    const QString t = shown();
    if (endOffset < 0 || endOffset > t.size())
        endOffset = int(t.size());
    startOffset = std::clamp(startOffset, 0, endOffset);
    return t.mid(startOffset, endOffset - startOffset);
}

QString ComboBoxAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                             int* startOffset, int* endOffset) const {
    return TextPieces::piece(shown(), offset, 0, boundaryType, TextPieces::Before, startOffset,
                             endOffset);
}

QString ComboBoxAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                            int* startOffset, int* endOffset) const {
    return TextPieces::piece(shown(), offset, 0, boundaryType, TextPieces::After, startOffset,
                             endOffset);
}

QString ComboBoxAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                         int* startOffset, int* endOffset) const {
    return TextPieces::piece(shown(), offset, 0, boundaryType, TextPieces::At, startOffset,
                             endOffset);
}

int ComboBoxAccessible::characterCount() const {
    return int(shown().size());
}

QString ComboBoxAccessible::attributes(int, int* startOffset, int* endOffset) const {
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

} // namespace vb
