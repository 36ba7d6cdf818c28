// The whole program dialling a modem emulator on a pseudo-terminal: Phone 1
// of a record from the detail page, the bytes and line settings the modem
// sees, a busy line hung up and redialled on time, the pick-up prompt after
// the echo alone, prefix.lst written with the prefix added in the dialog, and
// a modem that goes away in the middle of a call.

#include "core/BookFile.h"
#include "settings/ProgramOptions.h"
#include "tests/support/ModemEmulator.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

using namespace vb;
using namespace vb::test;

namespace {

QStringList xdo(const QStringList& args) {
    QProcess p;
    p.start(qEnvironmentVariable("XDOTOOL", QStringLiteral("xdotool")), args);
    p.waitForFinished(10000);
    return QString::fromLocal8Bit(p.readAllStandardOutput())
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QString waitForWindow(const QString& pattern, int ms = 15000) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        const QStringList ids = xdo({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                     QStringLiteral("--name"), pattern});
        if (!ids.isEmpty())
            return ids.front();
        QTest::qWait(50);
    }
    return {};
}

bool waitForNoWindow(const QString& pattern, int ms = 5000) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        if (xdo({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                 QStringLiteral("--name"), pattern})
                .isEmpty())
            return true;
        QTest::qWait(50);
    }
    return false;
}

