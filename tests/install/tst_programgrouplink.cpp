// The conversation with the desktop's program manager after the copy.

#include "install/ProgramGroupLink.h"
#include "tests/install/RecordingShell.h"
#include "tests/support/ScriptedMessages.h"

#include <QTest>

using namespace vb;
using namespace vb::test;

namespace {

const QByteArray kWarning = "Could not install the application into the Program Manager! Try to "
                            "do it manually (File/New in Program Manager).";
const QByteArray kCannotUpdate = "Cannot update your Program Manager!";

// Builds a section from the parts that matter to the group link. The subdirectory needs its final
// backslash, since the program's name follows it directly in the item's path.
ScriptSection section(const QByteArray& group, const QByteArray& title, const QByteArray& subdir,
                      const QByteArray& program) {
    ScriptSection s;
    s.groupName = group;
    s.itemTitle = title;
    s.subdirectory = subdir;
    s.programFile = program;
    s.size = 1;
    return s;
}

// Both sections share a group by default. The upgrade test names another one for the second, so
// that the log shows which section a command came from.
InstallScript twoSections(const QByteArray& secondGroup = "Book") {
    InstallScript s;
    s.kind = "V1.6S";
    s.defaultDirectory = "C:\\VELLBOOK\\";
    s.sections = {section("Book", "Address Book", "", "vellbook"),
                  section(secondGroup, "Book Help", "HELP\\", "index.html")};
    return s;
}

} // namespace

// Runs createGroups() against a recording shell and compares the commands in order. On a
// first-time installation an item's path is the target, the section's subdirectory and the program
// file joined; on an upgrade the subdirectory holds the whole directory. Each test makes its own
// shell and messages, so nothing is shared between them.
class TestProgramGroupLink : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void oneSection() {
        RecordingShell shell;
        ScriptedMessages messages;
        InstallScript script = twoSections();
        script.sections.removeLast();
        // The target differs from the script's default directory on purpose: the item must use the
        // directory that was really installed to.
        QVERIFY(ProgramGroupLink(shell, messages).createGroups(script, false, "D:\\APPS\\BOOK\\"));
        QCOMPARE(shell.log, (QList<QByteArray>{"connect", "[CreateGroup(Book)]",
                                               "[AddItem(D:\\APPS\\BOOK\\vellbook,Address Book)]",
                                               "disconnect"}));
        QVERIFY(messages.shown().isEmpty());
    }

    // The conversation is closed and opened again between sections, and the group is requested
    // twice even though its name is the same.
    void twoSectionsOfOneGroup() {
        RecordingShell shell;
        ScriptedMessages messages;
        QVERIFY(
            ProgramGroupLink(shell, messages).createGroups(twoSections(), false, "C:\\VELLBOOK\\"));
        QCOMPARE(shell.log,
                 (QList<QByteArray>{"connect", "[CreateGroup(Book)]",
                                    "[AddItem(C:\\VELLBOOK\\vellbook,Address Book)]", "disconnect",
                                    "connect", "[CreateGroup(Book)]",
                                    "[AddItem(C:\\VELLBOOK\\HELP\\index.html,Book Help)]",
                                    "disconnect"}));
    }

    void upgrade_data() {
        QTest::addColumn<bool>("firstOver");
        QTest::addColumn<bool>("secondOver");
        QTest::addColumn<QList<QByteArray>>("log");
        // With nothing to add, the shell is not even connected to.
        QTest::newRow("over every section") << true << true << QList<QByteArray>{};
        // Only the section that is new at its place gets a group and an item, so the log begins
        // with Other.
        QTest::newRow("second one new")
            << true << false
            << QList<QByteArray>{"connect", "[CreateGroup(Other)]",
                                 "[AddItem(E:\\HLP\\index.html,Book Help)]", "disconnect"};
        QTest::newRow("none over")
            << false << false << QList<QByteArray>{"connect",
                                                   "[CreateGroup(Book)]",
                                                   "[AddItem(D:\\OLD\\vellbook,Address Book)]",
                                                   "disconnect",
                                                   "connect",
                                                   "[CreateGroup(Other)]",
                                                   "[AddItem(E:\\HLP\\index.html,Book Help)]",
                                                   "disconnect"};
    }
    // The flags alone choose the sections. The result is true for every row, also when there was
    // nothing to do.
    void upgrade() {
        QFETCH(bool, firstOver);
        QFETCH(bool, secondOver);
        QFETCH(QList<QByteArray>, log);
        InstallScript script = twoSections("Other");
        // On an upgrade each section's directory is the one the user confirmed.
        script.sections[0].subdirectory = "D:\\OLD\\";
        script.sections[0].installsOverFound = firstOver;
        script.sections[1].subdirectory = "E:\\HLP\\";
        script.sections[1].installsOverFound = secondOver;
        RecordingShell shell;
        ScriptedMessages messages;
        QVERIFY(ProgramGroupLink(shell, messages).createGroups(script, true, {}));
        QCOMPARE(shell.log, log);
    }

    void notRunningWarnsOnce() {
        RecordingShell shell;
        // Makes the shell refuse the connection, as when no program manager is running.
        shell.running = false;
        ScriptedMessages messages;
        messages.expect(kWarning, "WARNING");
        // A failed connection ends the whole run with false, unlike a refused command, which is
        // reported and passed over.
        QVERIFY(!ProgramGroupLink(shell, messages)
                     .createGroups(twoSections(), false, "C:\\VELLBOOK\\"));
        // No command, and no further section tried.
        QCOMPARE(shell.log, (QList<QByteArray>{"connect", "disconnect"}));
        QCOMPARE(messages.shown().size(), 1);
        QCOMPARE(messages.shown()[0].style, MsgStyle::Ok | MsgStyle::IconInformation);
        QCOMPARE(messages.beeps(), 1);
    }

    // A refusal stops neither the section nor the run: each command is still sent, each refusal
    // gets its own message, and the result stays true.
    void refusedCommandsAreReported() {
        RecordingShell shell;
        shell.acceptCommands = false;
        ScriptedMessages messages;
        // Two sections with CreateGroup and AddItem each make four refusals.
        for (int i = 0; i < 4; ++i)
            messages.expect(kCannotUpdate, "ERROR");
        QVERIFY(
            ProgramGroupLink(shell, messages).createGroups(twoSections(), false, "C:\\VELLBOOK\\"));
        // Four entries for each section, connect, two commands and disconnect. The shell logs a
        // command even when it refuses it.
        QCOMPARE(shell.log.size(), 8);
        // Checked here because this class has no cleanup() to do it.
        QCOMPARE(messages.pending(), 0);
        QCOMPARE(messages.shown()[0].style, MsgStyle::Ok | MsgStyle::IconInformation);
    }
};

// The messages are scripted and no window is opened, so no GUI application is needed.
QTEST_GUILESS_MAIN(TestProgramGroupLink)
#include "tst_programgrouplink.moc"
