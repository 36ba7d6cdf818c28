// The serial port and the modem clock for real: a modem emulator on a
// pseudo-terminal takes the bytes at 1200 baud 8N1, answers, survives the
// port closing and opening again, and going away; the pauses take their
// time, Cancel and quitting end them early.

#include "dial/CallDialogModel.h"
#include "dial/EventLoopClock.h"
#include "dial/ModemLink.h"
#include "dial/QtDialTimer.h"
#include "dial/widgets/QtSerialLine.h"
#include "settings/ProgramOptions.h"
#include "tests/support/ModemEmulator.h"
#include "tests/support/ScriptedMessages.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <sys/resource.h>

using namespace vb;
using namespace vb::test;

// Each test builds its own emulator and line, so no port state passes from one to the next. Qt
// Test runs the slots in the order they are declared, which keeps the one that quits the
// application at the end.
class TestSerialLine : public QObject {
    Q_OBJECT

    // The modem on COM2 of a drive map of its own, and a link to it.
    struct Rig {
        // Members are built from top to bottom and destroyed in reverse: dosdevices needs dir,
        // drives needs both, and link is given line, clock, drives and options. Moving link up
        // would hand it objects that do not exist yet.
        ModemEmulator modem;
        QTemporaryDir dir;
        QString dosdevices = dir.filePath(QStringLiteral("dosdevices"));
        DriveMap drives{dir.path(), dosdevices};
        ProgramOptions options;
        QtSerialLine line;
        EventLoopClock clock;
        ModemLink link{line, clock, drives, options};
        // The folder has to exist before the emulator can be linked into it, and && keeps that
        // order. Call it before link.open().
        bool ready() { return QDir().mkpath(dosdevices) && modem.linkAs(dosdevices, 2); }
    };

    // Waits on the event loop, so the line's handlers and timers run between two looks at the
    // condition. The condition is asked once more at the end, so success during the last wait
    // still counts; it must therefore stay true when called again.
    bool waitFor(const std::function<bool()>& done, int ms = 3000) {
        QElapsedTimer t;
        t.start();
        while (!done() && t.elapsed() < ms)
            QTest::qWait(10);
        return done();
    }

private Q_SLOTS:
    void portSettingsBytesAndAnswers() {
        ModemEmulator modem;
        QVERIFY(modem.isOpen());
        QtSerialLine line;
        int arrivals = 0;
        line.setArrivalHandler([&] { ++arrivals; });
        QVERIFY(line.open(modem.device()));
        const termios t = modem.settings();
        QCOMPARE(cfgetospeed(&t), speed_t(B1200));
        QCOMPARE(cfgetispeed(&t), speed_t(B1200));
        // CSIZE covers several bits, so the masked value is compared as a whole. PARENB and CSTOPB
        // both clear mean no parity and one stop bit.
        QCOMPARE(t.c_cflag & CSIZE, tcflag_t(CS8));
        QCOMPARE(t.c_cflag & (PARENB | CSTOPB), tcflag_t(0));

        for (const char c : QByteArray("ATZ\r"))
            QVERIFY(line.writeByte(c));
        QVERIFY(modem.waitForLines(1, 2000));
        QCOMPARE(modem.received(), QByteArray("ATZ\r"));
        QVERIFY(waitFor([&] { return arrivals > 0; }));
        QByteArray answer;
        // The answer may come in pieces, so each look appends what has arrived; once OK is in the
        // text, asking again cannot lose it.
        QVERIFY(waitFor([&] {
            answer += line.read(1024);
            return answer.contains("OK");
        }));
        // The first ATZ and carriage return are the emulator's echo of the command, the rest is
        // its result.
        QCOMPARE(answer, QByteArray("ATZ\r\r\nOK\r\n"));

        // No DTR line on a pseudo-terminal: that counts as done.
        QVERIFY(line.setDtr(false));
        QVERIFY(line.setDtr(true));

        line.close();
        QVERIFY(!line.isOpen());
        QVERIFY(line.open(modem.device()));
        QVERIFY(line.writeByte('A'));
        // The emulator keeps what it received across the reopening, so the new A follows the old
        // ATZ.
        QVERIFY(waitFor([&] { return modem.received() == "ATZ\rA"; }));
        line.close();
    }

