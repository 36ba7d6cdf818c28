/*
 * Presents the summary's table to a screen reader as a list with one child interface per row. The
 * list makes a row's interface when it is first asked for, registers it with Qt and keeps its id.
 * A row stores only the list's id and its own number, and gets text, place and state from the list
 * at each question. The list in turn reads the dialog's model and the column, so nothing shown is
 * copied into the rows.
 */
#include "book/widgets/SummaryColumnAccessible.h"

#include "book/AccessibleText.h"
#include "platform/Codec.h"
#include "reports/widgets/SummaryColumn.h"
#include "reports/widgets/SummaryDialog.h"

namespace vb {

namespace {

// One row of the table: an entry of the list, focused while it is the
// column's current row and the column has the focus.
class SummaryRowAccessible : public QAccessibleInterface {
public:
    SummaryRowAccessible(QAccessible::Id list, int row) : m_list(list), m_row(row) {}

    bool isValid() const override { return list() != nullptr; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return list() ? list()->window() : nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return list(); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name && list() ? list()->rowText(m_row) : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override { return list() ? list()->rowRect(m_row) : QRect(); }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    // The current row stays selected when the column loses the focus; to be focused it needs both.
    QAccessible::State state() const override {
        QAccessible::State s;
        const SummaryColumnAccessible* l = list();
        if (!l) {
            s.invalid = true;
            return s;
        }
        s.focusable = true;
        s.selectable = true;
        s.readOnly = true;
        if (l->column()->currentRow() == m_row) {
            s.selected = true;
            s.focused = l->column()->hasFocus();
        }
        return s;
    }

private:
    // The cast holds because child() passes in the id of the list itself. Null once that list is
    // no longer registered, which is why the callers test it.
    SummaryColumnAccessible* list() const {
        return static_cast<SummaryColumnAccessible*>(QAccessible::accessibleInterface(m_list));
    }

    // An id and not a pointer, so that a row outliving its list finds nothing instead of a
    // dangling address.
    QAccessible::Id m_list;
    int m_row;
};

} // namespace

SummaryColumnAccessible::SummaryColumnAccessible(SummaryColumn* column)
    : QAccessibleWidget(column, QAccessible::List) {}

// Registered interfaces belong to Qt's cache, so they are removed by id and not with delete. An id
// of 0 marks a row no reader has asked for.
SummaryColumnAccessible::~SummaryColumnAccessible() {
    for (QAccessible::Id id : m_rows)
        QAccessible::deleteAccessibleInterface(id);
}

SummaryColumn* SummaryColumnAccessible::column() const {
    return static_cast<SummaryColumn*>(widget());
}

// Null when the column's top-level window is not a SummaryDialog; the callers then do without the
// model.
const SummaryDialog* SummaryColumnAccessible::dialog() const {
    return qobject_cast<const SummaryDialog*>(widget()->window());
}

QString SummaryColumnAccessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Name && dialog())
        return QString::fromLatin1(dialog()->model().choice().text);
    return QAccessibleWidget::text(t);
}

int SummaryColumnAccessible::childCount() const {
    return column()->rowCount();
}

QString SummaryColumnAccessible::rowText(int row) const {
    if (!dialog() || row < 0 || row >= childCount())
        return {};
    const SummaryTable& table = dialog()->model().table();
    // The totals must be caught before the lookup below: their text is made from the whole table,
    // not from one of its items.
    if (column()->isTotalsRow(row))
        return Codec::toUnicode(AccessibleText::summaryTotals(table));
    return Codec::toUnicode(AccessibleText::summaryRow(table.items()[size_t(row)]));
}

QRect SummaryColumnAccessible::rowRect(int row) const {
    return column()->rowRect(row);
}

QAccessibleInterface* SummaryColumnAccessible::child(int index) const {
    if (index < 0 || index >= childCount())
        return nullptr;
    // Rows made for another table, or another number of rows, go.
    const QString shownFor =
        dialog() ? QString::fromLatin1(dialog()->model().choice().text) : QString();
    // Going from 5 rows to 7, for instance, drops the old interfaces and leaves seven empty
    // places. When field and row count are both the same the rows can stay, since they hold no
    // text of their own.
    if (shownFor != m_shownFor || int(m_rows.size()) != childCount()) {
        for (QAccessible::Id id : m_rows)
            QAccessible::deleteAccessibleInterface(id);
        m_rows.assign(size_t(childCount()), 0);
        m_shownFor = shownFor;
    }
    QAccessible::Id& id = m_rows[size_t(index)];
    if (!id) {
        // uniqueId() takes a non-const pointer, hence the cast in this const method.
        const QAccessible::Id self =
            QAccessible::uniqueId(const_cast<SummaryColumnAccessible*>(this));
        id = QAccessible::registerAccessibleInterface(new SummaryRowAccessible(self, index));
    }
    return QAccessible::accessibleInterface(id);
}

// Looks only at rows already made, as a row never handed out cannot be asked about; -1 for an
// interface that is not one of them.
int SummaryColumnAccessible::indexOfChild(const QAccessibleInterface* child) const {
    for (size_t i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i] && QAccessible::accessibleInterface(m_rows[i]) == child)
            return int(i);
    }
    return -1;
}

// child() checks the range, so a current row outside the table gives null as well.
QAccessibleInterface* SummaryColumnAccessible::focusChild() const {
    return column()->hasFocus() ? child(column()->currentRow()) : nullptr;
}

} // namespace vb
