#include "reports/widgets/SummaryColumn.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTextBlock>

namespace vb {

SummaryColumn::SummaryColumn(QWidget* parent) : QPlainTextEdit(parent) {
    setFocusPolicy(Qt::TabFocus);
}

void SummaryColumn::setRowCount(int rows) {
    m_rows = std::max(rows, 1);
    m_current = 0;
    Q_EMIT currentRowChanged(m_current);
}

void SummaryColumn::setCurrentRow(int row) {
    row = std::clamp(row, 0, m_rows - 1);
    const bool moved = row != m_current;
    m_current = row;
    // Also the same row again is brought back into view.
    Q_EMIT currentRowChanged(row);
    if (moved && hasFocus()) {
        // The row is the reader's focus, as an entry of a list is.
        QAccessibleEvent e(this, QAccessible::Focus);
        e.setChild(row);
        QAccessible::updateAccessibility(&e);
    }
}

QRect SummaryColumn::rowRect(int row) const {
    const QTextBlock block = document()->findBlockByNumber(row);
    if (isTotalsRow(row) || !block.isValid())
        return {};
    // The whole width of the column, at the row's line.
    const QRectF line = blockBoundingGeometry(block).translated(contentOffset());
    const QRect local(0, int(line.top()), viewport()->width(), int(line.height()));
    return QRect(viewport()->mapToGlobal(local.topLeft()), local.size());
}

void SummaryColumn::keyPressEvent(QKeyEvent* e) {
    // A page is what the column shows at once.
    const int page = std::max(1, verticalScrollBar()->pageStep());
    if (e->modifiers() & ~Qt::KeypadModifier) {
        e->ignore();
        return;
    }
    switch (e->key()) {
    case Qt::Key_Up:
        setCurrentRow(m_current - 1);
        break;
    case Qt::Key_Down:
        setCurrentRow(m_current + 1);
        break;
    case Qt::Key_PageUp:
        setCurrentRow(m_current - page);
        break;
    case Qt::Key_PageDown:
        setCurrentRow(m_current + page);
        break;
    case Qt::Key_Home:
        setCurrentRow(0);
        break;
    case Qt::Key_End:
        setCurrentRow(m_rows - 1);
        break;
    default:
        // Nothing is typed into the column; Enter and Esc reach the dialog.
        e->ignore();
        return;
    }
    e->accept();
}

void SummaryColumn::focusInEvent(QFocusEvent* e) {
    QPlainTextEdit::focusInEvent(e);
    Q_EMIT currentRowChanged(m_current);
}

void SummaryColumn::focusOutEvent(QFocusEvent* e) {
    QPlainTextEdit::focusOutEvent(e);
    Q_EMIT currentRowChanged(m_current);
}

} // namespace vb
