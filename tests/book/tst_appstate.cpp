// Start-up and exit of the book: the files of a first run, the pick lists
// completed from a book, held records saved with the book, and the saving
// order when a file cannot be written.

#include "BookFixture.h"
#include "book/AppState.h"
#include "core/BookFile.h"
#include "tests/e2e/ExpectedFiles.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace vb;
using vb::test::BookFixture;

namespace {

// A file that cannot be opened reads as "<missing>", so it is never mistaken for an empty one and
// the failure message names the cause.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// QVERIFY returns from this helper alone: a failure marks the test as failed, but the caller goes
// on. The file closes when f goes out of scope, so the bytes are written before a caller starts
// the book.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

class TestAppState : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The fixture's start-up has used up its one scripted warning, so nothing is pending before
    // the save. Each expected file is then compared byte for byte, and the count of 9 rules out
    // extra ones.
    void firstRunWritesEveryFileAtExit() {
        BookFixture f;
        QCOMPARE(f.messages.pending(), 0);
        f.state->saveAtExit();
        for (const auto& [name, bytes] : vb::test::firstExitFiles())
            QCOMPARE(readAll(f.dir.filePath(name)), bytes);
        // Nothing else: the book had no earlier file to keep as a backup.
        QCOMPARE(QDir(f.dir.path()).entryList(QDir::Files).size(), 9);
        // Saving at exit leaves the book without its record list, so the records have to be looked
        // at before saveAtExit() or read again from the file.
        QVERIFY(!f.state->book().hasList());
    }

    // The files are put in place before the AppState exists. There is no book file among them,
    // hence the scripted warning.
    void settingsAreReadAtStart() {
        QTemporaryDir dir;
        QByteArray colors = vb::test::defaultColorFile();
        // The first four bytes hold the colour index of TocButtonText, read back as 5 below.
        colors.replace(0, 4, vb::test::le32(5)); // red button texts
        writeFile(dir.filePath("color.lst"), colors);
        QByteArray options = vb::test::defaultOptionsFile();
        // The two bytes at offset 20 hold the first column, read back as 2 below.
        options.replace(20, 2, vb::test::le16(2)); // last, first
        writeFile(dir.filePath("quorvan.opt"), options);
        writeFile(dir.filePath("LIST1.cmb"), vb::test::le16(1) + vb::test::le16(1) +
                                                 vb::test::le16(1) + vb::test::counted("Berlin") +
                                                 QByteArray(1, '\0'));
        vb::test::ScriptedMessages messages;
        messages.expect(vb::test::cannotOpenMessage(), "WARNING");
        AppState state(messages, dir.path());
        state.loadColorScheme();
        state.openBook();
        QCOMPARE(state.colors().index(ColorElement::TocButtonText), 5);
        QCOMPARE(state.options().firstColumn(), int16_t(2));
        // The file names only Berlin; "Unknown" is in the list as well, which makes 2. The
        // filter's selection starts out with the list's values.
        const PickList& cities = state.pickLists().list(ListKind::City);
        QCOMPARE(cities.count(), 2);
        QVERIFY(cities.contains("Berlin") && cities.contains("Unknown"));
        QVERIFY(state.filters().selection(ListKind::City).contains("Berlin"));
        // The book gets its file name even though no such file exists yet.
        QCOMPARE(state.book().fileName(), dir.filePath("DATA.dat"));
    }

