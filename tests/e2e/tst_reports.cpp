// Printed reports of the whole program, on a CUPS scheduler of the test's own
// with a CUPS-PDF queue as the default printer: a book of 60 records grouped
// by City in rows to that queue (the job in the scheduler's list and in the
// queue's PDF), the same report with no printer into a named PDF, a loaded
// template in columns to a text file, one record from the detail page, a
// template saved and deleted again, jobs the scheduler does not take, and a
// full book's progress window and Cancel.

#include "BookFiles.h"
#include "CupsSandbox.h"
#include "Files.h"
#include "ProgramSession.h"
#include "bench/BookGenerator.h"
#include "core/BookFile.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace vb;
using namespace vb::test;
using namespace vb::test::screen;

namespace {

QString run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    p.waitForFinished(kDeadline);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Keys to the window whose title matches, once it shows.
bool press(const QString& pattern, const QString& keys) {
    const QString w = waitForWindow(pattern);
    return !w.isEmpty() && screen::keys(w, keys);
}

// A text typed into the window whose title matches, then Return.
bool answer(const QString& pattern, const QString& text) {
    const QString w = waitForWindow(pattern);
    return !w.isEmpty() && type(w, text) && screen::keys(w, QStringLiteral("Return"));
}

// Low byte first: 8990 is 0x231E and becomes 1E 23. A negative value keeps its two's complement
// bits, so -1 becomes FF FF.
QByteArray le16(int v) {
    return QByteArray(1, char(v & 0xFF)) + QByteArray(1, char((v >> 8) & 0xFF));
}

// The 60 records: Firm 00 … Firm 59, five cities (one of them none).
const char* const kCities[] = {"Oslo", "Paris", "", "Rome", "Bergen"};

struct Person {
    QByteArray company, first, last, city, phone, date;
};

// Record i is built from its number alone, so the book and the expected reports can be computed
// separately and still agree. Number 7 gives Firm 07, Ann07, Lee07, no city (7 % 5 is 2), 555-0107
// and 1997/05/17. Even numbers have no date; odd ones get a day from 11 to 29, which keeps it two
// digits long and valid in May.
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
    return bookBytes(list);
}

// The position in this list is the field number used throughout: by texts in book(), fieldOf(),
// the flags in block() and the group field of a template.
const QByteArrayList kShortNames = {"Company",    "First",      "Last", "Address 1", "Address 2",
                                    "City",       "State",      "Zip",  "Country",   "Phone 1",
                                    "Phone 2",    "Cellular",   "Fax",  "Email",     "Type",
                                    "Category 1", "Category 2", "Date", "Notes"};

// The text a report shows for field f, empty for fields the test records leave blank. The date is
// the one value that differs from its stored form: 1997/05/17 is cut up and put together as
// 05/17/1997.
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
            // City is left out of the records because the group heading already shows it. A blank
            // value adds no line here, since significant() drops blank lines from the text this
            // list is compared with.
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

// Fills with spaces up to width; longer text comes back whole, not cut.
QByteArray padded(const QByteArray& text, int width) {
    return text.size() >= width ? text : text + QByteArray(width - text.size(), ' ');
}

// The font part of a template, 50 bytes long: 18 fixed bytes, then the 15 letters of the face name
// filled with zeros to 32. The length 18 has to be given, because the literal contains zero bytes
// and would otherwise end at the first of them.
QByteArray defaultFont() {
    return QByteArray("\x29\x00\x00\x00\x00\x00\x00\x00\x90\x01"
                      "\x00\x00\x00\x00\x07\x02\x02\x02",
                      18) +
           QByteArray("Times New Roman") + QByteArray(17, '\0');
}

// The options part of a template: 19 field flags and six more values, 16 bits each, 50 bytes in
// all. Orientation and layout are each stored as a pair of opposite flags, so exactly one of a
// pair is 1.
QByteArray block(std::initializer_list<int> fields, bool columns, bool landscape) {
    QByteArray b;
    for (int f = 0; f < 19; ++f)
        b += le16(std::find(fields.begin(), fields.end(), f) != fields.end());
    for (int v : {0, 1, int(!landscape), int(landscape), int(columns), int(!columns)})
        b += le16(v);
    return b;
}