    void discardDropsWhatArrived() {
        ModemEmulator modem;
        QtSerialLine line;
        QVERIFY(line.open(modem.device()));
        for (const char c : QByteArray("AT\r"))
            QVERIFY(line.writeByte(c));
        QVERIFY(modem.waitForLines(1, 2000));
        // Gives the answer time to arrive, or there would be nothing to discard. The shorter wait
        // afterwards lets any leftover show itself.
        QTest::qWait(100);
        line.discardInput();
        QTest::qWait(50);
        QCOMPARE(line.read(1024), QByteArray());
    }

    // The other end of the line closes after a command, as when a modem is
    // pulled out: the line closes itself once and tells, and nothing wakes
    // the program any more.
    void aModemThatGoesAway() {
        ModemEmulator modem;
        modem.push(ModemEmulator::gone());
        QtSerialLine line;
        int losses = 0;
        line.setLossHandler([&] { ++losses; });
        QVERIFY(line.open(modem.device()));
        for (const char c : QByteArray("ATDT5\r"))
            QVERIFY(line.writeByte(c));
        QVERIFY(waitFor([&] { return losses > 0; }, 1000));
        QVERIFY(!line.isOpen());
        // User and system time of the whole process, in microseconds.
        const auto cpu = [] {
            rusage u{};
            getrusage(RUSAGE_SELF, &u);
            return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1000000LL + u.ru_utime.tv_usec +
                   u.ru_stime.tv_usec;
        };
        const qint64 before = cpu();
        QTest::qWait(500);
        // 50 ms of processor time is allowed in a wait of 500 ms. A notifier still watching the
        // dead descriptor would fire without pause and use far more.
        QVERIFY2(cpu() - before < 50000, QByteArray::number(cpu() - before));
        // Checked after the wait, so a second report of the same loss would be counted too.
        QCOMPARE(losses, 1);
        QCOMPARE(line.read(16), QByteArray());
        QVERIFY(!line.writeByte('A'));
    }

    void missingDeviceDoesNotOpen() {
        QtSerialLine line;
        QVERIFY(!line.open(QStringLiteral("/dev/nonexistent-tty")));
        QVERIFY(!line.isOpen());
    }

    void linkTimingOnTheRealPort() {
        Rig r;
        QVERIFY(r.ready());
        ModemEmulator& modem = r.modem;
        ModemLink& link = r.link;
        // Two segments, split at the bar, with ^M sent as a carriage return: the emulator receives
        // AT&F and ATE1, each ended by one.
        r.options.setConfigString("AT&F^M|ATE1^M");
        QVERIFY(link.open());

        // The OK after the first segment ends the wait at the first read.
        QElapsedTimer t;
        t.start();
        QVERIFY(link.configure());
        // The upper limit lies below the 1200 ms that the test with the talking modem demands at
        // least, so the two outcomes cannot be confused.
        QVERIFY2(t.elapsed() >= 200 && t.elapsed() < 1100, QByteArray::number(t.elapsed()));
        QVERIFY(modem.waitForLines(2, 2000));
        QCOMPARE(modem.received(), QByteArray("AT&F\rATE1\r"));

        // Taken from the emulator's clock, which also stamps the received bytes, so the two can be
        // subtracted. A first plus between 2000 and 3000 ms later passes.
        const qint64 from = modem.now();
        link.hangUp();
        QVERIFY(modem.waitForLines(3, 5000));
        const QList<ModemEmulator::Timed> bytes = modem.receivedBytes();
        const auto plus = std::find_if(bytes.begin(), bytes.end(),
                                       [](const ModemEmulator::Timed& b) { return b.text == "+"; });
        QVERIFY(plus != bytes.end());
        // A second, then three half seconds.
        QVERIFY2(qAbs(plus->ms - from - 2500) <= 500, QByteArray::number(plus->ms - from));
        // No carriage return follows the three plus signs, so they and ATH0 count as one line.
        QCOMPARE(modem.lines().back().text, QByteArray("+++ATH0"));
        link.close();
    }

