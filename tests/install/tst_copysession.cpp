// The copy, step by step: expansion under the recorded names, the user's data
// kept, the old program kept aside, names that would leave the folder refused.

#include "install/CopySession.h"
#include "tests/install/SzddFixture.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace vb;
using namespace vb::test;
using Result = CopySession::FileResult;
using Step = CopySession::Step;

// Runs CopySession against a small installation disk, first one file at a time through its static
// functions and at the end as a whole session driven by tick(). Everything lives under m_root: the
// disk folder, filled once by initTestCase() and only read afterwards, and the target, which
// init() empties before every test and every data row. A file beside both folders shows whether a
// copy ever got out. Results are judged by the returned value and by listing what the target holds
// afterwards.
class TestCopySession : public QObject {
    Q_OBJECT

    QTemporaryDir m_root;
    QString disk() const { return m_root.path() + "/disk"; }
    QString home() const { return m_root.path() + "/home"; }
    QString target() const { return home() + "/BOOK"; }
    DriveMap map() const { return DriveMap(home(), m_root.path() + "/none"); }

    static const QByteArray& program() {
        // The literal is split after the escape because E is a hex digit and would otherwise be
        // read as part of it. The content is built once and is the same at each call, so it serves
        // for packing and for comparing later.
        static const QByteArray p = QByteArray("\x7F"
                                               "ELF program, new version ") +
                                    mixedContent(3000, 11);
        return p;
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY2(haveCompressor(), "mscompress is needed (scripts/deps.sh installs it)");
        QVERIFY(QDir().mkpath(disk()));
        // The last argument is the character that replaces the underscore: vellboo_ with k becomes
        // vellbook. The packed texts are all at least 16 bytes long, since mscompress loses bytes
        // of shorter files.
        QVERIFY(writeCompressed(disk(), "vellboo_", program(), 'k'));
        QVERIFY(writeCompressed(disk(), "DATA.da_", "new sample book contents", 't'));
        QVERIFY(writeCompressed(disk(), "LIST1.cm_", "new pick list contents", 'b'));
        QVERIFY(writeCompressed(disk(), "modems.in_", "new modem list contents", 'f'));
        // The packed name is harmless; only the recorded slash turns it into escape/.
        QVERIFY(writeCompressed(disk(), "escape_", "would land elsewhere!!", '/'));
        QVERIFY(writeCompressed(disk(), "damaged_", mixedContent(5000, 2), 'x'));
        QFile damaged(disk() + "/damaged_");
        // The header with its length of 5000 and the recorded x stays whole, and the data ends
        // early. The failure therefore comes in the middle of the expansion.
        QVERIFY(damaged.resize(100));
        QVERIFY(writePlain(disk() + "/readme.txt", "stored as it is"));
        QVERIFY(writePlain(m_root.path() + "/outside.txt", "must stay put"));
    }

    // Qt Test calls this before each row as well, so a file copied by one row cannot be taken for
    // the user's own by the next. On the first call it also creates the home folder.
    void init() {
        QDir(target()).removeRecursively();
        QVERIFY(QDir().mkpath(target()));
    }

