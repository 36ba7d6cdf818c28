// A filter over the open book: what the search, the saved file and the next
// book see of the records it holds.

#include "BookFixture.h"
#include "book/TableOfContents.h"

#include <QTest>

using namespace vb;
using vb::test::BookFixture;

namespace {

// Hides every record whose Type is "Gone".
void hideGone(AppState& state) {
    state.filters().removeValue(ListKind::Type, "Gone");
    state.applyFilter();
}

void addTyped(BookFixture& f, const char* company, const char* type) {
    f.add({company, "", "", "", "", "", "", "", "", "", "", "", "", "", type});
}

} // namespace

class TestFilterFlow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The place of the last hit would name another record in the shorter list.
    void applyingStartsTheSearchOver() {
        BookFixture f;
        addTyped(f, "Alpha", "Gone");
        addTyped(f, "Beta", "");
        f.state->search().place() = {1, 3, 2};
        hideGone(*f.state);
        QCOMPARE(f.count(), 1);
        QCOMPARE(f.state->search().place(), SearchPlace{});
    }

    void theSavedBookHoldsHiddenRecords() {
        BookFixture f;
        addTyped(f, "Alpha", "Gone");
        addTyped(f, "Beta", "");
        hideGone(*f.state);
        f.state->saveAtExit();

        vb::test::ScriptedMessages again;
        AppState reread(again, f.dir.path());
        reread.openBook();
        QCOMPARE(reread.book().records().count(), 2);
    }

    // Another book opens with every one of its records shown, and none of the
    // first book's.
    void loadTakesNoHiddenRecordAlong() {
        BookFixture f;
        addTyped(f, "Alpha", "Gone");
        addTyped(f, "Beta", "");
        hideGone(*f.state);
        TableOfContents toc(*f.state);
        toc.setUp();
        QVERIFY(toc.restoreHiddenBeforeLoad());
        f.messages.expect(vb::test::cannotOpenMessage(), "WARNING");
        QCOMPARE(toc.loadBook(f.path("Other.dat")), TableOfContents::Redisplay::Page);
        QCOMPARE(f.count(), 0);
        QVERIFY(!f.state->hidden().exists());
        QCOMPARE(f.state->book().records().heldOutside(), 0);

        toc.loadBook(f.path("DATA.dat"));
        QCOMPARE(f.count(), 2);
        QCOMPARE(f.messages.pending(), 0);
    }
};

QTEST_GUILESS_MAIN(TestFilterFlow)
#include "tst_filterflow.moc"