// One template as stored in data.rpt. The name has a length in front and no terminator, so the
// size varies with it: "Columns" makes 115 bytes and "Mine" 112. groupBy is a field number, or -1
// where no group was chosen.
QByteArray templateBytes(const QByteArray& name, const QByteArray& options, int groupBy,
                         int orderBy) {
    return le16(8990) + le16(int(name.size())) + name + options + le16(groupBy) + le16(orderBy) +
           defaultFont();
}

// Company, Last Name, City and Phone 1 in columns, landscape, grouped by City.
const QByteArray kColumnsTemplate = templateBytes("Columns", block({0, 2, 5, 9}, true, true), 5, 0);

// The program on this test's book, printing to the scheduler at cupsServer.
class Program : public ProgramSession {
public:
    Program(const QString& dir, const QString& cupsServer)
        : ProgramSession(dir, {QStringLiteral("CUPS_SERVER=") + cupsServer}) {}
    // The "printed pages=N lines=L job=J" line of the next job.
    QString waitForPrinted() {
        return waitFor(QStringLiteral("printed pages=(\\d+) lines=(\\d+) job=(\\d+)")).captured();
    }
    // Exit, once every dialog has gone; whether the program ended well.
    bool exit() {
        return press(QStringLiteral("^Vellumark Book - "), QStringLiteral("alt+x")) && waitForEnd();
    }
};

// A full book: 16380 records, a third of them with notes.
QByteArray fullBook() {
    SequenceCounter seq;
    const std::unique_ptr<RecordList> list = bench::BookGenerator().makeBook(seq);
    return bookBytes(*list);
}

const QString kBook = QStringLiteral("^Vellumark Book - ");
const QString kOptions = QStringLiteral("^PRINT OPTIONS$");
const QString kTarget = QStringLiteral("^REPORT TARGET$");
const QString kLoadTemplate = QStringLiteral("^LOAD TEMPLATE$");
// The report into a file: an Alt letter would check File only a moment
// later, after the Return; the arrow key moves the check from Printer at
// once.
const QString kToFile = QStringLiteral("Down Return");

} // namespace

