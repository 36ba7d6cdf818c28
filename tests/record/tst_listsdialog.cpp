// The Lists dialog's working copies: what reaches the pick lists and the
// filter selections on OK, on CANCEL, and at Delete.

#include "record/ListsDialogModel.h"
#include "tests/support/ScriptedMessages.h"

#include <QTest>
#include <memory>

using namespace vb;
using Texts = std::vector<QByteArray>;

namespace {

// The two messages of Delete: a refusal when a shown record holds the item, and a question when
// none does.
const QByteArray kInUse = "Item cannot be deleted - used in a catalog.";
const QByteArray kDeleteAnyway =
    "You might be using this name in other files. Do you want to delete it anyway?";

// The data one dialog model works on: three cities, one type, selections that start with every
// item selected, and one shown record whose city is Paris. The model reaches the selections
// through a lambda that captures this fixture, so the fixture must outlive the model; the tests
// declare it first for that reason.
struct Fixture {
    PickLists lists;
    std::array<SortedTextSet, kListKindCount> selections;
    RecordList shown;
    vb::test::ScriptedMessages msg;

    Fixture() {
        for (const char* city : {"Bern", "Paris", "Unknown"})
            lists.list(ListKind::City).insert(city);
        lists.list(ListKind::Type).insert("Unknown");
        for (ListKind k : kListKinds) {
            for (const QByteArray& t : lists.list(k).items())
                selections[size_t(listIndex(k))].insert(t);
        }
        auto r = std::make_unique<AddressRecord>(1);
        // The index is the field number: 5 is City, the same number as in the kinds table of
        // tst_picklist.cpp.
        std::vector<QByteArray> f(19);
        f[0] = "Adams";
        f[5] = "Paris";
        r->setTexts(f);
        shown.file(std::move(r));
    }
    std::unique_ptr<ListsDialogModel> dialog() {
        // The lambda's return type is spelled out as a reference. Without it the lambda would
        // return a copy of the set, and changes made by the model would not reach the fixture's
        // selections.
        return std::make_unique<ListsDialogModel>(
            lists, PickListSelections([this](ListKind k) -> SortedTextSet& {
                return selections[size_t(listIndex(k))];
            }),
            shown, msg);
    }
    // Reads the stored lists, not the model's working copy, so the tests can tell what has really
    // been handed over.
    const Texts& items(ListKind k) const { return lists.list(k).items().texts(); }
    const Texts& selected(ListKind k) const { return selections[size_t(listIndex(k))].texts(); }
};

} // namespace

