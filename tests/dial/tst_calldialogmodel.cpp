// The call dialog's state machine on a fake modem: every answer word,
// redialling while busy, the pick-up prompt, a modem that says nothing or
// never stops talking, answers split over two reads, Cancel and closing in
// the middle of a command.

#include "CallRig.h"

#include <QFile>
#include <QTest>

using namespace vb;
using namespace vb::test;

namespace {

const QByteArray kPickUp =
    "Pickup your phone receiver. Click on the OK button after you hear a signal.";

// Steps: D Dial, T the timer's wait ends, C Cancel, A:text the modem says
// text ("/" is CR LF), W:ms time passes, L the modem goes away.
void run(CallRig& r, const QString& script) {
    // Carries out the steps in order. A failed check returns from this function only: the
    // remaining steps are skipped, but the calling test goes on to its own comparisons.
    for (const QString& step : script.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        if (step == QLatin1String("D")) {
            r.model->dial();
        } else if (step == QLatin1String("T")) {
            // Ending a wait that is not running is an error in the script or the model, so it
            // fails the test with the script in the message.
            QVERIFY2(r.timer.fire(), qPrintable(QStringLiteral("no wait at ") + script));
        } else if (step == QLatin1String("C")) {
            r.model->cancel();
        } else if (step == QLatin1String("L")) {
            r.line.vanish();
        } else if (step.startsWith(QLatin1String("A:"))) {
            QByteArray text = step.mid(2).toLatin1();
            text.replace('/', "\r\n");
            r.line.deliver(text);
        } else if (step.startsWith(QLatin1String("W:"))) {
            // Moves the clock only. The timer does not run out by itself, however much time
            // passes; that takes a T step.
            r.clock.advance(step.mid(2).toInt());
        }
    }
}

} // namespace

class TestCallDialogModel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void calls_data() {
        QTest::addColumn<QByteArray>("init");
        QTest::addColumn<QString>("script");
        QTest::addColumn<QList<QByteArray>>("statuses");
        // State numbers as the rows show them: 5 preparing the modem, 6 dialled with nothing heard
        // yet, 1 dialled and something heard, 2 busy, 7 hung up and waiting to redial, 0 after the
        // prompt. When the modem goes away or Cancel is pressed, the number stays where it was.
        QTest::addColumn<int>("state");
        QTest::addColumn<QByteArray>("written");
        // Every start of the timer in order, restarts included, in milliseconds.
        QTest::addColumn<QList<int>>("waits");
        QTest::addColumn<bool>("prompted");
        const QByteArray atd = "ATDT5551234\r";
        const QByteArray hang = "+++ATH0\r";
        const QByteArray dialing = "Dialing: 555-1234";

