// Printed reports of the whole program, on a CUPS scheduler of the test's own
// with a CUPS-PDF queue as the default printer: a book of 60 records grouped
// by City in rows to that queue (the job in the scheduler's list and in the
// queue's PDF), the same report with no printer into a named PDF, a loaded
// template in columns to a text file, one record from the detail page, a
// template saved and deleted again, jobs the scheduler does not take, and a
// full book's progress window and Cancel.

#include "bench/BookGenerator.h"
#include "core/BookFile.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace vb;

namespace {

QString xdotool() {
    return qEnvironmentVariable("XDOTOOL", QStringLiteral("xdotool"));
}

QString run(const QString& program, const QStringList& args, int ms = 30000) {
    QProcess p;
    p.start(program, args);
    p.waitForFinished(ms);
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString waitForWindow(const QString& pattern, int ms = 15000) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        const QStringList ids =
            run(xdotool(), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                            QStringLiteral("--name"), pattern})
                .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        if (!ids.isEmpty())
            return ids.back();
        QTest::qWait(100);
    }
    return {};
}

// Keys, one xdotool word each, to the window whose title matches.
bool keys(const QString& pattern, const QStringList& keys) {
    const QString w = waitForWindow(pattern);
    if (w.isEmpty()) {
        qWarning() << "no window" << pattern;
        return false;
    }
    QTest::qWait(200);
    run(xdotool(), {QStringLiteral("windowfocus"), QStringLiteral("--sync"), w});
    // A mnemonic clicks its button a moment later; the next key waits for it.
    for (const QString& k : keys) {
        run(xdotool(), {QStringLiteral("key"), QStringLiteral("--clearmodifiers"), k});
        QTest::qWait(250);
    }
    return true;
}

bool type(const QString& pattern, const QString& text) {
    const QString w = waitForWindow(pattern);
    if (w.isEmpty()) {
        qWarning() << "no window" << pattern;
        return false;
    }
    QTest::qWait(300);
    run(xdotool(), {QStringLiteral("windowfocus"), QStringLiteral("--sync"), w});
    run(xdotool(), {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("5"), text});
    run(xdotool(), {QStringLiteral("key"), QStringLiteral("Return")});
    return true;
}

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

bool waitForFile(const QString& path, int ms = 20000) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        if (QFileInfo(path).size() > 0)
            return true;
        QTest::qWait(100);
    }
    return false;
}

QByteArray le16(int v) {
    return QByteArray(1, char(v & 0xFF)) + QByteArray(1, char((v >> 8) & 0xFF));
}

// The 60 records: Firm 00 … Firm 59, five cities (one of them none).
const char* const kCities[] = {"Oslo", "Paris", "", "Rome", "Bergen"};

struct Person {
    QByteArray company, first, last, city, phone, date;
};

Person person(int i) {
    const QByteArray n = QByteArray::number(i).rightJustified(2, '0');
    return {"Firm " + n,
            "Ann" + n,
            "Lee" + n,
            kCities[i % 5],
            "555-01" + n,
            i % 2 ? QByteArray("1997/05/" + QByteArray::number(10 + i % 20)) : QByteArray()};
}

QByteArray book() {
    SequenceCounter seq;
    RecordList list;
    for (int i = 0; i < 60; ++i) {
        const Person p = person(i);
        std::vector<QByteArray> texts(19);
        texts[0] = p.company;
        texts[1] = p.first;
        texts[2] = p.last;
        texts[5] = p.city;
        texts[9] = p.phone;
        texts[17] = p.date;
        auto rec = std::make_unique<AddressRecord>(seq.next());
        rec->setTexts(texts);
        list.file(std::move(rec));
    }
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    BookFile::write(out, list, SortKey{});
    return out.data();
}

const QByteArrayList kShortNames = {"Company",    "First",      "Last", "Address 1", "Address 2",
                                    "City",       "State",      "Zip",  "Country",   "Phone 1",
                                    "Phone 2",    "Cellular",   "Fax",  "Email",     "Type",
                                    "Category 1", "Category 2", "Date", "Notes"};

