// The modem link on a fake line and clock: command-string escapes and
// pauses, the number filter, configuration segments with their answer wait,
// the configuration sent once, hang-up by DTR or by string, and the port.

#include "DialFakes.h"
#include "dial/ModemLink.h"
#include "settings/ProgramOptions.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace vb;
using namespace vb::test;

// Tests ModemLink without a dialog on top: each slot builds a fresh Rig, opens the port where it
// needs one, issues a command, then reads the bytes from the fake line and the waits from the fake
// clock. No real time passes, so the waits can be checked to the millisecond. A modem's answers
// are queued from clock.onPause, because the link looks for them after each pause while it
// configures the modem. Several slots rely on the default strings in ProgramOptions, so a change
// of those defaults shows up here.
class TestModemLink : public QObject {
    Q_OBJECT

    struct Rig {
        // The folder is declared first because the drive map takes its path; the link comes last
        // because it is built from the members above it.
        QTemporaryDir dir;
        DriveMap drives{dir.path(), dir.path() + QStringLiteral("/dosdevices")};
        ProgramOptions options;
        FakeClock clock;
        FakeLine line{clock};
        ModemLink link{line, clock, drives, options};
        bool openPort() { return link.open(); }
    };

private Q_SLOTS:
    void escapes_data() {
        QTest::addColumn<QByteArray>("command");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("pauses");
        // A caret and a character from @ up stand for the control code 64 lower: M is 77 and gives
        // 13, the return.
        QTest::newRow("caret M") << QByteArray("ATZ^M") << QByteArray("ATZ\r") << 0;
        QTest::newRow("lower-case m") << QByteArray("AT^m") << QByteArray("AT\r") << 0;
        QTest::newRow("line feed") << QByteArray("^J") << QByteArray("\n") << 0;
        QTest::newRow("escape") << QByteArray("^[") << QByteArray("\x1b") << 0;
        // Built from a count and a character, as a literal holding just a zero byte would give an
        // empty array.
        QTest::newRow("zero byte") << QByteArray("^@") << QByteArray(1, '\0') << 0;
        // A digit has no control code, so both characters are sent as they are.
        QTest::newRow("caret digit") << QByteArray("^1") << QByteArray("^1") << 0;
        // The second caret is the character of the pair: 94 less 64 is 1E. The M after it is then
        // plain text.
        QTest::newRow("caret caret M") << QByteArray("^^M") << QByteArray("\x1eM") << 0;
        QTest::newRow("trailing caret") << QByteArray("AT^") << QByteArray("AT^") << 0;
        // Each tilde is one half-second pause and sends no byte.
        QTest::newRow("tildes pause") << QByteArray("~A~~") << QByteArray("A") << 3;
        QTest::newRow("empty") << QByteArray() << QByteArray() << 0;
    }
    void escapes() {
        QFETCH(QByteArray, command);
        QFETCH(QByteArray, bytes);
        QFETCH(int, pauses);
        Rig r;
        QVERIFY(r.openPort());
        QVERIFY(r.link.send(command));
        QCOMPARE(r.line.written(), bytes);
        QCOMPARE(r.clock.pauses().size(), pauses);
        for (const FakeClock::Pause& p : r.clock.pauses()) {
            QCOMPARE(p.ms, 500);
            QVERIFY(p.processing);
        }
    }

    void failedWriteStopsTheCommand() {
        Rig r;
        QVERIFY(r.openPort());
        // A and T pass and Z is refused, so the return is never tried. The port stays open;
        // closing it is left to the caller.
        r.line.failFrom(2);
        QVERIFY(!r.link.send("ATZ^M"));
        QCOMPARE(r.line.written(), QByteArray("AT"));
        QVERIFY(r.link.isOpen());
    }