    void aTalkingModemEndsTheConfigurationWait() {
        Rig r;
        QVERIFY(r.ready());
        r.modem.push({true, "RING\r\n", {}, 0, 50}); // forever, until the next command
        r.options.setConfigString("AT&F^M|ATE1^M");
        ModemLink& link = r.link;
        QVERIFY(link.open());
        QElapsedTimer t;
        t.start();
        QVERIFY(link.configure());
        QVERIFY2(t.elapsed() >= 1200 && t.elapsed() < 2000, QByteArray::number(t.elapsed()));
    }

    // Each answer is cut inside a word, as BU and SY, so neither half is enough and the status
    // changes only if the halves are joined. The ERROR row expects the status that dialling itself
    // had set.
    void splitAnswersOnTheRealPort_data() {
        QTest::addColumn<QByteArray>("first");
        QTest::addColumn<QByteArray>("second");
        QTest::addColumn<QByteArray>("status");
        QTest::newRow("busy") << QByteArray("\r\nBU") << QByteArray("SY\r\n")
                              << QByteArray("Line is busy.");
        QTest::newRow("no dial tone")
            << QByteArray("\r\nNO DI") << QByteArray("ALTONE\r\n") << QByteArray("No Dial Tone");
        QTest::newRow("error is no failure word")
            << QByteArray("\r\nERR") << QByteArray("OR\r\n") << QByteArray("Dialing: 555");
    }
    void splitAnswersOnTheRealPort() {
        QFETCH(QByteArray, first);
        QFETCH(QByteArray, second);
        QFETCH(QByteArray, status);
        Rig r;
        QVERIFY(r.ready());
        r.modem.push({false, first, second, 150, 0});
        // With both strings empty and hanging up left to DTR, the dial command is all the emulator
        // may receive, which the exact comparison below relies on.
        r.options.setConfigString({});
        r.options.setInitString({});
        r.options.setHangUpString("DTR");
        QtDialTimer timer;
        ScriptedMessages messages;
        CallDialogModel call(r.link, timer, messages, r.options, r.dir.filePath("prefix.lst"),
                             "555", 2);
        call.dial();
        // Seen before the wait, so a different status later must come from the answer.
        QCOMPARE(call.status(), QByteArray("Dialing: 555"));
        QTest::qWait(500);
        QCOMPARE(call.status(), status);
        QCOMPARE(r.modem.received(), QByteArray("ATDT555\r"));
        call.cancel();
        QVERIFY(!r.link.isOpen());
    }

    void cancelAndQuitEndAPause() {
        EventLoopClock clock;
        QElapsedTimer t;
        t.start();
        QVERIFY(clock.pauseProcessing(100));
        QVERIFY(t.elapsed() >= 100);

        t.restart();
        // The timer can fire only if the pause keeps the event loop running. An interrupted pause
        // returns false, a completed one true.
        QTimer::singleShot(50, [&] { clock.interrupt(); });
        QVERIFY(!clock.pauseProcessing(5000));
        QVERIFY(t.elapsed() < 1000);

        // Last: once the program quits, no pause waits any more.
        t.restart();
        QTimer::singleShot(50, [] { QCoreApplication::exit(0); });
        QVERIFY(!clock.pauseProcessing(5000));
        // This pause begins after the quit and must return at once; both share the limit of 1000
        // ms.
        QVERIFY(!clock.pauseProcessing(5000));
        QVERIFY(t.elapsed() < 1000);
    }
};

// A core application is enough for the timers and the port, so no display is needed.
QTEST_GUILESS_MAIN(TestSerialLine)
#include "tst_ui_serialline.moc"