    // Files copied from a DOS disk: each is read and written back under the
    // name it has, and nothing is made beside it. An exact name still wins.
    void filesAreFoundWhateverTheirLetterCase() {
        QTemporaryDir dir;
        SequenceCounter seq;
        RecordList list;
        auto rec = std::make_unique<AddressRecord>(seq.next());
        rec->setTexts({"Acme"});
        list.file(std::move(rec));
        QFile book(dir.filePath("DATA.DAT"));
        QVERIFY(book.open(QIODevice::WriteOnly));
        QVERIFY(BookFile::write(book, list, SortKey{}));
        // Closed before the start-up, so that buffered bytes reach the disk before openBook()
        // reads them.
        book.close();
        QByteArray colors = vb::test::defaultColorFile();
        colors.replace(0, 4, vb::test::le32(5));
        writeFile(dir.filePath("COLOR.LST"), colors);
        QByteArray options = vb::test::defaultOptionsFile();
        options.replace(20, 2, vb::test::le16(2));
        writeFile(dir.filePath("QUORVAN.OPT"), options);
        // Builds a list file with a single item. The same bytes serve later to show that LIST3.CMB
        // was not touched.
        const auto listFile = [](const QByteArray& item) {
            return vb::test::le16(1) + vb::test::le16(1) + vb::test::le16(1) +
                   vb::test::counted(item) + QByteArray(1, '\0');
        };
        writeFile(dir.filePath("LIST1.CMB"), listFile("Berlin"));
        writeFile(dir.filePath("list2.Cmb"), listFile("Bavaria"));
        writeFile(dir.filePath("LIST3.cmb"), listFile("Germany"));
        // Two names that differ only in case need a file system that keeps them apart; otherwise
        // this write would replace the file before it. LIST3.cmb is the exact name and is the one
        // read.
        writeFile(dir.filePath("LIST3.CMB"), listFile("not this one"));

        vb::test::ScriptedMessages messages;
        AppState state(messages, dir.path());
        state.loadColorScheme();
        state.openBook();
        // DATA.DAT counts as the book, so the warning about a missing file does not come and none
        // is scripted.
        QCOMPARE(messages.shown().size(), 0);
        QCOMPARE(state.book().fileName(), dir.filePath("DATA.DAT"));
        QCOMPARE(state.book().records().count(), 1);
        QCOMPARE(state.colors().index(ColorElement::TocButtonText), 5);
        QCOMPARE(state.options().firstColumn(), int16_t(2));
        QVERIFY(state.pickLists().list(ListKind::City).contains("Berlin"));
        QVERIFY(state.pickLists().list(ListKind::State).contains("Bavaria"));
        QVERIFY(state.pickLists().list(ListKind::Country).contains("Germany"));
        QVERIFY(!state.pickLists().list(ListKind::Country).contains("not this one"));
        // With no file of that name in any letter case, the name asked for comes back unchanged,
        // inside the book's directory.
        QCOMPARE(state.filePath("color_t.lst"), dir.filePath("color_t.lst"));

        state.pickLists().addValue(ListKind::City, "Paris");
        state.saveAtExit();
        // DATA.$$$ is the earlier book kept as a backup. Lists 4 to 6 had no file and get the
        // default names; the others keep theirs. Sorting by name puts capitals first, so list2.Cmb
        // is last. The parentheses keep the commas in the braces from splitting the macro's
        // arguments.
        QCOMPARE(
            QDir(dir.path()).entryList(QDir::Files, QDir::Name),
            (QStringList{"COLOR.LST", "DATA.$$$", "DATA.DAT", "LIST1.CMB", "LIST3.CMB", "LIST3.cmb",
                         "LIST4.cmb", "LIST5.cmb", "LIST6.cmb", "QUORVAN.OPT", "list2.Cmb"}));
        QVERIFY(readAll(dir.filePath("LIST1.CMB")).contains("Paris"));
        QCOMPARE(readAll(dir.filePath("LIST3.CMB")), listFile("not this one"));
        QVERIFY(readAll(dir.filePath("DATA.DAT")).contains("Acme"));
    }

