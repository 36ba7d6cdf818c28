// Start and end of the installer: one copy at a time, the script beside the
// installer, the closing messages.

#include "install/InstallerFlow.h"
#include "install/InstanceLock.h"
#include "tests/install/SzddFixture.h"
#include "tests/support/ScriptedMessages.h"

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
        auto first = std::make_unique<InstanceLock>("install.lock", dir.path());
        QVERIFY(first->acquire());
        InstanceLock second("install.lock", dir.path());
        QVERIFY(!second.acquire());
        first.reset();
        QVERIFY(second.acquire());
    }

    void leftOverLockOfAGoneProcess() {
        QTemporaryDir dir;
        // What a crashed copy leaves: a lock naming a process that is gone.
        QVERIFY(writePlain(dir.path() + "/install.lock",
                           "999999999\ninstall\n" + QSysInfo::machineHostName().toUtf8() + "\n"));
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
        QTest::newRow("malformed")
            << QByteArray("V1.6S\r\nC:\\VELLBOOK\\\r\nG\r\nT\r\n\r\np\r\n0\r\n<<\r\n");
    }
    void unusableScript() {
        QFETCH(QByteArray, content);
        QTemporaryDir dir;
        if (content != "-")
            QVERIFY(writePlain(dir.path() + "/FILES.DAT", content));
        ScriptedMessages messages;
        messages.expect("Corrupted or missing file!", "ERROR");
        QVERIFY(!InstallerFlow(messages).readScript(dir.path()));
        QCOMPARE(messages.shown()[0].style, MsgStyle::Ok | MsgStyle::IconStop);
        QCOMPARE(messages.beeps(), 1);
    }

    void scriptBesideTheInstaller() {
        QTemporaryDir dir;
        QVERIFY(writePlain(dir.path() + "/FILES.DAT",
                           "V1.6S\r\nC:\\VELLBOOK\\\r\nG\r\nT\r\n\r\np\r\n10\r\nf_\r\n<<\r\n"));
        ScriptedMessages messages;
        const auto script = InstallerFlow(messages).readScript(dir.path());
        QVERIFY(script);
        QCOMPARE(script->sections[0].files, QList<QByteArray>{"f_"});
        QVERIFY(messages.shown().isEmpty());
    }

    void closingMessages() {
        InstallScript script;
        ScriptSection a, b;
        a.groupName = "Vellumark Book";
        b.groupName = "Other Group";
        script.sections = {a, b};
        ScriptedMessages messages;
        messages.expect("The application installed on your hard disk! Open Program Manager and "
                        "double-click on the program icon in the Vellumark Book Group.",
                        "INFORMATION");
        messages.expect("Installation failed! Aborting the Installation program.", "INFO");
        InstallerFlow flow(messages);
        flow.finish(true, script);
        flow.finish(false, script);
        QCOMPARE(messages.shown()[0].style, MsgStyle::Ok | MsgStyle::IconExclamation);
        QCOMPARE(messages.shown()[1].style, MsgStyle::Ok | MsgStyle::IconStop);
        QCOMPARE(messages.beeps(), 2);
    }
};

QTEST_GUILESS_MAIN(TestInstallerFlow)
#include "tst_installerflow.moc"
