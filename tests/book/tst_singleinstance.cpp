// The second copy of the program is refused; a lock left by a copy that died
// does not block the next start.

#include "book/SingleInstance.h"
#include "tests/support/ScriptedMessages.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace vb;

class TestSingleInstance : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void secondCopyIsRefused() {
        QTemporaryDir dir;
        SingleInstance first(dir.path());
        QVERIFY(first.acquire());
        vb::test::ScriptedMessages messages;
        messages.expect("Program is already running.", "INFO");
        SingleInstance second(dir.path());
        QVERIFY(!second.acquireOrReport(messages));
        QCOMPARE(messages.pending(), 0);
        QCOMPARE(messages.shown().front().style, MsgStyle::IconInformation | MsgStyle::Ok);
        QCOMPARE(messages.shown().front().owner, MsgOwner::None);
        // The first copy keeps its lock.
        QVERIFY(first.isFirstCopy());
        QVERIFY(QFile::exists(first.lockPath()));
    }

    void lockIsFreedAtTheEnd() {
        QTemporaryDir dir;
        {
            SingleInstance first(dir.path());
            QVERIFY(first.acquire());
        }
        SingleInstance next(dir.path());
        QVERIFY(next.acquire());
    }

    void lockOfACrashedCopyIsTakenOver() {
        QTemporaryDir dir;
        // A process that has ended left its lock behind, as after a crash.
        QProcess gone;
        gone.start(QStringLiteral("true"), {});
        QVERIFY(gone.waitForStarted());
        const qint64 deadPid = gone.processId();
        QVERIFY(gone.waitForFinished());
        SingleInstance probe(dir.path());
        QFile lock(probe.lockPath());
        QVERIFY(lock.open(QIODevice::WriteOnly));
        lock.write(QByteArray::number(deadPid) + "\nvellbook\n" +
                   QSysInfo::machineHostName().toUtf8() + "\n");
        lock.close();
        vb::test::ScriptedMessages messages;
        SingleInstance next(dir.path());
        QVERIFY(next.acquireOrReport(messages));
        QVERIFY(messages.shown().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