    void copiesUnderTheRecordedName_data() {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QString>("expanded");
        // The enum travels as an int, which Qt Test can store and print without a metatype
        // declaration.
        QTest::addColumn<int>("result");
        QTest::newRow("program") << QByteArray("vellboo_") << "vellbook" << int(Result::Copied);
        QTest::newRow("new book") << QByteArray("DATA.da_") << "DATA.dat" << int(Result::Copied);
        QTest::newRow("not compressed")
            << QByteArray("readme.txt") << "readme.txt" << int(Result::Copied);
        QTest::newRow("source missing")
            << QByteArray("absent.tx_") << "absent.txt" << int(Result::Failed);
        QTest::newRow("damaged source")
            << QByteArray("damaged_") << "damagex" << int(Result::Failed);
    }
    void copiesUnderTheRecordedName() {
        QFETCH(QByteArray, name);
        QFETCH(QString, expanded);
        QFETCH(int, result);
        QCOMPARE(int(CopySession::copyFile(disk(), name, target())), result);
        // A failed copy must leave the target empty, and the listing below includes hidden files,
        // so a forgotten partial or temporary file fails the row.
        const bool copied = result == int(Result::Copied);
        QCOMPARE(QFileInfo::exists(target() + "/" + expanded), copied);
        // Nothing but the file itself is left in the folder.
        QCOMPARE(QDir(target()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 copied ? QStringList{expanded} : QStringList{});
    }

    void programsStayRunnable() {
        QCOMPARE(CopySession::copyFile(disk(), "vellboo_", target()), Result::Copied);
        QCOMPARE(readAll(target() + "/vellbook"), program());
        // The packed file on the disk has no execute bit, so the copy has to set it for the
        // program, and must not do so for the modem list.
        QVERIFY(QFileInfo(target() + "/vellbook").isExecutable());
        QCOMPARE(CopySession::copyFile(disk(), "modems.in_", target()), Result::Copied);
        QVERIFY(!QFileInfo(target() + "/modems.inf").isExecutable());
        // Other users must be able to read the copy. A file first written under a private
        // temporary name with mode 0600 would fail here unless its permissions are widened.
        QVERIFY(QFileInfo(target() + "/modems.inf").permissions() & QFile::ReadOther);
    }

    void dataFilesAreKept_data() {
        QTest::addColumn<QByteArray>("name");
        // The user's file, and the files the folder holds afterwards.
        QTest::addColumn<QString>("present");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<bool>("kept");
        QTest::newRow("book") << QByteArray("DATA.da_") << "DATA.dat" << QStringList{"DATA.dat"}
                              << true;
        QTest::newRow("pick list")
            << QByteArray("LIST1.cm_") << "LIST1.cmb" << QStringList{"LIST1.cmb"} << true;
        // Copied from a DOS disk, in the letter case it gave them.
        QTest::newRow("pick list in other case")
            << QByteArray("LIST1.cm_") << "list1.CMB" << QStringList{"list1.CMB"} << true;
        // Linux would let DATA.DAT and DATA.dat stand side by side, so the copy has to look for
        // the user's file without regard to case. A second book next to the first would show in
        // the list of files afterwards.
        QTest::newRow("book in capitals")
            << QByteArray("DATA.da_") << "DATA.DAT" << QStringList{"DATA.DAT"} << true;
        QTest::newRow("modem list replaced")
            << QByteArray("modems.in_") << "modems.inf" << QStringList{"modems.inf"} << false;
        QTest::newRow("program replaced")
            << QByteArray("vellboo_") << "vellbook" << QStringList{"vellbook"} << false;
    }
    void dataFilesAreKept() {
        QFETCH(QByteArray, name);
        QFETCH(QString, present);
        QFETCH(QStringList, after);
        QFETCH(bool, kept);
        const QByteArray mine = "the user's own " + present.toLatin1();
        QVERIFY(writePlain(target() + "/" + present, mine));
        QCOMPARE(CopySession::copyFile(disk(), name, target()),
                 kept ? Result::KeptData : Result::Copied);
        // Checks both directions: a kept file must still equal the user's text, and a replaced one
        // must no longer do so.
        QCOMPARE(readAll(target() + "/" + present) == mine, kept);
        QCOMPARE(QDir(target()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 after);
    }

    void namesThatLeaveTheFolderAreRefused_data() {
        QTest::addColumn<QByteArray>("name");
        // This path leads to a real file from the disk folder as well, so a refusal cannot be
        // mistaken for a source that was not found: the result must be Unsafe, not Failed.
        QTest::newRow("parent in the script") << QByteArray("../outside.txt");
        QTest::newRow("backslash in the script") << QByteArray("..\\outside.txt");
        QTest::newRow("drive in the script") << QByteArray("C:outside.txt");
        QTest::newRow("dot dot") << QByteArray("..");
        QTest::newRow("control character") << QByteArray("read\x01me.txt");
        // The slash is known only after the header has been read, so the name must be checked
        // again once it is expanded.
        QTest::newRow("slash recorded in the file") << QByteArray("escape_");
    }
    void namesThatLeaveTheFolderAreRefused() {
        QFETCH(QByteArray, name);
        // The disk folder sits beside the target: "../" from the target's
        // point of view reaches the disk's neighbours.
        QCOMPARE(CopySession::copyFile(disk(), name, target()), Result::Unsafe);
        QVERIFY(QDir(target()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
        QCOMPARE(readAll(m_root.path() + "/outside.txt"), QByteArray("must stay put"));
        QVERIFY(!QFileInfo::exists(target() + "/escape"));
    }

    void oldProgramIsKeptAside() {
        QVERIFY(writePlain(target() + "/vellbook", "old program"));
        // An older copy already holds the name, and QFile::rename() does not overwrite, so
        // keepOldProgram() has to make room first.
        QVERIFY(writePlain(target() + "/vellbook.ex$", "older program"));
        QVERIFY(CopySession::keepOldProgram(target(), "vellbook"));
        QVERIFY(!QFileInfo::exists(target() + "/vellbook"));
        QCOMPARE(readAll(target() + "/vellbook.ex$"), QByteArray("old program"));
        // Nothing to keep: fine as well.
        QVERIFY(CopySession::keepOldProgram(target(), "vellbook"));
        // The second call found no program to move. Had it cleared the old copy before looking,
        // the only remaining program would be lost.
        QCOMPARE(readAll(target() + "/vellbook.ex$"), QByteArray("old program"));
    }

    void percent_data() {
        QTest::addColumn<int>("done");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("percent");
        QTest::newRow("1 of 3") << 1 << 3 << 33;
        QTest::newRow("2 of 3") << 2 << 3 << 67;
        // 12.5 goes up to 13, so halves are rounded up and not cut off.
        QTest::newRow("1 of 8") << 1 << 8 << 13;
        QTest::newRow("all") << 25 << 25 << 100;
        // A section with no files counts as complete, which also keeps the division by zero away.
        QTest::newRow("no files") << 0 << 0 << 100;
    }
    void percent() {
        QFETCH(int, done);
        QFETCH(int, count);
        QFETCH(int, percent);
        QCOMPARE(CopySession::percent(done, count), percent);
    }

    void ticksThroughTwoSections() {
        QVERIFY(QDir().mkpath(target() + "/HELP"));
        QVERIFY(writePlain(target() + "/vellbook", "old program"));
        QVERIFY(writePlain(target() + "/DATA.dat", "my book"));
        // The first section holds one file of each outcome: one that is copied, one kept because
        // the user has a DATA.dat, and one the disk lacks.
        const QList<CopySession::Job> jobs{
            {"Main", "C:\\BOOK\\", "vellbook", {"vellboo_", "DATA.da_", "absent_"}, true},
            {"Help", "C:\\BOOK\\HELP\\", "readme.txt", {"readme.txt"}, false},
        };
        const DriveMap drives = map();
        CopySession copy(jobs, disk(), drives);
        copy.start();
        // The bar shows 4 before any file is done, so this starting value is not the share of
        // files copied.
        QCOMPARE(copy.progress(), 4);
        QCOMPARE(copy.caption(), QByteArray("Main"));
        // The old program went aside before the first file.
        QCOMPARE(readAll(target() + "/vellbook.ex$"), QByteArray("old program"));

        struct Expect {
            Step step;
            int progress;
            const char* caption;
        };
        // One tick handles one file, and the end of a section and the change to the next take a
        // tick each. The ticks for the kept DATA.dat and the failed absent_ report Copied too: the
        // step says that a file was dealt with, and results() tells how it went. With three files
        // the bar goes 33, 67, 100, then starts again at 10 for the next section.
        const QList<Expect> expected{
            {Step::Copied, 33, "Main"},       {Step::Copied, 67, "Main"},
            {Step::Copied, 100, "Main"},      {Step::SectionDone, 100, "Main"},
            {Step::NextSection, 10, "Help"},  {Step::Copied, 100, "Help"},
            {Step::SectionDone, 100, "Help"}, {Step::Finished, 100, "Help"},
        };
        for (int i = 0; i < expected.size(); ++i) {
            const Step step = copy.tick();
            QVERIFY2(step == expected[i].step, qPrintable(QString("tick %1").arg(i + 1)));
            QCOMPARE(copy.progress(), expected[i].progress);
            QCOMPARE(copy.caption(), QByteArray(expected[i].caption));
        }
        QVERIFY(copy.finished());
        // Further ticks after the end are allowed and repeat Finished, so a timer that fires once
        // more does no harm.
        QCOMPARE(copy.tick(), Step::Finished);
        QCOMPARE(copy.results(),
                 (QList<Result>{Result::Copied, Result::KeptData, Result::Failed, Result::Copied}));
        // The kept data file is not a failure; only absent_ counts.
        QCOMPARE(copy.failures(), 1);
        QCOMPARE(readAll(target() + "/vellbook"), program());
        QCOMPARE(readAll(target() + "/DATA.dat"), QByteArray("my book"));
        QCOMPARE(readAll(target() + "/HELP/readme.txt"), QByteArray("stored as it is"));
    }
};

QTEST_GUILESS_MAIN(TestCopySession)
#include "tst_copysession.moc"
