#pragma once
// The values column of the summary, as the keyboard reaches the table: it
// shows its values like the other two columns (no caret, no selection, no
// clicks), but Tab stops on it, and Up, Down, PageUp, PageDown, Home and End
// move a current row through the table's rows and, last, its totals. A
// screen reader reads the current row whole ("Oslo, 15, 25.0 %"); the
// dialog keeps it in view and marks it in the three columns.

#include <QPlainTextEdit>

namespace vb {

class SummaryColumn : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit SummaryColumn(QWidget* parent = nullptr);

    // The table's rows and the totals row after them; the current row goes
    // back to the first.
    void setRowCount(int rows);
    int rowCount() const { return m_rows; }
    int currentRow() const { return m_current; }
    // The totals row stands below the columns.
    bool isTotalsRow(int row) const { return row == m_rows - 1; }
    void setCurrentRow(int row);
    // Where a row of the table is on the screen; empty for the totals.
    QRect rowRect(int row) const;

Q_SIGNALS:
    void currentRowChanged(int row);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    int m_rows = 1;
    int m_current = 0;
};

} // namespace vb
