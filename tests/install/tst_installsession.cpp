// The installer's dialog rules: first-time and upgrade, every refusal of the
// target directory, and a copy run to its end with the program groups.

#include "install/DesktopProgramManager.h"
#include "install/InstallSession.h"
#include "install/TargetCheck.h"
#include "tests/install/RecordingShell.h"
#include "tests/install/SzddFixture.h"
#include "tests/support/ScriptedMessages.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace vb;
using namespace vb::test;
using Mode = InstallSession::Mode;
using Outcome = InstallSession::Outcome;

namespace {

// QCOMPARE checks these texts byte for byte against explanation(), so a changed space or full stop
// fails the test.
const QByteArray kFirstTimeText =
    "The program will be installed to the directory listed below. If you want to install the "
    "program to a different directory than the one listed, change it now. Press Continue button "
    "to proceed or Exit Installation button to abort the Installer.";
// Unlike the other two explanations, this one ends without a full stop.
const QByteArray kFoundText =
    "The program is already installed on your computer in the directory listed below. If you "
    "want to replace the old version of the program press Continue button (your data WILL NOT "
    "BE overwritten) or Exit Installation button to abort the Installer";
const QByteArray kNotFoundText =
    "The program has not been found on your computer. It will be installed to the directory "
    "listed below. Press Continue button to proceed or Exit Installation button to abort the "
    "Installer.";
// The carriage returns belong to the expected text. A space or a line feed in their place would
// not match.
const QByteArray kExists =
    "Directory that you have specified already exists.\rPress CANCEL button to specify the "
    "different directory.\rPress OK button to continue installation (your data WILL NOT BE "
    "overwritten).";

// A drive map whose drives have as much room as a test says.
class RoomyDrives : public DriveMap {
public:
    using DriveMap::DriveMap;
    // While this is empty the real file system answers. Once it is set it answers for every
    // letter, mapped or not.
    std::optional<quint64> free;
    // The override takes effect only through a reference or pointer to DriveMap. A copy taken as a
    // plain DriveMap would lose it, and the tests' limit with it.
    std::optional<quint64> freeSpace(char letter) const override {
        return free ? free : DriveMap::freeSpace(letter);
    }
};

} // namespace

// Drives an InstallSession from outside: prepare(), on an upgrade one search() per section,
// continuePressed() with the typed text until it returns Copying, then tick() until done(). The
// files come from disk() and land below home(), which the drive map presents as drive C. Messages
// and shell are members that the tests script before a step and read after it. Qt Test runs init()
// and cleanup() around each test function and each data row, so the installed files, the messages
// and the shell's log start empty while the disk's files stay.
class TestInstallSession : public QObject {
    Q_OBJECT

    QTemporaryDir m_root;
    QString disk() const { return m_root.path() + "/disk"; }
    QString home() const { return m_root.path() + "/home"; }
    RoomyDrives m_drives{QString(), QString()};
    // Both recorders outlive the sessions, which are local to the test functions. A test may still
    // change them after its session is built, as the nested ticks test does.
    ScriptedMessages m_messages;
    RecordingShell m_shell;

    // Two sections that share one group, the second with a subdirectory. Their order matters: the
    // upgrade asks for the directories in this order, and the shell's log lists them so.
    InstallScript script() const {
        InstallScript s;
        s.kind = "V1.6S";
        s.defaultDirectory = "C:\\VELLBOOK\\";
        ScriptSection main;
        main.groupName = "Vellumark Book";
        main.itemTitle = "Address Book";
        main.programFile = "vellbook";
        // Far more than the few bytes the files hold, so that the space test can tell the script's
        // size from the files' own.
        main.size = 5000;
        // The underscore stands in place of the last letter of the name. The installed files are
        // vellbook, DATA.dat and LIST1.cmb.
        main.files = {"vellboo_", "DATA.da_", "LIST1.cm_"};
        ScriptSection help;
        help.groupName = "Vellumark Book";
        help.itemTitle = "Book Help";
        help.subdirectory = "HELP\\";
        help.programFile = "index.html";
        help.size = 100;
        help.files = {"index.htm_"};
        s.sections = {main, help};
        return s;
    }