QByteArray fieldOf(const Person& p, int f) {
    switch (f) {
    case 0:
        return p.company;
    case 1:
        return p.first;
    case 2:
        return p.last;
    case 5:
        return p.city;
    case 9:
        return p.phone;
    case 17: // shown as MM/DD/YYYY
        return p.date.isEmpty() ? QByteArray()
                                : p.date.mid(5, 2) + '/' + p.date.mid(8, 2) + '/' + p.date.left(4);
    default:
        return {};
    }
}

// The groups in report order: none first, then the cities in byte order.
QList<QList<int>> groups() {
    QList<QList<int>> out;
    for (const char* city : {"", "Bergen", "Oslo", "Paris", "Rome"}) {
        QList<int> members;
        for (int i = 0; i < 60; ++i) {
            if (person(i).city == city)
                members << i;
        }
        out << members;
    }
    return out;
}

// The report in rows grouped by City as its lines read on paper.
QStringList rowsGroupedByCity() {
    QStringList lines;
    for (const QList<int>& g : groups()) {
        const Person first = person(g.front());
        lines << (first.city.isEmpty() ? QStringLiteral("<EMPTY>")
                                       : QString::fromLatin1(first.city));
        for (int i : g) {
            for (int f = 0; f < 19; ++f) {
                if (f == 5)
                    continue;
                lines << QString::fromLatin1(kShortNames[f]);
                const QByteArray v = fieldOf(person(i), f);
                if (!v.isEmpty())
                    lines << QString::fromLatin1(v);
            }
        }
    }
    return lines;
}

// Text without empty lines, each line trimmed.
QStringList significant(const QString& text) {
    QStringList out;
    for (const QString& l : text.split(QRegularExpression(QStringLiteral("[\n\f]")))) {
        const QString t = l.trimmed();
        if (!t.isEmpty())
            out << t;
    }
    return out;
}

QByteArray padded(const QByteArray& text, int width) {
    return text.size() >= width ? text : text + QByteArray(width - text.size(), ' ');
}

QByteArray defaultFont() {
    return QByteArray("\x29\x00\x00\x00\x00\x00\x00\x00\x90\x01"
                      "\x00\x00\x00\x00\x07\x02\x02\x02",
                      18) +
           QByteArray("Times New Roman") + QByteArray(17, '\0');
}

QByteArray block(std::initializer_list<int> fields, bool columns, bool landscape) {
    QByteArray b;
    for (int f = 0; f < 19; ++f)
        b += le16(std::find(fields.begin(), fields.end(), f) != fields.end());
    for (int v : {0, 1, int(!landscape), int(landscape), int(columns), int(!columns)})
        b += le16(v);
    return b;
}

QByteArray templateBytes(const QByteArray& name, const QByteArray& options, int groupBy,
                         int orderBy) {
    return le16(8990) + le16(int(name.size())) + name + options + le16(groupBy) + le16(orderBy) +
           defaultFont();
}

// Company, Last Name, City and Phone 1 in columns, landscape, grouped by City.
const QByteArray kColumnsTemplate = templateBytes("Columns", block({0, 2, 5, 9}, true, true), 5, 0);

