// The filters dialog's rules: working copies per list, the list boxes in
// case-blind order, Add, Delete, Select All, Unselect All, OK and Cancel.

#include "reports/FiltersDialogModel.h"

#include <QTest>

using namespace vb;

namespace {

using Items = std::vector<QByteArray>;

struct Lists {
    PickLists lists;
    FilterSet filters;
    Lists() {
        // The entries are out of order on purpose, and two pairs differ only in case. Each
        // spelling is an entry of its own, so City holds six.
        for (const char* c : {"Unknown", "berlin", "Oslo", "Bergen", "Berlin", "oslo"})
            lists.list(ListKind::City).insert(c);
        for (const char* t : {"Unknown", "Shop", "Bakery"})
            lists.list(ListKind::Type).insert(t);
        // Runs after the inserts, so that every entry starts out selected. Tests that need less
        // remove values or replace a selection before building the model.
        filters.resetFromPickLists(lists);
    }
};

} // namespace

class TestFiltersDialog : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void opensOnCityWithFirstEntriesHighlighted() {
        Lists l;
        // Removal is exact: "oslo" stays selected.
        l.filters.removeValue(ListKind::City, "Oslo");
        FiltersDialogModel m(l.filters, l.lists);
        QCOMPARE(m.shownList(), ListKind::City);
        // Case is ignored for sorting, but spellings that tie have a fixed order with the capital
        // first: Berlin comes before berlin, although it was inserted later.
        QCOMPARE(m.allItems(), (Items{"Bergen", "Berlin", "berlin", "Oslo", "oslo", "Unknown"}));
        QCOMPARE(m.selectedItems(), (Items{"Bergen", "Berlin", "berlin", "oslo", "Unknown"}));
        QCOMPARE(m.allHighlight(), 0);
        QCOMPARE(m.selectedHighlight(), 0);
    }

    void addTakesTheHighlightedItemOnce() {
        Lists l;
        // Two near misses for "Oslo", a prefix and another case. Neither may count as already
        // selected, so the first add() has to succeed.
        l.filters.setSelection(ListKind::City, FilterSelection({"Osl", "oslo"}));
        FiltersDialogModel m(l.filters, l.lists);
        m.highlightAll(3); // Oslo
        QVERIFY(m.add());
        QCOMPARE(m.selectedItems(), (Items{"Osl", "Oslo", "oslo"}));
        QVERIFY(!m.add()); // already there, exactly
        m.highlightAll(4); // oslo
        QVERIFY(!m.add());
        // With nothing highlighted, add() changes nothing and returns false.
        m.highlightAll(-1);
        QVERIFY(!m.add());
    }

    void deleteKeepsTheHighlightInPlace_data() {
        QTest::addColumn<int>("highlight");
        QTest::addColumn<Items>("left");
        QTest::addColumn<int>("after");
        // The highlight keeps its index, so it lands on the entry that moved up. After deleting
        // the last of three, index 2 no longer exists and it drops to 1.
        QTest::newRow("first") << 0 << Items{"Shop", "Unknown"} << 0;
        QTest::newRow("middle") << 1 << Items{"Bakery", "Unknown"} << 1;
        QTest::newRow("last") << 2 << Items{"Bakery", "Shop"} << 1;
    }
    void deleteKeepsTheHighlightInPlace() {
        QFETCH(int, highlight);
        QFETCH(Items, left);
        QFETCH(int, after);
        Lists l;
        FiltersDialogModel m(l.filters, l.lists);
        // The list must be chosen first, since highlights and deletions apply to the list being
        // shown.
        m.choose(ListKind::Type);
        m.highlightSelected(highlight);
        QVERIFY(m.deleteHighlighted());
        QCOMPARE(m.selectedItems(), left);
        QCOMPARE(m.selectedHighlight(), after);
    }

    void deleteTheOnlyEntryLeavesNothingHighlighted() {
        Lists l;
        l.filters.setSelection(ListKind::Type, FilterSelection({"Shop"}));
        FiltersDialogModel m(l.filters, l.lists);
        m.choose(ListKind::Type);
        // Works without setting a highlight, because choosing a list highlights its first entry.
        // Once the list is empty, the highlight is -1 and a second delete returns false.
        QVERIFY(m.deleteHighlighted());
        QCOMPARE(m.selectedHighlight(), -1);
        QVERIFY(!m.deleteHighlighted());
    }

    void selectAllAndUnselectAll() {
        Lists l;
        l.filters.setSelection(ListKind::Type, {});
        FiltersDialogModel m(l.filters, l.lists);
        m.choose(ListKind::Type);
        QVERIFY(m.selectedItems().empty());
        QCOMPARE(m.selectedHighlight(), -1);
        m.selectAll();
        QCOMPARE(m.selectedItems(), (Items{"Bakery", "Shop", "Unknown"}));
        // Filling an empty selection also moves the highlight from -1 to the first entry, so
        // Delete can be used at once.
        QCOMPARE(m.selectedHighlight(), 0);
        m.unselectAll();
        QVERIFY(m.selectedItems().empty());
    }

    // Switching lists keeps each list's changes; only OK hands them over.
    void okStoresEveryWorkingCopy() {
        Lists l;
        // A real copy, taken before any model exists, to compare against after both the cancelled
        // and the accepted run.
        const FilterSet before = l.filters;
        {
            FiltersDialogModel m(l.filters, l.lists);
            m.unselectAll();
            m.choose(ListKind::Type);
            m.highlightSelected(1); // Shop
            m.deleteHighlighted();
            m.choose(ListKind::City);
            QVERIFY(m.selectedItems().empty());
            // Closed without OK: the filter is as it was.
        }
        for (ListKind k : kListKinds)
            QCOMPARE(l.filters.selection(k), before.selection(k));

        // A new model starts again from the untouched filters, so the same edits are repeated
        // before accept() writes them back.
        FiltersDialogModel m(l.filters, l.lists);
        m.unselectAll();
        m.choose(ListKind::Type);
        m.highlightSelected(1);
        m.deleteHighlighted();
        m.accept();
        QVERIFY(l.filters.selection(ListKind::City).isEmpty());
        QCOMPARE(l.filters.selection(ListKind::Type).texts(), (Items{"Bakery", "Unknown"}));
        // State was never shown or edited, and accepting must leave it as it was.
        QCOMPARE(l.filters.selection(ListKind::State), before.selection(ListKind::State));
    }
};

QTEST_GUILESS_MAIN(TestFiltersDialog)
#include "tst_filtersdialog.moc"