    // Builds a fresh session on the shared disk, drives, messages and shell. Nothing is proposed
    // until the test calls prepare().
    std::unique_ptr<InstallSession> session(Mode mode) {
        return std::make_unique<InstallSession>(script(), mode, disk(), m_drives, m_messages,
                                                m_shell);
    }

    // Stands in for the dialog's timer. The limit of 50 ticks turns a session that never finishes
    // into a failure instead of an endless loop.
    static void runCopy(InstallSession& s) {
        for (int i = 0; i < 50 && !s.done(); ++i)
            s.tick();
        // QVERIFY returns from this helper only, so the calling test goes on to its own
        // comparisons even when this fails.
        QVERIFY(s.done());
    }

    // Puts a file below drive C, with its path given relative to home(). Parent folders are made
    // first, so one call also creates an existing directory for the installer to meet.
    void put(const QString& rel, const QByteArray& content) {
        QVERIFY(QDir().mkpath(QFileInfo(home() + "/" + rel).path()));
        QVERIFY(writePlain(home() + "/" + rel, content));
    }

private Q_SLOTS:
    // Runs once, and init() leaves the disk alone, so the tests must treat its files as read-only.
    // If a check fails here, Qt Test skips the test functions.
    void initTestCase() {
        QVERIFY2(haveCompressor(), "mscompress is needed (scripts/deps.sh installs it)");
        QVERIFY(QDir().mkpath(disk()));
        // The last argument is the letter that the underscore hides: vellboo_ with 'k' is
        // installed as vellbook, index.htm_ with 'l' as index.html.
        QVERIFY(writeCompressed(disk(), "vellboo_", "#!/bin/sh\necho new program\n", 'k'));
        QVERIFY(writeCompressed(disk(), "DATA.da_", "the sample book of the disk", 't'));
        QVERIFY(writeCompressed(disk(), "LIST1.cm_", "the sample list of the disk", 'b'));
        QVERIFY(writeCompressed(disk(), "index.htm_", "<html>new help page</html>", 'l'));
    }

    void init() {
        QDir(home()).removeRecursively();
        QVERIFY(QDir().mkpath(home()));
        // Assigning a new map also empties free, so the limit set by the space test does not reach
        // the next one.
        m_drives = RoomyDrives(home(), m_root.path() + "/no-devices");
        m_messages.clear();
        // Drops the old log and also any onExecute handler. Such a handler holds references to
        // locals of the test that set it, which are gone by now.
        m_shell = RecordingShell();
    }

    // A message that was expected but never shown fails the test here, so the tests need not check
    // for it themselves.
    void cleanup() { QCOMPARE(m_messages.pending(), 0); }

    // A first-time installation has nothing to look for: prepare() alone yields the proposal, and
    // search() is not called.
    void firstTimeProposesTheDefault() {
        auto s = session(Mode::FirstTime);
        s->prepare();
        QVERIFY(!s->searching());
        QCOMPARE(s->caption(), QByteArray("Installer for Windows"));
        QCOMPARE(s->directory(), QByteArray("C:\\VELLBOOK\\"));
        QCOMPARE(s->explanation(), kFirstTimeText);
    }