    void hangUpStringTiming() {
        Rig r;
        QVERIFY(r.openPort());
        // Starts the clock away from zero, so the times below also show that the waits count from
        // the hang-up.
        r.clock.advance(10000);
        r.link.hangUp();
        // A second blocked, three half-second pauses, then the escape and ATH0.
        QCOMPARE(r.line.written(), QByteArray("+++ATH0\r"));
        QCOMPARE(r.line.writes().front().at, 10000 + 1000 + 1500);
        // The last byte carries the same time as the first, so nothing pauses between the escape
        // and ATH0.
        QCOMPARE(r.line.writes().back().at, 12500);
        QCOMPARE(r.clock.pauses().front().processing, false);
        QVERIFY(r.line.dtr().isEmpty());
    }

    void hangUpByDtr_data() {
        QTest::addColumn<QByteArray>("how");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("DTR") << QByteArray("DTR");
        QTest::newRow("lower case") << QByteArray("dtr");
    }
    // An empty hang-up string or the word DTR in either case drops the DTR line in place of
    // sending text. It goes off after one second and on again 400 ms later, and none of the pauses
    // lets events through.
    void hangUpByDtr() {
        QFETCH(QByteArray, how);
        Rig r;
        r.options.setHangUpString(how);
        QVERIFY(r.openPort());
        r.link.hangUp();
        QVERIFY(r.line.written().isEmpty());
        QCOMPARE(r.line.dtr().size(), 2);
        QCOMPARE(r.line.dtr()[0].on, false);
        QCOMPARE(r.line.dtr()[0].at, 1000);
        QCOMPARE(r.line.dtr()[1].on, true);
        QCOMPARE(r.line.dtr()[1].at, 1400);
        for (const FakeClock::Pause& p : r.clock.pauses())
            QVERIFY(!p.processing);
    }

    // Even the opening second is skipped, so a hang-up can be called without asking first whether
    // the port is open.
    void hangUpOnAClosedPortDoesNothing() {
        Rig r;
        r.link.hangUp();
        QVERIFY(r.clock.pauses().isEmpty());
        QVERIFY(r.line.written().isEmpty());
    }

    void dialDigits_data() {
        QTest::addColumn<QByteArray>("number");
        QTest::addColumn<QByteArray>("digits");
        QTest::newRow("FLOWERS") << QByteArray("FLOWERS") << QByteArray("3569377");
        QTest::newRow("lower case like capitals")
            << QByteArray("1-800-flowers") << QByteArray("18003569377");
        QTest::newRow("two commas kept") << QByteArray("9,,555") << QByteArray("9,,555");
        QTest::newRow("punctuation")
            << QByteArray("+1 (555) 123-4567 #*") << QByteArray("15551234567");
        // Q and Z are dropped and not put on a key; the other 24 letters fill the keys 2 to 9 with
        // three each, as the next row shows.
        QTest::newRow("Q and Z have no digit") << QByteArray("QZqz7") << QByteArray("7");
        QTest::newRow("every key")
            << QByteArray("ABCDEFGHIJKLMNOPRSTUVWXY") << QByteArray("222333444555666777888999");
        // Caret pairs mean nothing in a number: the caret is dropped and M becomes a 6, so no
        // return can end the dial string early.
        QTest::newRow("control characters") << QByteArray("5\r\n5\x1b^M5") << QByteArray("5565");
        QTest::newRow("nothing dialable") << QByteArray("#/*- ()") << QByteArray();
    }
    void dialDigits() {
        QFETCH(QByteArray, number);
        QFETCH(QByteArray, digits);
        QCOMPARE(ModemLink::dialDigits(number), digits);
    }

    void dialSendsPrefixDigitsAndReturn() {
        Rig r;
        // With the port closed dial() fails, however good the number is.
        QVERIFY(!r.link.dial("555"));
        QVERIFY(r.openPort());
        r.link.setDialPrefix("ATDP");
        QVERIFY(r.link.dial("(555) 12"));
        QCOMPARE(r.line.written(), QByteArray("ATDP55512\r"));
        r.line.clearWritten();
        // "ATDT" alone would take the line off the hook for nothing.
        QVERIFY(!r.link.dial("--"));
        QVERIFY(r.line.written().isEmpty());
    }