class TestReports : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        QVERIFY2(QFile::exists(qEnvironmentVariable("VELLBOOK")), "VELLBOOK names the program");
        QVERIFY2(!qEnvironmentVariable("DISPLAY").isEmpty(), "run in desktop-session.sh");
        QVERIFY2(!m_cups.server().isEmpty(), "the private scheduler starts");
    }

    void init() {
        QVERIFY(m_dir.isValid());
        QVERIFY(writeFile(m_dir.filePath(QStringLiteral("DATA.dat")), book()));
        // A case that stopped the scheduler leaves it to be started again.
        QVERIFY(m_cups.start());
    }

    // Group By City (the list's second entry) and OK, then the printer.
    void rowsGroupedByCityOnTheQueue() {
        const QStringList before = m_cups.pdfFiles();
        Program p(m_dir.path(), m_cups.server());
        QVERIFY(press(kBook, QStringLiteral("alt+p")));
        QVERIFY(press(kOptions, QStringLiteral("alt+g Down Return")));
        QVERIFY(press(kTarget, QStringLiteral("Return")));
        const QString printed = p.waitForPrinted();
        QVERIFY(!printed.isEmpty());
        // The job the program counted as printed is the scheduler's; once
        // the scheduler has done with it, its PDF is whole.
        const QString job =
            QStringLiteral("VellPDF-") +
            QRegularExpression(QStringLiteral("job=(\\d+)")).match(printed).captured(1);
        QVERIFY(m_cups.jobs().contains(job));
        QVERIFY2(waitUntil([&] { return m_cups.completedJobs().contains(job); }),
                 "the queue finished the job");
        QStringList added = m_cups.pdfFiles();
        for (const QString& name : before)
            added.removeAll(name);
        QCOMPARE(added.size(), 1);
        const QString pdf = QDir(m_cups.outdir()).filePath(added.front());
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
        Program p(m_dir.path(), QStringLiteral("/nonexistent/cups.sock"));
        QVERIFY(press(kBook, QStringLiteral("alt+p")));
        QVERIFY(press(kOptions, QStringLiteral("alt+g Down Return")));
        QVERIFY(press(kTarget, QStringLiteral("Return")));
        QVERIFY(answer(QStringLiteral("^Print to PDF File$"), pdf));
        const QString printed = p.waitForPrinted();
        QVERIFY(!printed.isEmpty());
        QVERIFY(QFile::exists(pdf));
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
        QVERIFY(writeFile(m_dir.filePath(QStringLiteral("data.rpt")),
                          le16(1) + le16(1) + le16(1) + kColumnsTemplate + QByteArray(1, '\0')));
        const QString out = m_dir.filePath(QStringLiteral("columns.txt"));
        Program p(m_dir.path(), m_cups.server());
        QVERIFY(press(kBook, QStringLiteral("alt+p")));
        QVERIFY(press(kOptions, QStringLiteral("alt+l")));
        QVERIFY(press(kLoadTemplate, QStringLiteral("Return")));
        QVERIFY(waitForNoWindow(kLoadTemplate));
        QVERIFY(press(kOptions, QStringLiteral("Return")));
        QVERIFY(press(kTarget, kToFile));
        QVERIFY(answer(QStringLiteral("^Save Report$"), out));
        QVERIFY(p.waitFor(QStringLiteral("written ")).hasMatch());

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
        Program p(m_dir.path(), m_cups.server());
        QVERIFY(press(kBook, QStringLiteral("alt+s")));
        QVERIFY(answer(QStringLiteral("^Search$"), QStringLiteral("Firm 07")));
        QVERIFY(p.waitFor(QStringLiteral("shown detail position=7 ")).hasMatch());
        QVERIFY(press(kBook, QStringLiteral("alt+p")));
        QVERIFY(press(kOptions, QStringLiteral("Return")));
        QVERIFY(press(kTarget, kToFile));
        QVERIFY(answer(QStringLiteral("^Save Report$"), out));
        QVERIFY(p.waitFor(QStringLiteral("written ")).hasMatch());
        QByteArray expected;
        const Person r = person(7);
        for (int f = 0; f < 19; ++f) {
            expected += kShortNames[f] + "\r\n";
            const QByteArray v = fieldOf(r, f);
            expected += (v.isEmpty() ? QByteArray(" ") : "   " + v) + "\r\n";
        }
        QCOMPARE(readAll(out), expected);
        QVERIFY(press(kBook, QStringLiteral("alt+o"))); // back to the contents
        QVERIFY(p.waitForScreen(QStringLiteral("first=0 ")).size() > 0);
        QVERIFY(p.exit());
    }

    void templateSavedAndDeleted() {
        const QString file = m_dir.filePath(QStringLiteral("data.rpt"));
        QVERIFY(
            writeFile(file, le16(1) + le16(1) + le16(1) + kColumnsTemplate + QByteArray(1, '\0')));
        Program p(m_dir.path(), m_cups.server());
        QVERIFY(press(kBook, QStringLiteral("alt+p")));
        QVERIFY(press(kOptions, QStringLiteral("alt+s")));
        QVERIFY(answer(QStringLiteral("^SAVE TEMPLATE$"), QStringLiteral("Mine")));
        QVERIFY(waitForNoWindow(QStringLiteral("^SAVE TEMPLATE$")));
        const QByteArray mine = templateBytes(
            "Mine",
            block({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18}, false, false),
            -1, 0);
        const QByteArray saved =
            le16(2) + le16(2) + le16(1) + kColumnsTemplate + mine + QByteArray(1, '\0');
        waitUntil([&] { return readAll(file) == saved; });
        QCOMPARE(readAll(file), saved);

        QVERIFY(press(kOptions, QStringLiteral("alt+l")));
        QVERIFY(press(kLoadTemplate, QStringLiteral("Down alt+d")));
        QVERIFY(press(QStringLiteral("^Question$"), QStringLiteral("alt+y")));
        QVERIFY(waitForNoWindow(QStringLiteral("^Question$")));
        const QByteArray deleted =
            le16(1) + le16(2) + le16(1) + kColumnsTemplate + QByteArray(1, '\0');
        waitUntil([&] { return readAll(file) == deleted; });
        QCOMPARE(readAll(file), deleted);
        QVERIFY(press(kLoadTemplate, QStringLiteral("Escape")));
        QVERIFY(waitForNoWindow(kLoadTemplate));
        QVERIFY(press(kOptions, QStringLiteral("Escape")));
        QVERIFY(waitForNoWindow(kOptions));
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
        const QStringList jobs = m_cups.jobs();
        const QStringList pdfs = m_cups.pdfFiles();
        Program p(m_dir.path(), m_cups.server());
        QVERIFY(press(kBook, QStringLiteral("alt+p")));
        QVERIFY(press(kOptions, QStringLiteral("Return")));
        QVERIFY(!waitForWindow(kTarget).isEmpty());
        m_cups.command(how);
        QVERIFY(press(kTarget, QStringLiteral("Return")));
        if (how == QStringLiteral("freeze")) {
            QVERIFY(p.waitFor(QStringLiteral("sending job to VellPDF")).hasMatch());
            m_cups.command(QStringLiteral("kill"));
        }
        QVERIFY(p.waitFor(QStringLiteral("reported: The printer reported an error. The report "
                                         "was not printed completely."))
                    .hasMatch());
        QVERIFY(press(QStringLiteral("^ERROR$"), QStringLiteral("Return")));
        QVERIFY(waitForNoWindow(QStringLiteral("^ERROR$")));
        QVERIFY(p.exit());
        QVERIFY(!p.log().contains(QStringLiteral("printed pages=")));
        if (how == QStringLiteral("reject"))
            m_cups.command(QStringLiteral("accept"));
        else
            QVERIFY(m_cups.start());
        QCOMPARE(m_cups.jobs(), jobs);
        QCOMPARE(m_cups.pdfFiles(), pdfs);
    }

    // A full book in rows grouped by City: the progress window is up within
    // 200 ms of OK in REPORT TARGET, and Cancel while the report is laid
    // out prints nothing.
    void fullBookShowsItsProgressAtOnce() {
        QVERIFY(writeFile(m_dir.filePath(QStringLiteral("DATA.dat")), fullBook()));
        const QStringList jobs = m_cups.jobs();
        const QStringList pdfs = m_cups.pdfFiles();
        Program p(m_dir.path(), m_cups.server());
        QVERIFY(press(kBook, QStringLiteral("alt+p")));
        QVERIFY(press(kOptions, QStringLiteral("alt+g Down Return")));
        const QString target = waitForWindow(kTarget);
        QVERIFY(!target.isEmpty());
        QVERIFY(focus(target));
        QElapsedTimer t;
        t.start();
        QVERIFY(keys(QStringLiteral("Return")));
        QString progress;
        while (progress.isEmpty() && t.elapsed() < 10000)
            progress = windows(QStringLiteral("^Printing$")).value(0);
        const qint64 shown = t.elapsed();
        qInfo("progress window after %lld ms", static_cast<long long>(shown));
        QVERIFY2(shown < 200, qPrintable(QStringLiteral("%1 ms").arg(shown)));
        QVERIFY(keys(progress, QStringLiteral("Escape")));
        QVERIFY(p.waitFor(QStringLiteral("cancelled while laying out")).hasMatch());
        QVERIFY(waitForNoWindow(QStringLiteral("^Printing$")));
        QVERIFY(p.exit());
        QVERIFY(!p.log().contains(QStringLiteral("printed pages=")));
        QCOMPARE(m_cups.jobs(), jobs);
        QCOMPARE(m_cups.pdfFiles(), pdfs);
    }

private:
    CupsSandbox m_cups;
    QTemporaryDir m_dir;
};

// The test opens no window itself, so a core application is enough; it still supplies the event
// loop that QTest::qWait() runs.
QTEST_GUILESS_MAIN(TestReports)
#include "tst_reports.moc"