class Program {
public:
    Program(const QString& dir, const QString& home, const QString& cupsServer) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* v : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
            env.insert(QString::fromLatin1(v), home + QLatin1Char('/') + QString::fromLatin1(v));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home + QStringLiteral("/runtime"));
        QDir().mkpath(home + QStringLiteral("/runtime"));
        QFile::setPermissions(home + QStringLiteral("/runtime"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        env.insert(QStringLiteral("CUPS_SERVER"), cupsServer);
        env.insert(QStringLiteral("QT_LOGGING_RULES"),
                   QStringLiteral("vellbook.reports.debug=true;vellbook.printing.debug=true"));
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        m_proc.setProcessEnvironment(env);
        m_proc.setWorkingDirectory(dir);
        m_proc.start(qEnvironmentVariable("VELLBOOK"), {});
    }
    ~Program() {
        if (m_proc.state() != QProcess::NotRunning) {
            m_proc.kill();
            m_proc.waitForFinished(3000);
        }
    }
    // The first trace line matching the pattern.
    QRegularExpressionMatch waitFor(const QString& pattern, int ms = 20000) {
        const QRegularExpression re(pattern);
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms) {
            m_log += QString::fromLocal8Bit(m_proc.readAllStandardError());
            const auto m = re.match(m_log);
            if (m.hasMatch())
                return m;
            m_proc.waitForReadyRead(100);
        }
        qWarning().noquote() << "waiting for" << pattern << "; log so far:" << m_log;
        return {};
    }
    // The "printed pages=N lines=L job=J" line of the last job.
    QString waitForPrinted(int ms = 20000) {
        return waitFor(QStringLiteral("printed pages=(\\d+) lines=(\\d+) job=(\\d+)"), ms)
            .captured();
    }
    QString log() {
        m_log += QString::fromLocal8Bit(m_proc.readAllStandardError());
        return m_log;
    }
    bool exit() {
        if (!keys(QStringLiteral("^Vellumark Book - "), {QStringLiteral("alt+x")}))
            return false;
        if (m_proc.state() != QProcess::NotRunning)
            m_proc.waitForFinished(15000);
        return m_proc.state() == QProcess::NotRunning &&
               m_proc.exitStatus() == QProcess::NormalExit && m_proc.exitCode() == 0;
    }

private:
    QProcess m_proc;
    QString m_log;
};

// A full book: 16380 records, a third of them with notes.
QByteArray fullBook() {
    SequenceCounter seq;
    const std::unique_ptr<RecordList> list = bench::BookGenerator().makeBook(seq);
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    BookFile::write(out, *list, SortKey{});
    return out.data();
}

const QString kBook = QStringLiteral("^Vellumark Book - ");
const QString kOptions = QStringLiteral("^PRINT OPTIONS$");
const QString kTarget = QStringLiteral("^REPORT TARGET$");

} // namespace