    void configurationSegments_data() {
        QTest::addColumn<QByteArray>("config");
        QTest::addColumn<QList<QByteArray>>("answers"); // one per 200 ms read
        QTest::addColumn<int>("reads");
        QTest::addColumn<QByteArray>("bytes");
        // The bar separates segments. After each one but the last the link waits for an answer;
        // the bar itself is not sent.
        const QByteArray two = "AT&F|ATZ^M";
        QTest::newRow("one segment, no wait")
            << QByteArray("ATE1^M") << QList<QByteArray>{} << 0 << QByteArray("ATE1\r");
        // The first read finds nothing, the second finds OK after the echo, and the next segment
        // goes out at once.
        QTest::newRow("OK on the second read")
            << two << QList<QByteArray>{"", "AT&F\r\nOK\r\n"} << 2 << QByteArray("AT&FATZ\r");
        // An ERROR only ends the wait; the next segment is still sent and configure() still
        // succeeds.
        QTest::newRow("ERROR ends the wait too")
            << two << QList<QByteArray>{"ERROR"} << 1 << QByteArray("AT&FATZ\r");
        // The answer is gathered over the reads, so O and K need not arrive together.
        QTest::newRow("OK split over two reads")
            << two << QList<QByteArray>{"O", "K"} << 2 << QByteArray("AT&FATZ\r");
        // Six reads of 200 ms make 1.2 seconds of silence, after which the link goes on; silence
        // is no failure either.
        QTest::newRow("no answer: six reads")
            << two << QList<QByteArray>{} << 6 << QByteArray("AT&FATZ\r");
        QTest::newRow("three segments")
            << QByteArray("A|B|C") << QList<QByteArray>{"OK", "OK"} << 2 << QByteArray("ABC");
    }
    void configurationSegments() {
        QFETCH(QByteArray, config);
        QFETCH(QList<QByteArray>, answers);
        QFETCH(int, reads);
        QFETCH(QByteArray, bytes);
        Rig r;
        r.options.setConfigString(config);
        QVERIFY(r.openPort());
        int read = 0;
        // Runs at the end of each 200 ms pause, just before the link looks at the line, so
        // answers[n] is what read n+1 finds. Pauses past the end of the list bring nothing but are
        // still counted.
        r.clock.onPause = [&](int) {
            if (read < answers.size())
                r.line.queue(answers[read]);
            ++read;
        };
        QVERIFY(r.link.configure());
        QCOMPARE(r.line.written(), bytes);
        QCOMPARE(int(r.clock.pauses().size()), reads);
        for (const FakeClock::Pause& p : r.clock.pauses())
            QCOMPARE(p.ms, 200);
        QVERIFY(r.link.configurationSent());
    }

    void configurationSentOnceUntilItChanges() {
        Rig r;
        QVERIFY(!r.link.configure()); // port closed
        QVERIFY(r.openPort());
        QVERIFY(r.link.configure());
        r.line.clearWritten();
        // Succeeds without sending a byte, because this string has already gone out on this port.
        QVERIFY(r.link.configure());
        QVERIFY(r.line.written().isEmpty());

        r.options.setConfigString("ATQ0^M");
        QVERIFY(r.link.configure());
        QCOMPARE(r.line.written(), QByteArray("ATQ0\r"));

        r.line.clearWritten();
        r.link.close();
        // After closing and moving to another port the same string is sent again: what was sent
        // before says nothing about the modem there.
        r.link.setPortName("COM3");
        QVERIFY(r.openPort());
        QVERIFY(r.link.configure());
        QCOMPARE(r.line.written(), QByteArray("ATQ0\r"));

        // Nothing to send counts as a failure, not as a configuration already done.
        r.options.setConfigString({});
        QVERIFY(!r.link.configure());
    }

