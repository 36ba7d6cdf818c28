// The six filter selections following the pick lists.

#include "reports/FilterSet.h"

#include <QTemporaryDir>
#include <QTest>

using namespace vb;

namespace {

// Gives the selection as plain byte arrays, so the tests can compare content and order against
// literal lists.
std::vector<QByteArray> values(const FilterSelection& s) {
    return s.texts();
}

} // namespace

class TestFilterSet : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void resetSelectsEveryItem() {
        QTemporaryDir dir;
        PickLists lists;
        // The directory is empty, so loading is what puts "Unknown" into the lists. valuesFromBook
        // skips load() and ends with "Gold" alone.
        lists.load(dir.path());
        lists.list(ListKind::Country).insert("Norway");
        FilterSet filters;
        // Put in before the reset to prove that the reset replaces a selection instead of merging
        // into it.
        filters.addValue(ListKind::Type, "Stale");
        filters.resetFromPickLists(lists);
        for (ListKind k : kListKinds)
            QCOMPARE(filters.selection(k), lists.list(k).items());
        QCOMPARE(values(filters.selection(ListKind::Country)),
                 (std::vector<QByteArray>{"Norway", "Unknown"}));
        QVERIFY(!filters.selection(ListKind::Type).contains("Stale"));
    }

    void addAndRemove() {
        FilterSet filters;
        filters.addValue(ListKind::City, "Paris");
        filters.addValue(ListKind::City, "Paris");
        filters.addValue(ListKind::City, "Par");
        filters.addValue(ListKind::City, "paris");
        // The empty text and the second "Paris" leave no trace. The rest sorts by byte value, so
        // "Paris" comes before "paris".
        filters.addValue(ListKind::City, "");
        QCOMPARE(values(filters.selection(ListKind::City)),
                 (std::vector<QByteArray>{"Par", "Paris", "paris"}));
        filters.removeValue(ListKind::City, "PARIS"); // exact only
        filters.removeValue(ListKind::City, "Paris");
        filters.removeValue(ListKind::State, "Par"); // other list untouched
        QCOMPARE(values(filters.selection(ListKind::City)),
                 (std::vector<QByteArray>{"Par", "paris"}));
    }

    // Values a book brings reach both the pick lists and the selections, but
    // a value the user deselected stays deselected.
    void valuesFromBook() {
        PickLists lists;
        lists.list(ListKind::City).insert("Oslo");
        FilterSet filters;
        filters.resetFromPickLists(lists);
        filters.removeValue(ListKind::City, "Oslo");
        RecordList book;
        auto rec = std::make_unique<AddressRecord>();
        // append() fills the fields by position: index 5 is City and index 15 is Category 1.
        for (const char* t :
             {"Acme", "", "", "", "", "Oslo", "", "", "", "", "", "", "", "", "", "Gold"})
            rec->append(t);
        book.file(std::move(rec));
        // "Oslo" is already in the pick list, so completeFrom() must not hand it over as new. If
        // it did, addValues() would select it again. "Gold" is new and does arrive.
        filters.addValues(lists.completeFrom(book));
        QVERIFY(!filters.selection(ListKind::City).contains("Oslo"));
        QCOMPARE(values(filters.selection(ListKind::Category1)), (std::vector<QByteArray>{"Gold"}));
    }
};

QTEST_GUILESS_MAIN(TestFilterSet)
#include "tst_filterset.moc"