        // The dial waits 6000. BUSY starts a wait of 1000, whose end sends the hang-up and starts
        // another 1000, whose end dials again and waits 6000.
        QTest::newRow("busy, hang up, redial")
            << QByteArray() << "D;A:BUSY/;T;T"
            << QList<QByteArray>{dialing, "Line is busy.", "Redialing: 555-1234"} << 6
            << atd + hang + atd << QList<int>{6000, 1000, 1000, 6000} << false;
        QTest::newRow("no carrier, hang up, redial")
            << QByteArray() << "D;A:NO CARRIER/;T;T"
            << QList<QByteArray>{dialing, "No carrier.", "Redialing: 555-1234"} << 6
            << atd + hang + atd << QList<int>{6000, 1000, 1000, 6000} << false;
        // The second failure goes the same way as the first. The script stops after the second
        // hang-up, so the state is 7 and no third dial is written.
        QTest::newRow("busy again after the redial")
            << QByteArray() << "D;A:BUSY/;T;T;A:BUSY/;T"
            << QList<QByteArray>{dialing, "Line is busy.", "Redialing: 555-1234", "Line is busy."}
            << 7 << atd + hang + atd + hang << QList<int>{6000, 1000, 1000, 6000, 1000, 1000}
            << false;
        // The echo is no failure word, so it just starts the 6000 again. When that wait ends in
        // silence, the call counts as through: the modem is hung up, the status is emptied and the
        // user is prompted.
        QTest::newRow("the echo only, then the prompt")
            << QByteArray() << "D;A:ATDT5551234/;T" << QList<QByteArray>{dialing, ""} << 0
            << atd + hang << QList<int>{6000, 6000} << true;
        // An echo does not settle the call: a failure word that arrives during the wait it
        // restarted still ends the attempt as busy.
        QTest::newRow("a failure word after the echo")
            << QByteArray() << "D;A:ATDT5551234/;W:2000;A:BUSY/"
            << QList<QByteArray>{dialing, "Line is busy."} << 2 << atd
            << QList<int>{6000, 6000, 1000} << false;
        // The "^M" of the string goes out as a carriage return. The modem's answer restarts the
        // 1500, and the number is dialled only once the modem has been quiet that long.
        QTest::newRow("initialization, quiet, dial")
            << QByteArray("ATZ^M") << "D;A:ATZ/OK/;T"
            << QList<QByteArray>{"Configuring Modem", "Initializing Modem", dialing} << 6
            << "ATE1Q0M1X1V1\rATZ\r" + atd << QList<int>{1500, 1500, 6000} << false;
        // No answer is needed to go on: the preparation wait of 1500 simply ends and the number is
        // dialled, and silence after the dial leads to the prompt as well.
        QTest::newRow("a silent modem is dialled and prompted")
            << QByteArray("ATZ^M") << "D;T;T"
            << QList<QByteArray>{"Configuring Modem", "Initializing Modem", dialing, ""} << 0
            << "ATE1Q0M1X1V1\rATZ\r" + atd + hang << QList<int>{1500, 6000} << true;
        // "BU" alone is no failure word and restarts the wait. The word is recognised only because
        // the text of earlier reads is kept and "SY" is added to it.
        QTest::newRow("BUSY split over two reads")
            << QByteArray() << "D;A:BU;A:SY/" << QList<QByteArray>{dialing, "Line is busy."} << 2
            << atd << QList<int>{6000, 6000, 1000} << false;
        // The second BUSY and the OK arrive during the two waits of 1000 and start no wait of
        // their own. If that BUSY were still there after the redial, the echo would end in state 2
        // instead of 1.
        QTest::newRow("what came while nobody listened is dropped")
            << QByteArray() << "D;A:BUSY/;A:BUSY/;T;A:OK/;T;A:ATDT5551234/"
            << QList<QByteArray>{dialing, "Line is busy.", "Redialing: 555-1234"} << 1
            << atd + hang + atd << QList<int>{6000, 1000, 1000, 6000, 6000} << false;
        // Cancel sends the hang-up at once and starts no further wait.
        QTest::newRow("Cancel while waiting")
            << QByteArray() << "D;A:BUSY/;C"
            << QList<QByteArray>{dialing, "Line is busy.", "Dial Cancelled."} << 2 << atd + hang
            << QList<int>{6000, 1000} << false;

