#pragma once
// The summary's table as a screen reader reads it: a list named after the
// field it counts, one entry per row with the value, its count and its share
// ("Oslo, 15, 25.0 %"), and the totals last. The entry under the focus is
// the column's current row.

#include <QAccessibleWidget>
#include <vector>

namespace vb {

class SummaryColumn;
class SummaryDialog;

class SummaryColumnAccessible : public QAccessibleWidget {
public:
    explicit SummaryColumnAccessible(SummaryColumn* column);
    ~SummaryColumnAccessible() override;

    QString text(QAccessible::Text t) const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* focusChild() const override;

    // What the rows say; empty past the end.
    QString rowText(int row) const;
    QRect rowRect(int row) const;
    SummaryColumn* column() const;

private:
    const SummaryDialog* dialog() const;

    // The rows' interfaces, made as a reader asks for them; a new table
    // makes new rows.
    mutable std::vector<QAccessible::Id> m_rows;
    mutable QString m_shownFor;
};

} // namespace vb
