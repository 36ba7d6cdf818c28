// Printed reports of the whole program, on a CUPS scheduler of the test's own
// with a CUPS-PDF queue as the default printer: a book of 60 records grouped
// by City in rows to that queue, the same report with no printer into a
// named PDF, a loaded template in columns to a text file, one record from
// the detail page, and a template saved and deleted again.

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
    // The "printed pages=N lines=L" line of the last job.
    QString waitForPrinted(int ms = 20000) {
        const QRegularExpression re(QStringLiteral("printed pages=(\\d+) lines=(\\d+)"));
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms) {
            m_log += QString::fromLocal8Bit(m_proc.readAllStandardError());
            const auto m = re.match(m_log);
            if (m.hasMatch())
                return m.captured();
            m_proc.waitForReadyRead(100);
        }
        qWarning().noquote() << "log so far:" << m_log;
        return {};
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

private:
    QTemporaryDir m_cups;
    QTemporaryDir m_dir;
    QTemporaryDir m_home;
    QString m_server;
    QString m_pdfDir;
};

QTEST_GUILESS_MAIN(TestReports)
#include "tst_reports.moc"
