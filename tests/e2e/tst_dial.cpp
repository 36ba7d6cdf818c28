// The whole program dialling a modem emulator on a pseudo-terminal: Phone 1
// of a record from the detail page, the bytes and line settings the modem
// sees, a busy line hung up and redialled on time, the pick-up prompt after
// the echo alone, prefix.lst written with the prefix added in the dialog, and
// a modem that goes away in the middle of a call.

#include "BookFiles.h"
#include "ProgramSession.h"
#include "core/BookFile.h"
#include "settings/ProgramOptions.h"
#include "tests/support/ModemEmulator.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <unistd.h>

using namespace vb;
using namespace vb::test;
using namespace vb::test::screen;

namespace {

QByteArray oneRecordBook() {
    SequenceCounter seq;
    RecordList list;
    auto rec = std::make_unique<AddressRecord>(seq.next());
    for (int f = 0; f < 19; ++f)
        rec->append(f == 0 ? QByteArray("Harbor Bakery") : f == 9 ? "555-1234" : QByteArray());
    list.file(std::move(rec));
    return bookBytes(list);
}

// The first byte at or after from that starts text, or -1.
qint64 timeOf(const QList<ModemEmulator::Timed>& bytes, qsizetype from, const QByteArray& text,
              qsizetype* at = nullptr) {
    QByteArray all;
    for (const ModemEmulator::Timed& b : bytes)
        all += b.text;
    const qsizetype i = all.indexOf(text, from);
    if (at)
        *at = i;
    return i < 0 ? -1 : bytes[i].ms;
}

// When the modem answered BUSY, on its clock; -1 before it did.
qint64 busyAt(const ModemEmulator& modem) {
    for (const ModemEmulator::Timed& s : modem.sent()) {
        if (s.text.contains("BUSY"))
            return s.ms;
    }
    return -1;
}

bool near(qint64 got, qint64 want) {
    return qAbs(got - want) <= want / 5;
}

// A home folder with a one-record book, options with a short dial delay, a
// prefix from an earlier run, and the modem on COM2; the program runs in it.
struct Home {
    QTemporaryDir dir;
    QString book = dir.filePath(QStringLiteral("VELLBOOK"));
    QString config = dir.filePath(QStringLiteral(".config"));
    QString prefixes = dir.filePath(QStringLiteral("prefix.lst"));
    ModemEmulator modem;
    std::unique_ptr<ProgramSession> program;

    static QByteArray workPrefix() {
        return QByteArray::fromHex("010003000100"
                                   "2b08"
                                   "0400") +
               "Work" + QByteArray::fromHex("0100") + "8" + QByteArray(1, '\0');
    }

    bool prepare() {
        const QString dosdevices = config + QStringLiteral("/vellbook/dosdevices");
        for (const QString& d : {book, dosdevices})
            QDir().mkpath(d);
        QFile data(book + QStringLiteral("/DATA.dat"));
        QFile pre(prefixes);
        if (!data.open(QIODevice::WriteOnly) || !pre.open(QIODevice::WriteOnly))
            return false;
        data.write(oneRecordBook());
        pre.write(workPrefix());
        ProgramOptions options; // the default strings, COM2, tone
        options.setDialDelay(1000);
        return options.save(book + QStringLiteral("/quorvan.opt")) && modem.isOpen() &&
               modem.linkAs(dosdevices, 2);
    }

    // Starts the program and dials Phone 1 of the record, from its detail
    // page or from the record menu of the table of contents; the call
    // dialog's window, or empty.
    QString startAndDial(bool fromMenu = false) {
        program = std::make_unique<ProgramSession>(
            book, QStringList{QStringLiteral("HOME=") + dir.path(),
                              QStringLiteral("XDG_CONFIG_HOME=") + config});
        const QString frame = program->frame();
        if (frame.isEmpty() || program->waitForScreen(QStringLiteral("first=0 ")).isEmpty())
            return {};
        if (fromMenu) {
            // The first summary button's menu, its first item. The open
            // menu holds the keyboard.
            const int before = int(windows(QStringLiteral("^$")).size());
            click(frame, {230, 72}, 3);
            if (!waitUntil([&] { return windows(QStringLiteral("^$")).size() > before; }))
                return {};
            keys(QStringLiteral("Down Return"));
        } else {
            keys(frame, QStringLiteral("space")); // the first summary button
            if (program->waitForScreen(QStringLiteral("detail position=0 ")).isEmpty())
                return {};
            keys(frame, QStringLiteral("alt+1"));
        }
        const QString call = waitForWindow(QStringLiteral("^CALL$"));
        if (!call.isEmpty())
            keys(call, QStringLiteral("alt+d"));
        return call;
    }