// Each slot builds its own fixture and drives a model through choose(), select(), add(),
// deleteSelected() and accept(), then compares the model's entries with the fixture's lists and
// selections.
class TestListsDialog : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void opensOnCity() {
        Fixture fx;
        auto d = fx.dialog();
        QCOMPARE(d->shownList(), ListKind::City);
        QCOMPARE(d->entries(), (Texts{"Bern", "Paris", "Unknown"}));
        QCOMPARE(d->selected(), 0);
        d->choose(ListKind::State);
        QCOMPARE(d->entries(), Texts{});
        // An empty list has nothing to select, so the index is -1 and not 0.
        QCOMPARE(d->selected(), -1);
    }

    void addedTwiceShowsTwiceStoresOnce() {
        Fixture fx;
        auto d = fx.dialog();
        d->select(1); // Paris
        QVERIFY(d->add("Lyon"));
        QVERIFY(d->add("Lyon"));
        QVERIFY(!d->add(""));
        QCOMPARE(d->entries(), (Texts{"Bern", "Lyon", "Lyon", "Paris", "Unknown"}));
        // The selection follows the entry, not the index: two Lyons sorted in before Paris move it
        // from 1 to 3.
        QCOMPARE(d->entries()[size_t(d->selected())], QByteArray("Paris"));
        QCOMPARE(fx.items(ListKind::City).size(), size_t(3)); // nothing before OK
        // Leaving the list and coming back rebuilds the entries from a copy without duplicates, so
        // only one Lyon remains.
        d->choose(ListKind::Type);
        d->choose(ListKind::City);
        QCOMPARE(d->entries(), (Texts{"Bern", "Lyon", "Paris", "Unknown"}));
        // Entries are cut to 39 bytes, so 50 become 39. The result comes last because lower case
        // sorts after capitals.
        QVERIFY(d->add(QByteArray(50, 'x')));
        QCOMPARE(d->entries().back(), QByteArray(39, 'x'));
    }

    // The citySelection column leaves out Bern, which okAndCancel() puts in front for the OK row.
    // The types column serves for both the Type list and its selection.
    void okAndCancel_data() {
        QTest::addColumn<bool>("ok");
        QTest::addColumn<Texts>("cities");
        QTest::addColumn<Texts>("citySelection");
        QTest::addColumn<Texts>("types");
        QTest::newRow("OK keeps every change")
            << true << Texts{"Bern", "Lyon", "Paris"} << Texts{"Lyon", "Paris"}
            << Texts{"Supplier", "Unknown"};
        QTest::newRow("CANCEL keeps the lists but not the deleted selections")
            << false << Texts{"Bern", "Paris", "Unknown"} << Texts{"Paris"} << Texts{"Unknown"};
    }
    void okAndCancel() {
        QFETCH(bool, ok);
        QFETCH(Texts, cities);
        QFETCH(Texts, citySelection);
        QFETCH(Texts, types);
        Fixture fx;
        auto d = fx.dialog();
        QVERIFY(d->add("Lyon"));
        d->select(0);
        // The expected question and its answer are set up before the call that asks it.
        fx.msg.expect(kDeleteAnyway, "WARNING", MsgResult::Yes);
        QVERIFY(d->deleteSelected()); // Bern
        QCOMPARE(d->selected(), -1);
        QVERIFY(!d->deleteSelected()); // nothing selected now
        // With Lyon added and Bern gone the entries are Lyon, Paris, Unknown, so index 2 is
        // Unknown.
        d->select(2);
        fx.msg.expect(kDeleteAnyway, "WARNING", MsgResult::Yes);
        QVERIFY(d->deleteSelected()); // Unknown, which no record holds
        d->choose(ListKind::Type);
        QVERIFY(d->add("Supplier"));
        d->choose(ListKind::City);
        QCOMPARE(d->entries(), (Texts{"Lyon", "Paris"}));
        // Putting Bern back by hand: it reaches the list on OK, and its
        // selection again as a newly entered item.
        QVERIFY(d->add("Bern"));
        if (ok)
            d->accept();
        // Destroying the model without accept() is the CANCEL case. The working lists are dropped,
        // but the selections have already lost Bern and Unknown, because Delete takes them out at
        // once.
        d.reset();
        QCOMPARE(fx.items(ListKind::City), cities);
        if (ok)
            citySelection.insert(citySelection.begin(), "Bern");
        QCOMPARE(fx.selected(ListKind::City), citySelection);
        QCOMPARE(fx.items(ListKind::Type), types);
        QCOMPARE(fx.selected(ListKind::Type), types);
        QCOMPARE(fx.msg.pending(), 0);
    }

    // Three deletions in turn: refused because a shown record holds the item, declined by the
    // user, and carried out once the shown list is empty.
    void deleteChecksTheShownRecords() {
        Fixture fx;
        auto d = fx.dialog();
        d->select(1); // Paris, held by Adams
        fx.msg.expect(kInUse, "WARNING");
        QVERIFY(!d->deleteSelected());
        QCOMPARE(fx.msg.beeps(), 1);
        QCOMPARE(fx.msg.shown().last().style, MsgStyle::Ok | MsgStyle::IconInformation);
        QCOMPARE(d->entries().size(), size_t(3));
        // Compared letter for letter: "paris" is not in use.
        QVERIFY(d->add("paris"));
        // "paris" sorts after "Unknown", so it has index 3.
        d->select(3);
        fx.msg.expect(kDeleteAnyway, "WARNING", MsgResult::No);
        QVERIFY(!d->deleteSelected());
        QCOMPARE(fx.msg.shown().last().style, MsgStyle::YesNo | MsgStyle::IconInformation);
        QCOMPARE(d->entries().size(), size_t(4));
        // A record a filter hides is not in the shown list, so its value may go.
        fx.shown.clear();
        // Still Paris: neither of the first two attempts removed anything.
        d->select(1);
        fx.msg.expect(kDeleteAnyway, "WARNING", MsgResult::Yes);
        QVERIFY(d->deleteSelected());
        QCOMPARE(fx.msg.pending(), 0);
    }
};

QTEST_GUILESS_MAIN(TestListsDialog)
#include "tst_listsdialog.moc"