class TestReports : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        QVERIFY2(QFile::exists(qEnvironmentVariable("VELLBOOK")), "VELLBOOK names the program");
        QVERIFY2(!qEnvironmentVariable("DISPLAY").isEmpty(), "run under xvfb-run");
        QVERIFY(m_cups.isValid());
        QProcess start;
        start.start(QStringLiteral("sh"),
                    {qEnvironmentVariable("CUPS_SANDBOX"), QStringLiteral("start"), m_cups.path()});
        QVERIFY(start.waitForFinished(30000));
        QVERIFY2(start.exitCode() == 0, start.readAllStandardError().constData());
        m_server = QString::fromLocal8Bit(start.readAllStandardOutput()).trimmed();
        m_pdfDir =
            QString::fromLocal8Bit(readAll(m_cups.filePath(QStringLiteral("outdir")))).trimmed();
        QVERIFY(!m_server.isEmpty());
    }
    void cleanupTestCase() {
        QProcess::execute(QStringLiteral("sh"), {qEnvironmentVariable("CUPS_SANDBOX"),
                                                 QStringLiteral("stop"), m_cups.path()});
    }

    void init() {
        QVERIFY(m_dir.isValid() && m_home.isValid());
        QFile f(m_dir.filePath(QStringLiteral("DATA.dat")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(book());
        // A case that stopped the scheduler leaves it to be started again.
        if (!QFile::exists(m_cups.filePath(QStringLiteral("cupsd.pid"))))
            QVERIFY(!sandbox(QStringLiteral("start")).isEmpty());
    }

    // Group By City (the list's second entry) and OK, then the printer.
    void rowsGroupedByCityOnTheQueue() {
        const QStringList before = QDir(m_pdfDir).entryList({QStringLiteral("*.pdf")});
        Program p(m_dir.path(), m_home.path(), m_server);
        QVERIFY(keys(kBook, {QStringLiteral("alt+p")}));
        QVERIFY(keys(kOptions,
                     {QStringLiteral("alt+g"), QStringLiteral("Down"), QStringLiteral("Return")}));
        QVERIFY(keys(kTarget, {QStringLiteral("Return")}));
        const QString printed = p.waitForPrinted();
        QVERIFY(!printed.isEmpty());
        // The job the program counted as printed is the scheduler's.
        const QString job =
            QRegularExpression(QStringLiteral("job=(\\d+)")).match(printed).captured(1);
        QVERIFY(schedulerJobs().contains(QStringLiteral("VellPDF-") + job));

        QString pdf;
        QElapsedTimer t;
        t.start();
        while (pdf.isEmpty() && t.elapsed() < 60000) {
            for (const QString& name : QDir(m_pdfDir).entryList({QStringLiteral("*.pdf")})) {
                if (!before.contains(name))
                    pdf = QDir(m_pdfDir).filePath(name);
            }
            QTest::qWait(200);
        }
        QVERIFY2(!pdf.isEmpty(), "the queue wrote its PDF");
        QTest::qWait(500);
        const QString info = run(QStringLiteral("pdfinfo"), {pdf});
        QFile::remove(pdf);
        const auto m =
            QRegularExpression(QStringLiteral("pages=(\\d+) lines=(\\d+)")).match(printed);
        const int pages = m.captured(1).toInt();
        const int lines = m.captured(2).toInt();
        // Every line of the report on its page, no more pages than it needs.
        int expectedLines = 0;
        for (const QList<int>& g : groups())
            expectedLines += 1 + int(g.size()) * (2 * 18 + 1);
        QCOMPARE(pages, (expectedLines + lines - 1) / lines);
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(pages))),
                 qPrintable(info));
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+595 x 842 pts"))),
                 qPrintable(info));
        QVERIFY(p.exit());
    }

    void sameReportWithoutPrinterIntoNamedPdf() {
        const QString pdf = m_dir.filePath(QStringLiteral("report.pdf"));
        Program p(m_dir.path(), m_home.path(), QStringLiteral("/nonexistent/cups.sock"));
        QVERIFY(keys(kBook, {QStringLiteral("alt+p")}));
        QVERIFY(keys(kOptions,
                     {QStringLiteral("alt+g"), QStringLiteral("Down"), QStringLiteral("Return")}));
        QVERIFY(keys(kTarget, {QStringLiteral("Return")}));
        QVERIFY(type(QStringLiteral("^Print to PDF File$"), pdf));
        const QString printed = p.waitForPrinted();
        QVERIFY(!printed.isEmpty());
        QVERIFY(waitForFile(pdf));
        const QString pages =
            QRegularExpression(QStringLiteral("pages=(\\d+)")).match(printed).captured(1);
        const QString info = run(QStringLiteral("pdfinfo"), {pdf});
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(pages))),
                 qPrintable(info));
        QVERIFY(info.contains(QStringLiteral("Title:           Printing Data")));
        const QString text =
            run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        QCOMPARE(significant(text), rowsGroupedByCity());
        QVERIFY(p.exit());
    }

    void loadedTemplateInColumnsToTextFile() {
        {
            QFile f(m_dir.filePath(QStringLiteral("data.rpt")));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(le16(1) + le16(1) + le16(1) + kColumnsTemplate + QByteArray(1, '\0'));
        }
        const QString out = m_dir.filePath(QStringLiteral("columns.txt"));
        Program p(m_dir.path(), m_home.path(), m_server);
        QVERIFY(keys(kBook, {QStringLiteral("alt+p")}));
        QVERIFY(keys(kOptions, {QStringLiteral("alt+l")}));
        QVERIFY(keys(QStringLiteral("^LOAD TEMPLATE$"), {QStringLiteral("Return")}));
        QVERIFY(keys(kOptions, {QStringLiteral("Return")}));
        QVERIFY(keys(kTarget, {QStringLiteral("alt+f"), QStringLiteral("Return")}));
        QVERIFY(type(QStringLiteral("^Save Report$"), out));
        QVERIFY(waitForFile(out));

        QByteArray expected = padded("Company", 36) + padded("Last", 12) + padded("City", 16) +
                              padded("Phone 1", 14) + "\r\n";
        for (const QList<int>& g : groups()) {
            expected += padded(" ", 36) + "\r\n";
            for (int i : g) {
                const Person r = person(i);
                expected += padded(r.company, 36) + padded(r.last, 12) +
                            padded(r.city.isEmpty() ? " " : r.city, 16) + padded(r.phone, 14) +
                            "\r\n";
            }
        }
        QCOMPARE(readAll(out), expected);
        QVERIFY(p.exit());
    }

    void oneRecordFromTheDetailPage() {
        const QString out = m_dir.filePath(QStringLiteral("record.txt"));
        Program p(m_dir.path(), m_home.path(), m_server);
        QVERIFY(keys(kBook, {QStringLiteral("alt+s")}));
        QVERIFY(type(QStringLiteral("^Search$"), QStringLiteral("Firm 07")));
        QTest::qWait(1000);
        QVERIFY(keys(kBook, {QStringLiteral("alt+p")}));
        QVERIFY(keys(kOptions, {QStringLiteral("Return")}));
        QVERIFY(keys(kTarget, {QStringLiteral("alt+f"), QStringLiteral("Return")}));
        QVERIFY(type(QStringLiteral("^Save Report$"), out));
        QVERIFY(waitForFile(out));
        QByteArray expected;
        const Person r = person(7);
        for (int f = 0; f < 19; ++f) {
            expected += kShortNames[f] + "\r\n";
            const QByteArray v = fieldOf(r, f);
            expected += (v.isEmpty() ? QByteArray(" ") : "   " + v) + "\r\n";
        }
        QCOMPARE(readAll(out), expected);
        QVERIFY(keys(kBook, {QStringLiteral("alt+o")})); // back to the contents
        QVERIFY(p.exit());
    }

    void templateSavedAndDeleted() {
        const QString file = m_dir.filePath(QStringLiteral("data.rpt"));
        {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(le16(1) + le16(1) + le16(1) + kColumnsTemplate + QByteArray(1, '\0'));
        }
        Program p(m_dir.path(), m_home.path(), m_server);
        QVERIFY(keys(kBook, {QStringLiteral("alt+p")}));
        QVERIFY(keys(kOptions, {QStringLiteral("alt+s")}));
        QVERIFY(type(QStringLiteral("^SAVE TEMPLATE$"), QStringLiteral("Mine")));
        QTest::qWait(500);
        const QByteArray mine = templateBytes(
            "Mine",
            block({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18}, false, false),
            -1, 0);
        QCOMPARE(readAll(file),
                 le16(2) + le16(2) + le16(1) + kColumnsTemplate + mine + QByteArray(1, '\0'));

        QVERIFY(keys(kOptions, {QStringLiteral("alt+l")}));
        QVERIFY(keys(QStringLiteral("^LOAD TEMPLATE$"),
                     {QStringLiteral("Down"), QStringLiteral("alt+d")}));
        QVERIFY(keys(QStringLiteral("^Question$"), {QStringLiteral("alt+y")}));
        QTest::qWait(500);
        QCOMPARE(readAll(file),
                 le16(1) + le16(2) + le16(1) + kColumnsTemplate + QByteArray(1, '\0'));
        QVERIFY(keys(QStringLiteral("^LOAD TEMPLATE$"), {QStringLiteral("Escape")}));
        QVERIFY(keys(kOptions, {QStringLiteral("Escape")}));
        QVERIFY(p.exit());
    }

    // A job the scheduler does not take is reported, is never counted as
    // printed and leaves no job behind: a queue refusing jobs, a scheduler
    // gone before the job, and one that stops while it is handed the job
    // (frozen, then ended once the program has sent it).
    void jobNotTakenIsReported_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("queue refuses jobs") << "reject";
        QTest::newRow("scheduler stopped before") << "stop";
        QTest::newRow("scheduler stopped while the job is sent") << "freeze";
    }
    void jobNotTakenIsReported() {
        QFETCH(QString, how);
        const QStringList jobs = schedulerJobs();
        const QStringList pdfs = QDir(m_pdfDir).entryList({QStringLiteral("*.pdf")});
        Program p(m_dir.path(), m_home.path(), m_server);
        QVERIFY(keys(kBook, {QStringLiteral("alt+p")}));
        QVERIFY(keys(kOptions, {QStringLiteral("Return")}));
        QVERIFY(!waitForWindow(kTarget).isEmpty());
        sandbox(how);
        QVERIFY(keys(kTarget, {QStringLiteral("Return")}));
        if (how == QStringLiteral("freeze")) {
            QVERIFY(p.waitFor(QStringLiteral("sending job to VellPDF")).hasMatch());
            sandbox(QStringLiteral("kill"));
        }
        QVERIFY(p.waitFor(QStringLiteral("reported: The printer reported an error. The report "
                                         "was not printed completely."))
                    .hasMatch());
        QVERIFY(keys(QStringLiteral("^ERROR$"), {QStringLiteral("Return")}));
        QVERIFY(!p.log().contains(QStringLiteral("printed pages=")));
        if (how == QStringLiteral("reject"))
            sandbox(QStringLiteral("accept"));
        else
            QVERIFY(!sandbox(QStringLiteral("start")).isEmpty());
        QCOMPARE(schedulerJobs(), jobs);
        QCOMPARE(QDir(m_pdfDir).entryList({QStringLiteral("*.pdf")}), pdfs);
        QVERIFY(p.exit());
    }

    // A full book in rows grouped by City: the progress window is up within
    // 200 ms of OK in REPORT TARGET, and Cancel while the report is laid
    // out prints nothing.
    void fullBookShowsItsProgressAtOnce() {
        {
            QFile f(m_dir.filePath(QStringLiteral("DATA.dat")));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(fullBook());
        }
        const QStringList jobs = schedulerJobs();
        const QStringList pdfs = QDir(m_pdfDir).entryList({QStringLiteral("*.pdf")});
        Program p(m_dir.path(), m_home.path(), m_server);
        QVERIFY(keys(kBook, {QStringLiteral("alt+p")}));
        QVERIFY(keys(kOptions,
                     {QStringLiteral("alt+g"), QStringLiteral("Down"), QStringLiteral("Return")}));
        const QString target = waitForWindow(kTarget);
        QVERIFY(!target.isEmpty());
        QTest::qWait(300);
        run(xdotool(), {QStringLiteral("windowfocus"), QStringLiteral("--sync"), target});
        QElapsedTimer t;
        t.start();
        run(xdotool(), {QStringLiteral("key"), QStringLiteral("Return")});
        QString progress;
        while (progress.isEmpty() && t.elapsed() < 10000)
            progress = run(xdotool(), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                       QStringLiteral("--name"), QStringLiteral("^Printing$")})
                           .trimmed();
        const qint64 shown = t.elapsed();
        qInfo("progress window after %lld ms", static_cast<long long>(shown));
        QVERIFY2(shown < 200, qPrintable(QStringLiteral("%1 ms").arg(shown)));
        run(xdotool(), {QStringLiteral("key"), QStringLiteral("--window"),
                        progress.section(QLatin1Char('\n'), 0, 0), QStringLiteral("Escape")});
        QVERIFY(p.waitFor(QStringLiteral("cancelled while laying out")).hasMatch());
        QTest::qWait(500);
        QVERIFY(!p.log().contains(QStringLiteral("printed pages=")));
        QCOMPARE(schedulerJobs(), jobs);
        QCOMPARE(QDir(m_pdfDir).entryList({QStringLiteral("*.pdf")}), pdfs);
        QVERIFY(p.exit());
    }

private:
    // A command of the scheduler's script on this test's scheduler; its output.
    QString sandbox(const QString& command) {
        QProcess p;
        p.start(QStringLiteral("sh"),
                {qEnvironmentVariable("CUPS_SANDBOX"), command, m_cups.path()});
        p.waitForFinished(30000);
        return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
    }
    // Every job the scheduler knows, done or not, by its name ("VellPDF-3").
    QStringList schedulerJobs() {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("CUPS_SERVER"), m_server);
        p.setProcessEnvironment(env);
        p.start(QStringLiteral("lpstat"),
                {QStringLiteral("-W"), QStringLiteral("all"), QStringLiteral("-o")});
        p.waitForFinished(30000);
        QStringList names;
        for (const QString& line : QString::fromLocal8Bit(p.readAllStandardOutput())
                                       .split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            names << line.section(QLatin1Char(' '), 0, 0);
        return names;
    }

    QTemporaryDir m_cups;
    QTemporaryDir m_dir;
    QTemporaryDir m_home;
    QString m_server;
    QString m_pdfDir;
};

QTEST_GUILESS_MAIN(TestReports)
#include "tst_reports.moc"