    // The first page needs no list, so the book's values join the lists
    // after it is shown; every way the lists are reached first finds them.
    void pickListsCompletedFromTheBook_data() {
        // Each row is one way to reach the lists for the first time after openBook(); the
        // completion must have happened by then.
        QTest::addColumn<QString>("firstUse");
        for (const char* use : {"lists", "filters", "filter applied", "exit save", "after paint"})
            QTest::newRow(use) << QString::fromLatin1(use);
    }
    void pickListsCompletedFromTheBook() {
        QFETCH(QString, firstUse);
        QTemporaryDir dir;
        SequenceCounter seq;
        RecordList list;
        auto rec = std::make_unique<AddressRecord>(seq.next());
        // The 19 texts stand in field order: "paris" at index 5 is the City, "France" at 8 the
        // Country and "Tools" at 14 the Type. The other fields are empty.
        for (const char* t : {"Acme", "", "", "", "", "paris", "", "", "France", "", "", "", "", "",
                              "Tools", "", "", "", ""})
            rec->append(QByteArrayView(t));
        list.file(std::move(rec));
        QFile book(dir.filePath("DATA.dat"));
        QVERIFY(book.open(QIODevice::WriteOnly));
        QVERIFY(BookFile::write(book, list, SortKey{}));
        book.close();

        vb::test::ScriptedMessages messages;
        AppState state(messages, dir.path());
        state.openBook();
        QCOMPARE(state.book().records().count(), 1);
        // The filter must take in the book's values before it is applied. With "paris" not yet
        // selected, the record would be held back and the count would be 0.
        if (firstUse == "filter applied") {
            // The record's values are selected: it stays shown.
            state.applyFilter();
            QCOMPARE(state.book().records().count(), 1);
        } else if (firstUse == "after paint") {
            state.completePendingLists();
        } else if (firstUse == "exit save") {
            // Here the files are the proof: saving must complete the lists before writing them.
            // The row ends at this point, since the lists in memory are not what it checks.
            state.saveAtExit();
            QVERIFY(readAll(dir.filePath(listFileName(ListKind::City))).contains("paris"));
            QVERIFY(readAll(dir.filePath(listFileName(ListKind::Type))).contains("Tools"));
            return;
        }
        for (auto [kind, text] :
             {std::pair{ListKind::City, "paris"}, std::pair{ListKind::Country, "France"},
              std::pair{ListKind::Type, "Tools"}}) {
            // The order matters: in this row the filters must be asked before the pick lists, or
            // the lists would trigger the completion and the row would repeat "lists".
            if (firstUse == "filters") {
                QVERIFY(state.filters().selection(kind).contains(text));
                QVERIFY(state.pickLists().list(kind).contains(text));
            } else {
                QVERIFY(state.pickLists().list(kind).contains(text));
                QVERIFY(state.filters().selection(kind).contains(text));
            }
        }
        // An empty field brings nothing in.
        QCOMPARE(state.pickLists().list(ListKind::State).count(), 1);
        // Once only: a value taken out of a list later stays out.
        QVERIFY(state.pickLists().list(ListKind::City).remove("paris"));
        // The record still has "paris" in it, so a second completion would bring the value back.
        state.completePendingLists();
        QVERIFY(!state.pickLists().list(ListKind::City).contains("paris"));
    }

    void heldRecordsAreSavedWithTheBook() {
        BookFixture f;
        // The start-up is over and add() only files the record, so "Oslo" has to be put into the
        // filter by hand below.
        f.add({"Shown", "", "", "", "", "Oslo"});
        f.add({"Held back"});
        f.state->filters().addValue(ListKind::City, "Oslo");
        // A record without a City goes by "Unknown" in the filter. Taking that value out holds
        // back the second record, while "Oslo" keeps the first.
        f.state->filters().removeValue(ListKind::City, "Unknown");
        f.state->applyFilter();
        QCOMPARE(f.count(), 1);
        f.state->saveAtExit();
        // Saving puts the held records back into the book, so none are left aside.
        QVERIFY(!f.state->hidden().exists());

        // A second start on the same directory reads what was saved. The book exists now, so no
        // message is scripted.
        vb::test::ScriptedMessages again;
        AppState reread(again, f.dir.path());
        reread.openBook();
        QCOMPARE(reread.book().records().count(), 2);
        // Both records are back and in sort order: "Held back" comes before "Shown" although it
        // was added later.
        QCOMPARE(reread.book().records().at(0).text(0), QByteArray("Held back"));
    }

    void aSettingsFileThatCannotBeWrittenIsSkipped() {
        BookFixture f;
        f.add({"Acme"});
        // A directory in the way of color.lst: the colours are lost, nothing
        // is said, and everything after them is still written.
        QVERIFY(QDir(f.dir.path()).mkdir("color.lst"));
        // The files checked below are written although color.lst fails, so one failed settings
        // file must not end the saving.
        f.state->saveAtExit();
        QCOMPARE(f.messages.pending(), 0);
        QCOMPARE(readAll(f.path("quorvan.opt")), vb::test::defaultOptionsFile());
        QCOMPARE(readAll(f.path("LIST6.cmb")), vb::test::unknownOnlyListFile());
        QVERIFY(readAll(f.path("DATA.dat")).contains("Acme"));
    }
};

QTEST_GUILESS_MAIN(TestAppState)
#include "tst_appstate.moc"