    void failedConfigurationIsSentAgain() {
        Rig r;
        QVERIFY(r.openPort());
        r.line.failFrom(3);
        QVERIFY(!r.link.configure());
        // Three bytes went out before the refusal, but a partial configuration must not count as
        // sent, or the next call would skip it.
        QVERIFY(!r.link.configurationSent());
        r.line.failFrom(-1);
        r.line.clearWritten();
        QVERIFY(r.link.configure());
        // The string is sent whole from its start and does not resume at the fourth byte.
        QCOMPARE(r.line.written(), QByteArray("ATE1Q0M1X1V1\r"));
    }

    void initializeNeedsPortAndString() {
        Rig r;
        QVERIFY(!r.link.initialize());
        QVERIFY(r.openPort());
        QVERIFY(r.link.initialize());
        QCOMPARE(r.line.written(), QByteArray("ATZ\r"));
        r.options.setInitString({});
        // An empty string fails here just as a closed port does.
        QVERIFY(!r.link.initialize());
    }

    void openTwiceAndThePortDevice() {
        Rig r;
        QVERIFY(QDir().mkpath(r.drives.dosdevices()));
        // A link named after the port in lower case decides the device, and its target is what
        // gets opened. COM2 has no such link below and falls back to /dev/ttyS1, one less than the
        // port number.
        QVERIFY(QFile::link(QStringLiteral("/dev/null"),
                            r.drives.dosdevices() + QStringLiteral("/com3")));
        r.link.setPortName("COM3");
        QVERIFY(r.openPort());
        QCOMPARE(r.line.device(), QStringLiteral("/dev/null"));
        // Refused before the line is touched: the counts below show neither a second open nor a
        // close of the port in use.
        QVERIFY(!r.openPort());
        QCOMPARE(r.line.opens(), 1);
        QCOMPARE(r.line.closes(), 0);
        r.link.close();
        r.link.setPortName("COM2");
        QVERIFY(r.openPort());
        QCOMPARE(r.line.device(), QStringLiteral("/dev/ttyS1"));
    }

    void unknownPortOrDeviceFails() {
        Rig r;
        r.link.setPortName("COM5");
        QVERIFY(!r.openPort());
        // An unknown port name fails without trying any device, whereas COM1 below gets as far as
        // the line, which refuses.
        QCOMPARE(r.line.opens(), 0);
        r.link.setPortName("COM1");
        r.line.setCanOpen(false);
        QVERIFY(!r.openPort());
        QVERIFY(!r.link.isOpen());
    }

    void abortEndsThePauseAndTheCommand() {
        Rig r;
        QVERIFY(r.openPort());
        r.clock.onPause = [&](int) { r.link.abortPauses(); };
        // The abort turns the result of the running pause to false, so the command stops before B.
        QVERIFY(!r.link.send("A~B"));
        QCOMPARE(r.line.written(), QByteArray("A"));
        // Later pauses fail at once, until the next hang-up or open.
        r.clock.onPause = {};
        // The fake clock forgets an interruption when a new pause begins, so it is the link itself
        // that has to remember the abort.
        QVERIFY(!r.link.send("~C"));
        QCOMPARE(r.line.written(), QByteArray("A"));
        r.link.hangUp();
        // The hang-up clears the abort first; otherwise the pauses in its own string would fail
        // and nothing would be sent.
        QCOMPARE(r.line.written(), QByteArray("A+++ATH0\r"));
    }

    void quittingEndsPauses() {
        Rig r;
        QVERIFY(r.openPort());
        r.clock.setQuitting(true);
        // The first tilde already fails while the program is quitting, so not a byte of the
        // command goes out.
        QVERIFY(!r.link.send("~~~+++ATH0^M"));
        QVERIFY(r.line.written().isEmpty());
        // On the way out the hang-up does not wait on events.
        r.link.hangUp(true);
        QCOMPARE(r.line.written(), QByteArray("+++ATH0\r"));
    }
};

QTEST_GUILESS_MAIN(TestModemLink)
#include "tst_modemlink.moc"