    // The call dialog's status line said text.
    bool waitForStatus(const QByteArray& text, int ms = kDeadline) {
        return program
            ->waitFor(QRegularExpression::escape(
                          QStringLiteral("call status \"%1\"").arg(QLatin1String(text))),
                      ms)
            .hasMatch();
    }
};

// The processor time the process has used so far, in seconds; -1 when it
// is gone.
double cpuSeconds(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return -1.0;
    // utime and stime are the 12th and 13th fields after the name.
    const QByteArray line = stat.readAll();
    const QList<QByteArray> f = line.mid(line.lastIndexOf(')') + 2).split(' ');
    return (f.value(11).toDouble() + f.value(12).toDouble()) / double(sysconf(_SC_CLK_TCK));
}

} // namespace

class TestDialling : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        QVERIFY2(QFile::exists(qEnvironmentVariable("VELLBOOK")), "VELLBOOK names the program");
    }

    void dialBusyRedialPickUpAndPrefix() {
        Home h;
        ModemEmulator& modem = h.modem;
        modem.push(ModemEmulator::ok());          // configuration
        modem.push(ModemEmulator::ok());          // initialization
        modem.push(ModemEmulator::words("BUSY")); // the first dial
        modem.push(ModemEmulator::ok());          // the hang-up
        modem.push(ModemEmulator::echoOnly());    // the redial goes through
        QVERIFY(h.prepare());
        const QString call = h.startAndDial();
        QVERIFY(!call.isEmpty());
        QVERIFY(modem.waitForLines(3, 10000));
        QCOMPARE(modem.received(), QByteArray("ATE1Q0M1X1V1\rATZ\rATDT5551234\r"));
        const termios t = modem.settings();
        QCOMPARE(cfgetospeed(&t), speed_t(B1200));
        QCOMPARE(t.c_cflag & CSIZE, tcflag_t(CS8));
        QCOMPARE(t.c_cflag & (PARENB | CSTOPB), tcflag_t(0));

        // Busy: a second's wait, a second's pause, three half seconds of
        // "~", the hang-up; a second later the redial.
        QVERIFY(modem.waitForLines(5, 15000));
        const qint64 busy = busyAt(modem);
        QVERIFY(busy >= 0);
        const QList<ModemEmulator::Timed> bytes = modem.receivedBytes();
        qsizetype hangAt = -1;
        const qint64 plus = timeOf(bytes, 0, "+++ATH0\r", &hangAt);
        QVERIFY2(near(plus - busy, 3500), QByteArray::number(plus - busy));
        const qint64 hungUp = bytes[hangAt + 7].ms;
        const qint64 redial = timeOf(bytes, hangAt, "ATDT5551234\r");
        QVERIFY2(near(redial - hungUp, 1000), QByteArray::number(redial - hungUp));
        QCOMPARE(modem.received(),
                 QByteArray("ATE1Q0M1X1V1\rATZ\rATDT5551234\r+++ATH0\rATDT5551234\r"));
        screenshot(QStringLiteral("call"));

        // The echo alone: after the dial delay and a second, the prompt.
        const QString info = waitForWindow(QStringLiteral("^INFO$"), 10000);
        QVERIFY(!info.isEmpty());
        const qint64 promptAt = modem.now();
        const qint64 redialEnd = modem.lines().back().ms;
        QVERIFY2(promptAt - redialEnd >= 1800, QByteArray::number(promptAt - redialEnd));
        QVERIFY(keys(info, QStringLiteral("Return")));
        QVERIFY(modem.waitForLines(6, 10000));
        QCOMPARE(modem.lines().back().text, QByteArray("+++ATH0"));

        // A prefix typed into the Add dialog, then Ok writes prefix.lst in
        // the root of the drive (the home folder).
        QVERIFY(waitForNoWindow(QStringLiteral("^INFO$")));
        QVERIFY(keys(call, QStringLiteral("alt+a")));
        const QString add = waitForWindow(QStringLiteral("^Add Prefix Item$"));
        QVERIFY(!add.isEmpty());
        QVERIFY(type(add, QStringLiteral("Out")));
        QVERIFY(keys(add, QStringLiteral("Tab")));
        QVERIFY(type(add, QStringLiteral("9,")));
        QVERIFY(keys(add, QStringLiteral("Return")));
        QVERIFY(waitForNoWindow(QStringLiteral("^Add Prefix Item$")));
        QVERIFY(keys(call, QStringLiteral("alt+o")));
        QVERIFY(waitForNoWindow(QStringLiteral("^CALL$")));
        QFile f(h.prefixes);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray::fromHex("020003000100"
                                                  "2b08"
                                                  "0300") +
                                  "Out" + QByteArray::fromHex("0200") + "9," +
                                  QByteArray::fromHex("2b08"
                                                      "0400") +
                                  "Work" + QByteArray::fromHex("0100") + "8" + QByteArray(1, '\0'));

        QVERIFY(h.program->terminate());
    }

    // The modem goes away right after the dial, as a pulled-out one does:
    // the attempt ends on the status line at once, the program does not
    // spin on the dead line, never asks to pick up the receiver, and lets
    // go of the port, so that the modem plugged in again can be dialled.
    void modemGoneAfterTheDial() {
        Home h;
        h.modem.push(ModemEmulator::ok());
        h.modem.push(ModemEmulator::ok());
        h.modem.push(ModemEmulator::gone());
        QVERIFY(h.prepare());
        const QString call = h.startAndDial();
        QVERIFY(!call.isEmpty());
        QVERIFY(h.modem.waitForLines(3, 10000));
        const qint64 goneAt = h.modem.lines().back().ms;
        QCOMPARE(h.modem.lines().back().text, QByteArray("ATDT5551234"));
        QVERIFY(h.waitForStatus("Dialing Error", 1000));
        QVERIFY2(h.modem.now() - goneAt < 1000, QByteArray::number(h.modem.now() - goneAt));
        screenshot(QStringLiteral("call-modem-gone"));

        // Until the pick-up prompt would have come (the dial delay and a
        // second after the dial, on the modem's clock, and some more), the
        // program waits without spinning, and the prompt never comes.
        const qint64 pid = h.program->process().processId();
        const double before = cpuSeconds(pid);
        QVERIFY(waitUntil([&] { return h.modem.now() >= goneAt + 2500; }));
        const double used = cpuSeconds(pid) - before;
        QVERIFY2(before >= 0 && used < 0.2, QByteArray::number(used));
        QVERIFY(windows(QStringLiteral("^INFO$")).isEmpty());

        // No descriptor of the program leads to the modem's line any more.
        const QString device = h.modem.device();
        for (const QFileInfo& fd :
             QDir(QStringLiteral("/proc/%1/fd").arg(pid)).entryInfoList(QDir::System)) {
            QVERIFY2(!fd.symLinkTarget().startsWith(device), qPrintable(fd.symLinkTarget()));
        }
        // The modem back on COM2: Dial opens the port again.
        ModemEmulator again;
        QVERIFY(again.linkAs(h.config + QStringLiteral("/vellbook/dosdevices"), 2));
        QVERIFY(keys(call, QStringLiteral("alt+d")));
        QVERIFY(again.waitForLines(1, 5000));
        // The configuration went out once in this run already.
        QCOMPARE(again.lines().front().text, QByteArray("ATZ"));
        QVERIFY(keys(call, QStringLiteral("Escape")));
        QVERIFY(h.waitForStatus("Dial Cancelled."));
        QVERIFY(h.program->terminate());
    }

    // Dialled from the record menu; SIGTERM while the hang-up after a busy
    // signal pauses in its "~~~": the program hangs up, keeps the prefixes
    // and ends as always.
    void terminatedDuringACall() {
        Home h;
        h.modem.push(ModemEmulator::ok());
        h.modem.push(ModemEmulator::ok());
        h.modem.push(ModemEmulator::words("BUSY"));
        QVERIFY(h.prepare());
        QFile::remove(h.prefixes);
        QVERIFY(!h.startAndDial(true).isEmpty());
        QVERIFY(h.modem.waitForLines(3, 10000));
        // A second's wait, a second's pause, then half-way into the tildes:
        // the moment is the program's own schedule, counted from the busy
        // signal on the modem's clock.
        qint64 busy = -1;
        QVERIFY(waitUntil([&] { return (busy = busyAt(h.modem)) >= 0; }));
        QVERIFY(waitUntil([&] { return h.modem.now() >= busy + 2750; }));
        QCOMPARE(h.modem.lines().size(), 3);
        QVERIFY(h.program->terminate());
        QCOMPARE(h.modem.received(), QByteArray("ATE1Q0M1X1V1\rATZ\rATDT5551234\r+++ATH0\r"));
        QFile f(h.prefixes);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray::fromHex("000003000100"
                                                  "00"));
    }
};

QTEST_GUILESS_MAIN(TestDialling)
#include "tst_dial.moc"
