// The filters dialog on screen: its controls, the list boxes following the
// radio buttons and buttons, Help, and OK handing the selections over.

#include "controls/ControlId.h"
#include "controls/HelpService.h"
#include "reports/widgets/FiltersDialog.h"

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace vb;

namespace {

// Stands in for the help window. The overload taking a name keeps a copy of the bytes, because a
// QByteArrayView does not own them; the one taking a number records nothing, so a Help button
// using it would fail the check in controls().
struct RecordingHelp : HelpService {
    QList<QByteArray> names;
    void open(int, QWidget*) override {}
    void open(QByteArrayView name, QWidget*) override { names << name.toByteArray(); }
};

QStringList entries(const QListWidget* box) {
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->item(i)->text();
    return out;
}

} // namespace

class TestUiFiltersDialog : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void controls() {
        PickLists lists;
        FilterSet filters;
        RecordingHelp help;
        FiltersDialog d(filters, lists, &help);
        QCOMPARE(d.windowTitle(), QStringLiteral("SET FILTERS FOR DISPLAYED RECORDS"));
        // Indexed by listIndex(), so the order here must be the order of the list kinds, not that
        // of the ids.
        const char* names[] = {"City", "State", "Country", "Type", "Category 1", "Category 2"};
        for (ListKind k : kListKinds) {
            QCOMPARE(controlId(d.listButton(k)), 101 + int(k));
            QCOMPARE(d.listButton(k)->text(), QString::fromLatin1(names[listIndex(k)]));
        }
        QVERIFY(d.listButton(ListKind::City)->isChecked());
        const std::pair<int, const char*> buttons[] = {{238, "&Select All"},
                                                       {237, "&Add"},
                                                       {239, "&Unselect All"},
                                                       {235, "&Delete"},
                                                       {998, "&Help"},
                                                       {2, "&Cancel"},
                                                       {1, "&OK"}};
        for (const auto& [id, text] : buttons)
            QCOMPARE(d.button(id)->text(), QString::fromLatin1(text));
        QCOMPARE(controlId(d.allItems()), 234);
        QCOMPARE(controlId(d.selectedItems()), 262);
        d.button(998)->click();
        QCOMPARE(help.names, QList<QByteArray>{"FILTERS_HLP"});
    }

    void listsFollowTheButtonsAndOkApplies() {
        PickLists lists;
        // Unsorted, with two spellings that differ only in case: the dialog has to sort them and
        // still keep Shop and shop apart.
        for (const char* t : {"Unknown", "shop", "Bakery", "Shop"})
            lists.list(ListKind::Type).insert(t);
        lists.list(ListKind::City).insert("Unknown");
        FilterSet filters;
        // Puts the pick lists' values into the selections. City relies on this: the test never
        // edits it, yet Unknown must still be selected after OK.
        filters.resetFromPickLists(lists);
        FiltersDialog d(filters, lists, nullptr);
        d.show();
        QCOMPARE(entries(d.allItems()), QStringList{"Unknown"});

        d.listButton(ListKind::Type)->click();
        QCOMPARE(entries(d.allItems()), (QStringList{"Bakery", "Shop", "shop", "Unknown"}));
        QCOMPARE(d.allItems()->currentRow(), 0);
        d.button(239)->click(); // Unselect All
        QCOMPARE(d.selectedItems()->count(), 0);
        // Rows count from 0, so in Bakery, Shop, shop, Unknown this is the lower-case shop.
        d.allItems()->setCurrentRow(2);
        d.button(237)->click(); // Add
        // Adding the same row again must change nothing: a duplicate, or a current row that had
        // moved on to Unknown, would show as a second entry.
        d.button(237)->click();
        QCOMPARE(entries(d.selectedItems()), QStringList{"shop"});
        d.button(1)->click();
        QCOMPARE(d.result(), int(QDialog::Accepted));
        // The FilterSet given to the constructor now holds the edited Type selection.
        QCOMPARE(filters.selection(ListKind::Type).texts(), std::vector<QByteArray>{"shop"});
        QVERIFY(filters.selection(ListKind::City).contains("Unknown"));
    }
};

QTEST_MAIN(TestUiFiltersDialog)
#include "tst_ui_filtersdialog.moc"