    // Each row is refused at a different point. The drive letter and the name are judged from the
    // text, while the last two rows have acceptable names and fail only when the folder is to be
    // made.
    void refusals_data() {
        QTest::addColumn<QByteArray>("typed");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("caption");
        const QByteArray badName =
            "Invalid directory name! Please use the following format: C:\\MYDIR\\";
        QTest::newRow("floppy") << QByteArray("A:\\BOOK\\")
                                << QByteArray("Invalid disk drive letter!") << QByteArray("INFO");
        // VELLUMARK has nine characters, one more than a part may have.
        QTest::newRow("long part")
            << QByteArray("C:\\VELLUMARK\\") << badName << QByteArray("ERROR");
        // Seven characters, so the length is fine and the space alone is the reason. The missing
        // final backslash would be accepted.
        QTest::newRow("space") << QByteArray("C:\\MY BOOK") << badName << QByteArray("ERROR");
        QTest::newRow("climbing out")
            << QByteArray("C:\\..\\..\\tmp\\") << badName << QByteArray("ERROR");
        QTest::newRow("unmapped drive")
            << QByteArray("Q:\\BOOK\\") << QByteArray("Could not create the directory!")
            << QByteArray("ERROR");
        // PLAIN is a file that refusals() puts on drive C, so no folder of that name can be made.
        QTest::newRow("file in the way")
            << QByteArray("C:\\PLAIN\\") << QByteArray("Could not create the directory!")
            << QByteArray("ERROR");
    }
    void refusals() {
        QFETCH(QByteArray, typed);
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, caption);
        // Written for every row, because init() has emptied home() before it. Only the last row
        // runs into it.
        put("PLAIN", "not a folder");
        auto s = session(Mode::FirstTime);
        s->prepare();
        // The answer must be scripted before the press, since the message appears inside
        // continuePressed().
        m_messages.expect(text, caption);
        QCOMPARE(s->continuePressed(typed), Outcome::Failed);
        QCOMPARE(m_messages.shown().size(), 1);
        // The stop icon is the same for all rows, also for the drive letter message with its INFO
        // caption.
        QCOMPARE(m_messages.shown()[0].style, MsgStyle::Ok | MsgStyle::IconStop);
        QCOMPARE(m_messages.beeps(), 1);
        QVERIFY(!s->copying());
    }

    void notEnoughSpace_data() {
        QTest::addColumn<quint32>("mainSize");
        // The files of both sections are a few bytes each, but each takes a
        // whole block on the disk; the script's size counts when it is more.
        QTest::newRow("files in whole blocks") << quint32(5000);
        // 1048576 bytes, more than three ordinary blocks, so here the size from the script decides
        // for the main section.
        QTest::newRow("the script's size") << quint32(1 << 20);
    }
    // Finds the exact limit. With blocks of 4096 bytes the first row needs max(5000, 12288) +
    // max(100, 4096) = 16384: a drive with 16383 free bytes is refused, one with 16384 is
    // accepted.
    void notEnoughSpace() {
        QFETCH(quint32, mainSize);
        // Asked of the real file system below home(), because the block size differs between
        // machines and the expected need is computed from it.
        const quint64 block = TargetCheck::blockSize("C:\\", m_drives);
        QVERIFY2(block >= 512, "the test folder's file system gives no block size");
        // Both sections together are what a first-time installation needs.
        const quint64 need = std::max<quint64>(mainSize, 3 * block) + std::max<quint64>(100, block);
        InstallScript big = script();
        big.sections[0].size = mainSize;
        m_drives.free = need - 1;
        InstallSession s(big, Mode::FirstTime, disk(), m_drives, m_messages, m_shell);
        s.prepare();
        // The space at the end is part of the message.
        m_messages.expect("Not enough space on the hard disk! ", "ERROR");
        QCOMPARE(s.continuePressed("C:\\VELLBOOK\\"), Outcome::Failed);
        QCOMPARE(m_messages.beeps(), 1);
        m_drives.free = need;
        // The first session has ended with Failed, so the second try gets a session of its own.
        InstallSession enough(big, Mode::FirstTime, disk(), m_drives, m_messages, m_shell);
        enough.prepare();
        QCOMPARE(enough.continuePressed("C:\\VELLBOOK\\"), Outcome::Copying);
    }

    void existingDirectoryIsAsked() {
        QVERIFY(QDir(home()).mkpath("VELLBOOK"));
        auto s = session(Mode::FirstTime);
        s->prepare();
        // The third argument is the button the scripted user presses.
        m_messages.expect(kExists, "INFO", MsgResult::Cancel);
        // Stay, unlike Failed, leaves the session usable: the same object takes the second press
        // below.
        QCOMPARE(s->continuePressed("C:\\VELLBOOK"), Outcome::Stay);
        QCOMPARE(m_messages.shown()[0].style, MsgStyle::OkCancel | MsgStyle::IconInformation);
        QVERIFY(!s->copying());
        m_messages.expect(kExists, "INFO", MsgResult::Ok);
        QCOMPARE(s->continuePressed("C:\\VELLBOOK"), Outcome::Copying);
        // The missing final backslash was added.
        QCOMPARE(s->target(), QByteArray("C:\\VELLBOOK\\"));
    }

    void firstTimeToTheEnd() {
        put("VELLBOOK/DATA.dat", "my own book");
        auto s = session(Mode::FirstTime);
        s->prepare();
        m_messages.expect(kExists, "INFO", MsgResult::Ok);
        // Typed in lower case although the folder is VELLBOOK. The files go into the existing
        // folder, but the shell's commands below keep the spelling as typed.
        QCOMPARE(s->continuePressed("c:\\vellbook\\"), Outcome::Copying);
        QVERIFY(s->copying());
        // Already 4 before the first tick, so the bar shows a little as soon as the copy begins.
        QCOMPARE(s->progress(), 4);
        QCOMPARE(s->caption(), QByteArray("Address Book"));
        runCopy(*s);
        QCOMPARE(s->progress(), 100);
        // The existing folder was found whatever its letter case.
        QCOMPARE(readAll(home() + "/VELLBOOK/DATA.dat"), QByteArray("my own book"));
        QCOMPARE(readAll(home() + "/VELLBOOK/LIST1.cmb"),
                 QByteArray("the sample list of the disk"));
        QCOMPARE(readAll(home() + "/VELLBOOK/vellbook"),
                 QByteArray("#!/bin/sh\necho new program\n"));
        QCOMPARE(readAll(home() + "/VELLBOOK/HELP/index.html"),
                 QByteArray("<html>new help page</html>"));
        // Each section holds its own conversation, from connect to disconnect, and asks for the
        // group again even when the section before it has just created it.
        QCOMPARE(m_shell.log,
                 (QList<QByteArray>{"connect", "[CreateGroup(Vellumark Book)]",
                                    "[AddItem(c:\\vellbook\\vellbook,Address Book)]", "disconnect",
                                    "connect", "[CreateGroup(Vellumark Book)]",
                                    "[AddItem(c:\\vellbook\\HELP\\index.html,Book Help)]",
                                    "disconnect"}));
    }

    void singleSectionWithoutSubdirectory() {
        InstallScript one = script();
        one.sections.removeLast();
        InstallSession s(one, Mode::FirstTime, disk(), m_drives, m_messages, m_shell);
        s.prepare();
        QCOMPARE(s.continuePressed("C:\\NEWBOOK\\"), Outcome::Copying);
        runCopy(s);
        // The exact list also shows that no file keeps its compressed name. QDir::Files leaves
        // folders out of it.
        QCOMPARE(QDir(home() + "/NEWBOOK").entryList(QDir::Files),
                 (QStringList{"DATA.dat", "LIST1.cmb", "vellbook"}));
    }

    // Both sections are found by their program files and replaced where they are, with the old
    // programs kept as backups.
    void upgradeOverTheFoundInstallation() {
        put("Apps/OLDBOOK/vellbook", "old program");
        put("Apps/OLDBOOK/DATA.dat", "my own book");
        put("Apps/OLDBOOK/HELP/index.html", "old help");
        auto s = session(Mode::Upgrade);
        s->prepare();
        // prepare() only announces the search. The work waits for search(), so that a dialog can
        // show the caption first.
        QVERIFY(s->searching());
        QCOMPARE(s->caption(), QByteArray("PLEASE WAIT - Searching your hard drive"));
        s->search();
        QCOMPARE(m_messages.beeps(), 1);
        QCOMPARE(s->caption(), QByteArray("UPGRADE installation:  Address Book"));
        QCOMPARE(s->directory(), QByteArray("C:\\Apps\\OLDBOOK\\"));
        QCOMPARE(s->explanation(), kFoundText);
        // Accepting the text exactly as shown marks the section as installed over the found one.
        // NextSection means that another directory is still to be confirmed, so the copy has not
        // begun.
        QCOMPARE(s->continuePressed(s->directory()), Outcome::NextSection);
        QCOMPARE(s->section(), 1);
        QVERIFY(s->searching());
        s->search();
        QCOMPARE(s->caption(), QByteArray("UPGRADE installation:  Book Help"));
        QCOMPARE(s->directory(), QByteArray("C:\\Apps\\OLDBOOK\\HELP\\"));
        QCOMPARE(s->continuePressed(s->directory()), Outcome::Copying);
        runCopy(*s);
        // The old program is renamed before the new one takes its place. An extension is replaced,
        // index.html becoming index.ex$, and a name without one gets .ex$ added.
        QCOMPARE(readAll(home() + "/Apps/OLDBOOK/vellbook.ex$"), QByteArray("old program"));
        QCOMPARE(readAll(home() + "/Apps/OLDBOOK/vellbook"),
                 QByteArray("#!/bin/sh\necho new program\n"));
        QCOMPARE(readAll(home() + "/Apps/OLDBOOK/DATA.dat"), QByteArray("my own book"));
        QCOMPARE(readAll(home() + "/Apps/OLDBOOK/HELP/index.ex$"), QByteArray("old help"));
        QCOMPARE(readAll(home() + "/Apps/OLDBOOK/HELP/index.html"),
                 QByteArray("<html>new help page</html>"));
        // Their groups are there already.
        QVERIFY(m_shell.log.isEmpty());
        // The script's default directory is not made when the program was found elsewhere.
        QVERIFY(!QFileInfo::exists(home() + "/VELLBOOK"));
    }

    // With nothing found, the sections fall back to the default directory, and the help to its
    // subdirectory below it.
    void upgradeWithoutEarlierInstallation() {
        auto s = session(Mode::Upgrade);
        s->prepare();
        s->search();
        QCOMPARE(s->caption(), QByteArray("NEW installation:  Address Book"));
        QCOMPARE(s->directory(), QByteArray("C:\\VELLBOOK\\"));
        QCOMPARE(s->explanation(), kNotFoundText);
        QCOMPARE(s->continuePressed(s->directory()), Outcome::NextSection);
        s->search();
        QCOMPARE(s->directory(), QByteArray("C:\\VELLBOOK\\HELP\\"));
        // The user puts the help elsewhere.
        QCOMPARE(s->continuePressed("C:\\BOOKHELP"), Outcome::Copying);
        runCopy(*s);
        // One beep at the end of each search, found or not.
        QCOMPARE(m_messages.beeps(), 2);
        QVERIFY(QFileInfo::exists(home() + "/VELLBOOK/vellbook"));
        QVERIFY(QFileInfo::exists(home() + "/BOOKHELP/index.html"));
        QCOMPARE(m_shell.log, (QList<QByteArray>{
                                  "connect", "[CreateGroup(Vellumark Book)]",
                                  "[AddItem(C:\\VELLBOOK\\vellbook,Address Book)]", "disconnect",
                                  "connect", "[CreateGroup(Vellumark Book)]",
                                  "[AddItem(C:\\BOOKHELP\\index.html,Book Help)]", "disconnect"}));
    }

    void foundDirectoryTypedWithoutBackslashIsNew() {
        put("Apps/OLDBOOK/vellbook", "old program");
        auto s = session(Mode::Upgrade);
        s->prepare();
        s->search();
        QCOMPARE(s->directory(), QByteArray("C:\\Apps\\OLDBOOK\\"));
        // Not the text shown, so the first-time way: the folder exists.
        m_messages.expect(kExists, "INFO", MsgResult::Ok);
        QCOMPARE(s->continuePressed("C:\\Apps\\OLDBOOK"), Outcome::NextSection);
        // The flag is what decides later: while it is false no backup is made and the section gets
        // its group and item.
        QVERIFY(!s->script().sections[0].installsOverFound);
        s->search();
        QCOMPARE(s->continuePressed(s->directory()), Outcome::Copying);
        runCopy(*s);
        QVERIFY(!QFileInfo::exists(home() + "/Apps/OLDBOOK/vellbook.ex$"));
        QCOMPARE(m_shell.log.first(2),
                 (QList<QByteArray>{"connect", "[CreateGroup(Vellumark Book)]"}));
    }

    // The two sections are decided separately: the main one goes to a new place, while the help is
    // accepted where it was found and therefore gets no item.
    void upgradeElsewhereThanFound() {
        put("OLDBOOK/vellbook", "old program");
        put("OLDBOOK/HELP/index.html", "old help");
        auto s = session(Mode::Upgrade);
        s->prepare();
        s->search();
        QCOMPARE(s->directory(), QByteArray("C:\\OLDBOOK\\"));
        QCOMPARE(s->continuePressed("C:\\NEWBOOK\\"), Outcome::NextSection);
        s->search();
        QCOMPARE(s->continuePressed(s->directory()), Outcome::Copying);
        runCopy(*s);
        // The old program stays where it is; only the new place gets an item.
        QCOMPARE(readAll(home() + "/OLDBOOK/vellbook"), QByteArray("old program"));
        QVERIFY(QFileInfo::exists(home() + "/NEWBOOK/vellbook"));
        QCOMPARE(m_shell.log, (QList<QByteArray>{"connect", "[CreateGroup(Vellumark Book)]",
                                                 "[AddItem(C:\\NEWBOOK\\vellbook,Address Book)]",
                                                 "disconnect"}));
    }

    void ticksDuringTheLastStepDoNothing() {
        auto s = session(Mode::FirstTime);
        s->prepare();
        QCOMPARE(s->continuePressed("C:\\VELLBOOK\\"), Outcome::Copying);
        // A message box in the last step lets timer ticks through.
        int nested = 0;
        // Called from inside the tick that does the last step, so s->tick() re-enters the session
        // while that step is still running.
        m_shell.onExecute = [&] {
            ++nested;
            s->tick();
        };
        runCopy(*s);
        // Two sections with two commands each, CreateGroup and AddItem. Had a nested tick begun
        // the step again, there would be more commands and more than two connects.
        QCOMPARE(nested, 4);
        QCOMPARE(m_shell.log.count("connect"), 2);
    }

    void desktopNotRunningStillSucceeds() {
        QTemporaryDir xdg;
        // A plain file where the data folder should be keeps the real program manager from
        // creating anything below it.
        QVERIFY(writePlain(xdg.path() + "/data", "a file where a folder belongs"));
        DesktopProgramManager shell(m_drives, xdg.path() + "/data", xdg.path() + "/config");
        InstallSession s(script(), Mode::FirstTime, disk(), m_drives, m_messages, shell);
        s.prepare();
        QCOMPARE(s.continuePressed("C:\\VELLBOOK\\"), Outcome::Copying);
        // Scripted only now because the warning belongs to the last step of the copy. It comes
        // once for both sections, and the session is still done afterwards.
        m_messages.expect("Could not install the application into the Program Manager! Try to do "
                          "it manually (File/New in Program Manager).",
                          "WARNING");
        runCopy(s);
        QVERIFY(QFileInfo::exists(home() + "/VELLBOOK/HELP/index.html"));
    }

    void progressFill_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("percent");
        QTest::addColumn<int>("fill");
        QTest::newRow("empty") << 200 << 0 << 0;
        QTest::newRow("4 %") << 201 << 4 << 8;
        QTest::newRow("rounded up") << 250 << 33 << 83;
        QTest::newRow("rounded down") << 199 << 33 << 66;
        QTest::newRow("full") << 199 << 100 << 199;
        QTest::newRow("beyond full") << 199 << 150 << 199;
    }
    // The fill is the rounded share of the width: 201 at 4 % is 8.04 and gives 8, 250 at 33 % is
    // 82.5 and gives 83. A percentage above 100 is held at the full width.
    void progressFill() {
        QFETCH(int, width);
        QFETCH(int, percent);
        QFETCH(int, fill);
        QCOMPARE(InstallSession::progressFill(width, percent), fill);
    }
};

// No widgets are used, so a QCoreApplication is enough and the test runs without a display.
QTEST_GUILESS_MAIN(TestInstallSession)
#include "tst_installsession.moc"