void keys(const QString& window, const QStringList& keys) {
    xdo({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
    xdo(QStringList{QStringLiteral("key"), QStringLiteral("--clearmodifiers")} + keys);
}

void type(const QString& window, const QString& text) {
    xdo({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
    xdo({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), text});
}

// Saves the screen when VB_SCREENSHOTS names a folder.
void screenshot(const QString& name) {
    const QString dir = qEnvironmentVariable("VB_SCREENSHOTS");
    if (!dir.isEmpty())
        QProcess::execute(
            QStringLiteral("import"),
            {QStringLiteral("-window"), QStringLiteral("root"), QDir(dir).filePath(name)});
}

QByteArray oneRecordBook() {
    SequenceCounter seq;
    RecordList list;
    auto rec = std::make_unique<AddressRecord>(seq.next());
    for (int f = 0; f < 19; ++f)
        rec->append(f == 0 ? QByteArray("Harbor Bakery") : f == 9 ? "555-1234" : QByteArray());
    list.file(std::move(rec));
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    BookFile::write(out, list, SortKey{});
    return out.data();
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
    QProcess program;

    static QByteArray workPrefix() {
        return QByteArray::fromHex("010003000100"
                                   "2b08"
                                   "0400") +
               "Work" + QByteArray::fromHex("0100") + "8" + QByteArray(1, '\0');
    }

    bool prepare() {
        const QString runtime = dir.filePath(QStringLiteral("runtime"));
        const QString dosdevices = config + QStringLiteral("/vellbook/dosdevices");
        for (const QString& d : {book, dosdevices, runtime, dir.filePath(QStringLiteral("data"))})
            QDir().mkpath(d);
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile data(book + QStringLiteral("/DATA.dat"));
        QFile pre(prefixes);
        if (!data.open(QIODevice::WriteOnly) || !pre.open(QIODevice::WriteOnly))
            return false;
        data.write(oneRecordBook());
        pre.write(workPrefix());
        ProgramOptions options; // the default strings, COM2, tone
        options.setDialDelay(1000);
        if (!options.save(book + QStringLiteral("/quorvan.opt")) || !modem.isOpen() ||
            !modem.linkAs(dosdevices, 2))
            return false;

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), dir.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
        env.insert(QStringLiteral("XDG_DATA_HOME"), dir.filePath(QStringLiteral("data")));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("vellbook.call.debug=true"));
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        program.setProcessEnvironment(env);
        program.setWorkingDirectory(book);
        return true;
    }

    // Starts the program and dials Phone 1 of the record, from its detail
    // page or from the record menu of the table of contents; the call
    // dialog's window, or empty.
    QString startAndDial(bool fromMenu = false) {
        program.start(qEnvironmentVariable("VELLBOOK"), {});
        const QString frame = waitForWindow(QStringLiteral("^Vellumark Book - "));
        if (frame.isEmpty())
            return {};
        QTest::qWait(300);
        if (fromMenu) {
            // The first summary button, then the menu's first item.
            xdo({QStringLiteral("mousemove"), QStringLiteral("--window"), frame,
                 QStringLiteral("230"), QStringLiteral("72"), QStringLiteral("click"),
                 QStringLiteral("3")});
            QTest::qWait(500);
            xdo({QStringLiteral("key"), QStringLiteral("Down"), QStringLiteral("Return")});
        } else {
            keys(frame, {QStringLiteral("space")}); // the first summary button
            QTest::qWait(500);
            keys(frame, {QStringLiteral("alt+1")});
        }
        const QString call = waitForWindow(QStringLiteral("^CALL$"));
        if (!call.isEmpty())
            keys(call, {QStringLiteral("alt+d")});
        return call;
    }

    // The call dialog's status line said text; false after ms.
    bool waitForStatus(const QByteArray& text, int ms) {
        const QByteArray line = "call status \"" + text + "\"";
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms) {
            log += program.readAllStandardError();
            if (log.contains(line))
                return true;
            program.waitForReadyRead(20);
        }
        log += program.readAllStandardError();
        return log.contains(line);
    }

    QByteArray log;

    ~Home() {
        if (program.state() != QProcess::NotRunning) {
            program.kill();
            program.waitForFinished(3000);
        }
    }
};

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
        qint64 busyAt = -1;
        for (const ModemEmulator::Timed& s : modem.sent()) {
            if (s.text.contains("BUSY"))
                busyAt = s.ms;
        }
        QVERIFY(busyAt >= 0);
        const QList<ModemEmulator::Timed> bytes = modem.receivedBytes();
        qsizetype hangAt = -1;
        const qint64 plus = timeOf(bytes, 0, "+++ATH0\r", &hangAt);
        QVERIFY2(near(plus - busyAt, 3500), QByteArray::number(plus - busyAt));
        const qint64 hungUp = bytes[hangAt + 7].ms;
        const qint64 redial = timeOf(bytes, hangAt, "ATDT5551234\r");
        QVERIFY2(near(redial - hungUp, 1000), QByteArray::number(redial - hungUp));
        QCOMPARE(modem.received(),
                 QByteArray("ATE1Q0M1X1V1\rATZ\rATDT5551234\r+++ATH0\rATDT5551234\r"));
        QTest::qWait(200);
        screenshot(QStringLiteral("call.png"));

        // The echo alone: after the dial delay and a second, the prompt.
        const QString info = waitForWindow(QStringLiteral("^INFO$"), 10000);
        QVERIFY(!info.isEmpty());
        const qint64 promptAt = modem.now();
        const qint64 redialEnd = modem.lines().back().ms;
        QVERIFY2(promptAt - redialEnd >= 1800, QByteArray::number(promptAt - redialEnd));
        keys(info, {QStringLiteral("Return")});
        QVERIFY(modem.waitForLines(6, 10000));
        QCOMPARE(modem.lines().back().text, QByteArray("+++ATH0"));

        // A prefix typed into the Add dialog, then Ok writes prefix.lst in
        // the root of the drive (the home folder).
        QTest::qWait(300);
        keys(call, {QStringLiteral("alt+a")});
        const QString add = waitForWindow(QStringLiteral("^Add Prefix Item$"));
        QVERIFY(!add.isEmpty());
        type(add, QStringLiteral("Out"));
        keys(add, {QStringLiteral("Tab")});
        type(add, QStringLiteral("9,"));
        keys(add, {QStringLiteral("Return")});
        QTest::qWait(300);
        keys(call, {QStringLiteral("alt+o")});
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

        h.program.terminate();
        QVERIFY(h.program.waitForFinished(15000));
        QCOMPARE(h.program.exitCode(), 0);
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
        QVERIFY2(h.waitForStatus("Dialing Error", 1000), h.log.constData());
        QVERIFY2(h.modem.now() - goneAt < 1000, QByteArray::number(h.modem.now() - goneAt));
        QTest::qWait(200);
        screenshot(QStringLiteral("call-modem-gone.png"));

        const pid_t pid = pid_t(h.program.processId());
        const auto cpuSeconds = [pid] {
            QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
            if (!stat.open(QIODevice::ReadOnly))
                return -1.0;
            // utime and stime are the 12th and 13th fields after the name.
            const QByteArray line = stat.readAll();
            const QList<QByteArray> f = line.mid(line.lastIndexOf(')') + 2).split(' ');
            return (f.value(11).toDouble() + f.value(12).toDouble()) / double(sysconf(_SC_CLK_TCK));
        };
        const double before = cpuSeconds();
        QTest::qWait(2000);
        const double used = cpuSeconds() - before;
        QVERIFY2(before >= 0 && used < 0.2, QByteArray::number(used));
        QVERIFY(waitForNoWindow(QStringLiteral("^INFO$"), 100));

        // No descriptor of the program leads to the modem's line any more.
        const QString device = h.modem.device();
        for (const QFileInfo& fd :
             QDir(QStringLiteral("/proc/%1/fd").arg(pid)).entryInfoList(QDir::System)) {
            QVERIFY2(!fd.symLinkTarget().startsWith(device), qPrintable(fd.symLinkTarget()));
        }
        // The modem back on COM2: Dial opens the port again.
        ModemEmulator again;
        QVERIFY(again.linkAs(h.config + QStringLiteral("/vellbook/dosdevices"), 2));
        keys(call, {QStringLiteral("alt+d")});
        QVERIFY(again.waitForLines(1, 5000));
        // The configuration went out once in this run already.
        QCOMPARE(again.lines().front().text, QByteArray("ATZ"));
        keys(call, {QStringLiteral("Escape")});
        QVERIFY(h.waitForStatus("Dial Cancelled.", 10000));

        h.program.terminate();
        QVERIFY(h.program.waitForFinished(15000));
        QCOMPARE(h.program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(h.program.exitCode(), 0);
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
        // A second's wait, a second's pause, then half-way into the tildes.
        QTest::qWait(2700);
        QCOMPARE(h.modem.lines().size(), 3);
        h.program.terminate();
        QVERIFY(h.program.waitForFinished(15000));
        QCOMPARE(h.program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(h.program.exitCode(), 0);
        QCOMPARE(h.modem.received(), QByteArray("ATE1Q0M1X1V1\rATZ\rATDT5551234\r+++ATH0\r"));
        QFile f(h.prefixes);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray::fromHex("000003000100"
                                                  "00"));
    }
};

QTEST_GUILESS_MAIN(TestDialling)
#include "tst_dial.moc"
