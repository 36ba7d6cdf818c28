// Start and end of the installer: one copy at a time, the script beside the
// installer, the closing messages.

#include "install/InstallerFlow.h"
#include "install/InstanceLock.h"
#include "tests/install/SzddFixture.h"
#include "tests/support/ScriptedMessages.h"

#include <QDir>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace vb;
using namespace vb::test;

class TestInstallerFlow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void oneCopyAtATime() {
        QTemporaryDir dir;
        // Held by pointer so that the lock can be destroyed in the middle of the slot, which is
        // what releases it.
        auto first = std::make_unique<InstanceLock>("install.lock", dir.path());
        QVERIFY(first->acquire());
        InstanceLock second("install.lock", dir.path());
        QVERIFY(!second.acquire());
        first.reset();
        // The same object that was refused before may try again; a failed acquire does not spoil
        // it.
        QVERIFY(second.acquire());
    }

    void leftOverLockOfAGoneProcess() {
        QTemporaryDir dir;
        // What a crashed copy leaves: a lock naming a process that is gone.
        QVERIFY(writePlain(dir.path() + "/install.lock",
                           "999999999\ninstall\n" + QSysInfo::machineHostName().toUtf8() + "\n"));
        // The process number is higher than Linux hands out, and the host name is this machine's,
        // so the owner can be looked up here and found gone. The lock is then taken over without
        // anyone deleting the file.
        InstanceLock lock("install.lock", dir.path());
        QVERIFY(lock.acquire());
    }

    void secondCopyIsTurnedAway() {
        ScriptedMessages messages;
        messages.expect("Install Program is already running.", "INFO");
        InstallerFlow(messages).refuseSecondCopy();
        QCOMPARE(messages.shown()[0].style, MsgStyle::Ok | MsgStyle::IconInformation);
    }

    void unusableScript_data() {
        QTest::addColumn<QByteArray>("content"); // "-" for no file at all
        QTest::newRow("missing") << QByteArray("-");
        // Complete in form, but its seventh line gives a size of 0, which the script parser
        // rejects.
        QTest::newRow("malformed")
            << QByteArray("V1.6S\r\nC:\\VELLBOOK\\\r\nG\r\nT\r\n\r\np\r\n0\r\n<<\r\n");
    }
    void unusableScript() {
        QFETCH(QByteArray, content);
        QTemporaryDir dir;
        // The missing row leaves the folder empty. Both rows expect the same message, so the user
        // is not told which of the two happened.
        if (content != "-")
            QVERIFY(writePlain(dir.path() + "/FILES.DAT", content));
        ScriptedMessages messages;
        messages.expect("Corrupted or missing file!", "ERROR");
        QVERIFY(!InstallerFlow(messages).readScript(dir.path()));
        QCOMPARE(messages.shown()[0].style, MsgStyle::Ok | MsgStyle::IconStop);
        QCOMPARE(messages.beeps(), 1);
    }

    // A script that is no regular file inside the folder is not read, and
    // nothing waits for it.
    void scriptThatIsNoFile_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("FIFO") << "fifo";
        QTest::newRow("device") << "device";
        QTest::newRow("directory") << "directory";
        QTest::newRow("socket") << "socket";
        QTest::newRow("link out of the folder") << "outward";
    }
    // Opening a FIFO for reading blocks until a writer appears, so a reader that does not check
    // the kind of file first would hang here instead of failing.
    void scriptThatIsNoFile() {
        QFETCH(QString, kind);
        QTemporaryDir outside;
        QTemporaryDir dir;
        const QString script = dir.path() + "/FILES.DAT";
        // The same text is accepted in scriptBesideTheInstaller. When the link out of the folder
        // is refused, the reason is therefore where it leads and not what it contains.
        const QByteArray good = "V1.6S\r\nC:\\VELLBOOK\\\r\nG\r\nT\r\n\r\np\r\n10\r\nf_\r\n<<\r\n";
        QVERIFY(writePlain(outside.path() + "/FILES.DAT", good));
        QVERIFY(makeNonFile(kind, script, outside.path() + "/FILES.DAT"));
        ScriptedMessages messages;
        messages.expect("Corrupted or missing file!", "ERROR");
        QVERIFY(!InstallerFlow(messages).readScript(dir.path()));
    }

    void linkInsideTheFolderIsFollowed() {
        QTemporaryDir dir;
        QVERIFY(QDir().mkdir(dir.path() + "/disk1"));
        QVERIFY(writePlain(dir.path() + "/disk1/script.txt",
                           "V1.6\r\nC:\\VELLBOOK\\\r\nG\r\nT\r\n\r\np\r\n10\r\nf_\r\n<<\r\n"));
        // The relative target is resolved from the folder that holds the link, so it stays inside
        // dir. The name of the file behind the link plays no part.
        QVERIFY(QFile::link("disk1/script.txt", dir.path() + "/FILES.DAT"));
        ScriptedMessages messages;
        QVERIFY(InstallerFlow(messages).readScript(dir.path()));
    }

    void scriptBesideTheInstaller() {
        QTemporaryDir dir;
        QVERIFY(writePlain(dir.path() + "/FILES.DAT",
                           "V1.6S\r\nC:\\VELLBOOK\\\r\nG\r\nT\r\n\r\np\r\n10\r\nf_\r\n<<\r\n"));
        ScriptedMessages messages;
        const auto script = InstallerFlow(messages).readScript(dir.path());
        QVERIFY(script);
        QCOMPARE(script->sections[0].files, QList<QByteArray>{"f_"});
        // Success is silent: readScript reports only failures.
        QVERIFY(messages.shown().isEmpty());
    }

    void closingMessages() {
        InstallScript script;
        ScriptSection a, b;
        a.groupName = "Vellumark Book";
        b.groupName = "Other Group";
        // The list takes copies, so the group names have to be set before this. With two sections,
        // the closing message names the group of the first one.
        script.sections = {a, b};
        ScriptedMessages messages;
        messages.expect("The application installed on your hard disk! Open Program Manager and "
                        "double-click on the program icon in the Vellumark Book Group.",
                        "INFORMATION");
        messages.expect("Installation failed! Aborting the Installation program.", "INFO");
        // A copy that could not bring every file over is no success.
        messages.expect("The installation is incomplete: 2 files could not be copied to your "
                        "hard disk. Make room on the disk or check the installation disk, then "
                        "run the Installer again.",
                        "ERROR");
        messages.expect("The installation is incomplete: 1 file could not be copied to your hard "
                        "disk. Make room on the disk or check the installation disk, then run the "
                        "Installer again.",
                        "ERROR");
        InstallerFlow flow(messages);
        flow.finish(true, script);
        flow.finish(false, script);
        // The count of missing files outweighs the success flag: true with 2 missing gives the
        // incomplete message, not the success one. The next call, with 1, checks the singular
        // wording.
        flow.finish(true, script, 2);
        flow.finish(true, script, 1);
        QCOMPARE(messages.shown()[0].style, MsgStyle::Ok | MsgStyle::IconExclamation);
        // Caption and icon are chosen separately: this message is titled INFO but carries the stop
        // icon.
        QCOMPARE(messages.shown()[1].style, MsgStyle::Ok | MsgStyle::IconStop);
        QCOMPARE(messages.shown()[2].style, MsgStyle::Ok | MsgStyle::IconStop);
        // One beep for each of the four calls, success included.
        QCOMPARE(messages.beeps(), 4);
    }
};

QTEST_GUILESS_MAIN(TestInstallerFlow)
#include "tst_installerflow.moc"