        // The modem goes away: never the prompt for a call that cannot be.
        QTest::newRow("modem gone after the dial")
            << QByteArray() << "D;A:ATDT5551234/;L" << QList<QByteArray>{dialing, "Dialing Error"}
            << 1 << atd << QList<int>{6000, 6000} << false;
        QTest::newRow("modem gone while it should fall silent")
            << QByteArray("ATZ^M") << "D;A:ATZ/OK/;L"
            << QList<QByteArray>{"Configuring Modem", "Initializing Modem",
                                 "Modem Initialization Error"}
            << 5 << QByteArray("ATE1Q0M1X1V1\rATZ\r") << QList<int>{1500, 1500} << false;
        // No hang-up is written, since the line is already closed when the model hears of the
        // loss.
        QTest::newRow("modem gone while busy shows")
            << QByteArray() << "D;A:BUSY/;L"
            << QList<QByteArray>{dialing, "Line is busy.", "Dialing Error"} << 2 << atd
            << QList<int>{6000, 1000} << false;
        QTest::newRow("modem gone before the redial")
            << QByteArray() << "D;A:BUSY/;T;L"
            << QList<QByteArray>{dialing, "Line is busy.", "Dialing Error"} << 7 << atd + hang
            << QList<int>{6000, 1000, 1000} << false;
        // Once the prompt has been given the call is over, so losing the modem changes neither the
        // status nor the state.
        QTest::newRow("modem gone after the call went through")
            << QByteArray() << "D;A:ATDT5551234/;T;L" << QList<QByteArray>{dialing, ""} << 0
            << atd + hang << QList<int>{6000, 6000} << true;
    }
    void calls() {
        QFETCH(QByteArray, init);
        QFETCH(QString, script);
        QFETCH(QList<QByteArray>, statuses);
        QFETCH(int, state);
        QFETCH(QByteArray, written);
        QFETCH(QList<int>, waits);
        QFETCH(bool, prompted);
        CallRig r;
        r.options.setInitString(init);
        // Without an initialization string the configuration string is cleared too, so the model
        // dials at once. Rows that have one keep the rig's default, which is why "ATE1Q0M1X1V1"
        // comes before "ATZ" in their bytes.
        if (init.isEmpty())
            r.options.setConfigString({});
        // The model adds a second to the delay, which makes the 6000 in the rows.
        r.options.setDialDelay(5000);
        r.messages.setLenient(true);
        r.make();
        run(r, script);
        QCOMPARE(r.statuses, statuses);
        QCOMPARE(int(r.model->state()), state);
        QCOMPARE(r.line.written(), written);
        QCOMPARE(r.timer.starts(), waits);
        QCOMPARE(r.messages.shown().size(), prompted ? 1 : 0);
        if (prompted) {
            QCOMPARE(r.messages.shown().front().text, kPickUp);
            QCOMPARE(r.messages.shown().front().caption, QByteArray("INFO"));
            QCOMPARE(r.messages.shown().front().style, MsgStyle::IconInformation | MsgStyle::Ok);
        }
        // The port is open exactly while a call is on.
        const bool idle = r.model->dialEnabled();
        QCOMPARE(r.link.isOpen(), !idle);
        QCOMPARE(r.model->cancelEnabled(), !idle);
    }

    void answerWords_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QByteArray>("status");
        QTest::addColumn<int>("state");
        QTest::newRow("BUSY") << QByteArray("\r\nBUSY\r\n") << QByteArray("Line is busy.") << 2;
        QTest::newRow("busy") << QByteArray("busy") << QByteArray("Line is busy.") << 2;
        QTest::newRow("Busy") << QByteArray("Busy") << QByteArray("Line is busy.") << 2;
        QTest::newRow("NO DIALTONE")
            << QByteArray("NO DIALTONE") << QByteArray("No Dial Tone") << 3;
        QTest::newRow("no dial tone")
            << QByteArray("no dial tone") << QByteArray("No Dial Tone") << 3;
        QTest::newRow("NO CARRIER") << QByteArray("NO CARRIER") << QByteArray("No carrier.") << 4;
        // "carrier" is enough by itself; the "NO" is not required.
        QTest::newRow("carrier after a word")
            << QByteArray("Lost carrier") << QByteArray("No carrier.") << 4;
        // The order of the checks decides, not the order in the answer: BUSY comes first in this
        // text, but the missing dial tone wins.
        QTest::newRow("NO DIAL before BUSY")
            << QByteArray("BUSY NO DIAL") << QByteArray("No Dial Tone") << 3;
        // BUSY wins although "NO CARRIER" comes first in the text.
        QTest::newRow("BUSY before CARRIER")
            << QByteArray("NO CARRIER BUSY") << QByteArray("Line is busy.") << 2;
        QTest::newRow("OK") << QByteArray("OK") << QByteArray("Dialing: 5") << 1;
        // Not a failure word, so the model keeps waiting as it does after an echo.
        QTest::newRow("NO ANSWER") << QByteArray("NO ANSWER") << QByteArray("Dialing: 5") << 1;
    }
    void answerWords() {
        QFETCH(QByteArray, answer);
        QFETCH(QByteArray, status);
        QFETCH(int, state);
        CallRig r;
        r.options.setConfigString({});
        r.options.setInitString({});
        r.make("5");
        r.model->dial();
        r.line.deliver(answer);
        QCOMPARE(r.model->status(), status);
        // A screen reader is told of a failed call, not of a dial going on.
        QCOMPARE(r.model->statusIsNews(), state != 1);
        QCOMPARE(int(r.model->state()), state);
        // Only an answer that settles nothing leaves the model listening; after a failure word it
        // stops receiving.
        QCOMPARE(r.model->receiving(), state == 1);
    }

    void failures_data() {
        QTest::addColumn<QByteArray>("number");
        QTest::addColumn<bool>("opens");
        // Number of bytes the line accepts before writes fail; -1 means they do not fail.
        QTest::addColumn<int>("failFrom");
        QTest::addColumn<QByteArray>("status");
        QTest::addColumn<QByteArray>("written");
        QTest::newRow("port") << QByteArray("5") << false << -1
                              << QByteArray("COM Port Initialization error.") << QByteArray();
        QTest::newRow("configuration") << QByteArray("5") << true << 0
                                       << QByteArray("Modem Configuration Error") << QByteArray();
        // 13 is the length of "ATE1Q0M1X1V1" and its carriage return, so the first byte of the
        // initialization is refused.
        QTest::newRow("initialization")
            << QByteArray("5") << true << 13 << QByteArray("Modem Initialization Error")
            << QByteArray("ATE1Q0M1X1V1\r");
        // The 13 bytes of the configuration and the 4 of "ATZ" with its carriage return go
        // through, so the first byte of the dial command fails.
        QTest::newRow("dial") << QByteArray("5") << true << 17 << QByteArray("Dialing Error")
                              << QByteArray("ATE1Q0M1X1V1\rATZ\r");
        // Dashes leave nothing to dial. The line still works here, so the hang-up gets written; in
        // the rows above it the line did not open or takes no more bytes.
        QTest::newRow("nothing dialable")
            << QByteArray("--") << true << -1 << QByteArray("Dialing Error")
            << QByteArray("ATE1Q0M1X1V1\rATZ\r+++ATH0\r");
    }
    void failures() {
        QFETCH(QByteArray, number);
        QFETCH(bool, opens);
        QFETCH(int, failFrom);
        QFETCH(QByteArray, status);
        QFETCH(QByteArray, written);
        CallRig r;
        r.line.setCanOpen(opens);
        r.line.failFrom(failFrom);
        r.make(number);
        r.model->dial();
        // The timer runs only in the rows that get past the initialization; the others have failed
        // inside dial() already.
        if (r.timer.isActive())
            r.timer.fire(); // the modem fell silent after the initialization
        QCOMPARE(r.model->status(), status);
        QVERIFY(r.model->statusIsNews());
        QCOMPARE(r.line.written(), written);
        QVERIFY(!r.link.isOpen());
        QVERIFY(r.model->dialEnabled());
        QVERIFY(!r.model->cancelEnabled());
        // A failure again is news again, though it may read the same.
        const int told = r.model->statusSerial();
        // The line still holds the bytes of the first attempt, so a limit of 13 or 17 is already
        // reached and the first byte is refused. The message can therefore differ from the first
        // one, and its text is not compared.
        r.model->dial();
        if (r.timer.isActive())
            r.timer.fire();
        QVERIFY(r.model->statusIsNews());
        QVERIFY(r.model->statusSerial() > told);
        QVERIFY(!r.timer.isActive());
    }

    void directDialShowsTheNumberAsTyped() {
        CallRig r;
        r.options.setConfigString({});
        r.options.setInitString({});
        r.options.setRadio(ProgramOptions::DialPulse, 1);
        r.options.setRadioWords({1, 0, 0, 0, 0, 0, 0, 0, 1}); // COM4 by default, pulse
        // The 3 chooses the port for this call and wins over the default set above; ports count
        // from 1 and devices from 0, hence "/dev/ttyS2".
        r.make("1-800-FLOWERS x", 3);
        r.model->dial();
        QCOMPARE(r.model->status(), QByteArray("Dialing: 1-800-FLOWERS x"));
        // Dashes and the space are left out and letters become keypad digits: FLOWERS gives
        // 3569377 and the x gives 9. Pulse dialling turns ATDT into ATDP. The status keeps the
        // text as typed.
        QCOMPARE(r.line.written(), QByteArray("ATDP180035693779\r"));
        QCOMPARE(r.line.device(), QStringLiteral("/dev/ttyS2"));
        QVERIFY(!r.model->dialEnabled());
    }

    void negativeDelayWaitsOneSecond() {
        CallRig r;
        r.options.setConfigString({});
        r.options.setInitString({});
        r.options.setDialDelay(-3000);
        r.make();
        r.model->dial();
        // The negative delay counts as none, which leaves just the second that is added to every
        // delay.
        QCOMPARE(r.timer.interval(), 1000);
    }

    // A modem that keeps talking restarts the wait with every answer, so the total must be limited
    // or the call would never move on. The limit is reached when the model starts the timer with
    // an interval of 0.
    void endlessStream_data() {
        QTest::addColumn<QByteArray>("init");
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("limit"); // ms from the first answer
        QTest::newRow("while preparing") << QByteArray("ATZ^M") << 5 << 11500;
        QTest::newRow("after the dial") << QByteArray() << 1 << 16000;
    }
    void endlessStream() {
        QFETCH(QByteArray, init);
        QFETCH(int, state);
        QFETCH(int, limit);
        CallRig r;
        r.options.setConfigString({});
        r.options.setInitString(init);
        r.messages.setLenient(true);
        r.make();
        r.model->dial();
        r.line.deliver("x");
        QCOMPARE(int(r.model->state()), state);
        const qint64 start = r.clock.now();
        // The 60000 is there to end the loop should the model restart its wait for ever; the
        // comparison below then fails instead of the test hanging. Both limits are multiples of
        // the 250 step, so they are met exactly.
        while (r.timer.interval() > 0 && r.clock.now() - start < 60000) {
            r.clock.advance(250);
            r.line.deliver("RING RING ");
        }
        QCOMPARE(r.clock.now() - start, limit);
        QVERIFY(r.timer.fire());
        // The end of the wait has its usual effect: after the preparation the number is dialled
        // (6), after the dial the prompt follows (0).
        QVERIFY(r.model->state() == (state == 5 ? 6 : 0));
    }

    void cancelDuringAPause() {
        CallRig r;
        r.options.setConfigString("AT&F|ATE1^M");
        r.make();
        bool pressed = false;
        // Runs inside dial(), which is still on the stack. The hook is called for later processing
        // pauses as well, so the flag limits the presses to the first one.
        r.clock.onPause = [&](int) {
            if (pressed)
                return;
            pressed = true;
            // Only Cancel acts while the modem is being spoken to.
            QVERIFY(r.model->isBusy());
            QVERIFY(!r.model->dialEnabled());
            QVERIFY(r.model->cancelEnabled());
            // A second Dial within the first must do nothing; the count of opens below would
            // otherwise be 2.
            r.model->dial();
            QVERIFY(!r.model->ok());
            QCOMPARE(r.line.opens(), 1);
            r.model->cancel();
        };
        r.model->dial();
        // Without this check the test could pass with no pause at all, and none of the checks in
        // the hook would have run.
        QVERIFY(pressed);
        QCOMPARE(r.model->status(), QByteArray("Dial Cancelled."));
        QVERIFY(r.model->statusIsNews());
        // The first pause comes at the "|", after "AT&F". Cancel makes the rest of the
        // configuration, "ATE1", give way to the hang-up.
        QCOMPARE(r.line.written(), QByteArray("AT&F+++ATH0\r"));
        QVERIFY(!r.link.isOpen());
        QVERIFY(r.model->dialEnabled());
        QVERIFY(!r.model->cancelEnabled());
        QVERIFY(!r.model->isBusy());
        QVERIFY(!r.timer.isActive());

        // The next Dial starts over.
        r.clock.onPause = {};
        r.line.clearWritten();
        r.model->dial();
        QCOMPARE(r.model->status(), QByteArray("Initializing Modem"));
        QVERIFY(!r.model->statusIsNews());
        // The whole configuration goes out from its beginning, and the "|" itself is not sent.
        QVERIFY(r.line.written().startsWith("AT&FATE1\r"));
    }

    // The modem goes away while a command pauses: the command fails at its
    // next byte, or the attempt ends once the command is over.
    void modemGoneDuringACommand_data() {
        QTest::addColumn<QByteArray>("config");
        QTest::addColumn<QString>("script");
        QTest::addColumn<QList<QByteArray>>("statuses");
        // The loss comes in the pause at the "|", so the command cannot go on and fails as a
        // configuration error.
        QTest::newRow("waiting for the configuration's OK")
            << QByteArray("AT&F|ATE1^M") << "D"
            << QList<QByteArray>{"Configuring Modem", "Modem Configuration Error"};
        // The first pause of this script is in the hang-up that T starts. The attempt then ends
        // with an error instead of waiting for a redial.
        QTest::newRow("hanging up after busy")
            << QByteArray() << "D;A:BUSY/;T"
            << QList<QByteArray>{"Dialing: 555-1234", "Line is busy.", "Dialing Error"};
    }
    void modemGoneDuringACommand() {
        QFETCH(QByteArray, config);
        QFETCH(QString, script);
        QFETCH(QList<QByteArray>, statuses);
        CallRig r;
        r.options.setConfigString(config);
        r.options.setInitString({});
        r.make();
        // Takes the modem away in the first pause that finds the port open; later pauses find it
        // closed and leave it alone.
        r.clock.onPause = [&](int) {
            if (r.link.isOpen())
                r.line.vanish();
        };
        run(r, script);
        QCOMPARE(r.statuses, statuses);
        QVERIFY(!r.link.isOpen());
        QVERIFY(r.model->dialEnabled());
        QVERIFY(!r.model->cancelEnabled());
        QVERIFY(!r.model->isBusy());
        QVERIFY(!r.timer.isActive());
        // A lost modem must not lead to the prompt to pick up the receiver.
        QVERIFY(r.messages.shown().isEmpty());
    }

    void closingDuringAPauseWaitsForTheCommand() {
        CallRig r;
        r.options.setConfigString("AT&F|ATE1^M");
        r.make();
        // Gives the dialog a prefix entry to save, so that the file checked below has something to
        // hold.
        r.model->add(PrefixEntry{"Out", "9,"});
        bool asked = false;
        r.clock.onPause = [&](int) {
            if (!asked) {
                asked = true;
                // closeNow() refuses because a command is still on the stack. The request is
                // remembered, and closeReady is counted once when dial() has wound up.
                QVERIFY(!r.model->closeNow());
            }
        };
        r.model->dial();
        QCOMPARE(r.closeReady, 1);
        QVERIFY(!r.link.isOpen());
        QVERIFY(QFile::exists(r.prefixPath()));
        // The hang-up on the way out does not wait on events.
        QVERIFY(!r.clock.pauses().back().processing);
        QVERIFY(r.line.written().endsWith("+++ATH0\r"));
    }

    void okAndTheEndOfTheDialogReleaseTheLine_data() {
        QTest::addColumn<bool>("ok");
        QTest::newRow("Ok") << true;
        QTest::newRow("dialog destroyed") << false;
    }
    void okAndTheEndOfTheDialogReleaseTheLine() {
        QFETCH(bool, ok);
        CallRig r;
        r.options.setConfigString({});
        r.options.setInitString({});
        r.make();
        r.model->dial();
        // The echo keeps the call going with a wait running, so there is both a timer to stop and
        // an open port to release.
        r.line.deliver("ATDT5551234\r\n");
        QVERIFY(r.timer.isActive());
        if (ok)
            QVERIFY(r.model->ok());
        else
            r.model.reset();
        // The link, the timer and the line belong to the rig, so they can still be examined after
        // the model is destroyed.
        QVERIFY(!r.link.isOpen());
        QVERIFY(!r.timer.isActive());
        // Both ways out send exactly one hang-up before the port is closed.
        QCOMPARE(r.line.written(), QByteArray("ATDT5551234\r+++ATH0\r"));
        // The prefixes are saved on both ways out, even though none was added here.
        QVERIFY(QFile::exists(r.prefixPath()));
    }
};

// Runs the tests with a core application object but no graphical one, so they need no display.
QTEST_GUILESS_MAIN(TestCallDialogModel)
#include "tst_calldialogmodel.moc"
