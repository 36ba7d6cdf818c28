// Envelopes as a user prints them, with HOME in a temporary folder: from the
// record menu of the second of three records, All Following, a new stored
// sender, Yes and Yes into a named PDF (no printer there); then from the
// record page, Current Record, onto the CUPS-PDF queue of a private
// scheduler. The pages are read back with pdftotext -bbox.
//
// With VB_SCREENSHOTS naming a folder, the envelope dialog, the preview
// window and the first printed page are saved there as PNG files.

#include "CupsSandbox.h"
#include "book/BookDialog.h"
#include "core/BookFile.h"
#include "core/FieldCatalog.h"
#include "reports/widgets/QtPrinterPort.h"
#include "settings/SenderList.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QPageLayout>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace vb;

namespace {

QString xdotool() {
    return qEnvironmentVariable("XDOTOOL", QStringLiteral("xdotool"));
}

QString runTool(const QString& program, const QStringList& args, int ms = 10000) {
    QProcess p;
    p.start(program, args);
    p.waitForFinished(ms);
    return QString::fromLocal8Bit(p.readAllStandardOutput());
}

QStringList xdo(const QStringList& args) {
    return runTool(xdotool(), args).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QString waitForWindow(const QString& pattern, int ms = 15000) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        const QStringList ids = xdo({"search", "--onlyvisible", "--name", pattern});
        if (!ids.isEmpty())
            return ids.back();
        QTest::qWait(100);
    }
    return {};
}

bool waitForNoWindow(const QString& pattern, int ms = 10000) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        if (xdo({"search", "--onlyvisible", "--name", pattern}).isEmpty())
            return true;
        QTest::qWait(100);
    }
    return false;
}

void keys(const QString& window, const QStringList& keys) {
    xdo({"windowfocus", "--sync", window});
    for (const QString& k : keys) {
        xdo({"key", "--clearmodifiers", k});
        QTest::qWait(60);
    }
}

void type(const QString& window, const QString& text) {
    xdo({"windowfocus", "--sync", window});
    xdo({"type", "--delay", "20", text});
}

void clickControl(const QString& window, int id, int button) {
    const PixelRect r = BookDialog::find(id)->rect;
    xdo({"mousemove", "--window", window, QString::number(r.left + r.width() / 2),
         QString::number(r.top + r.height() / 2)});
    xdo({"click", QString::number(button)});
}

void screenshot(const QString& name) {
    const QString dir = qEnvironmentVariable("VB_SCREENSHOTS");
    if (!dir.isEmpty())
        runTool(QStringLiteral("import"),
                {"-window", "root", QDir(dir).filePath(name + QStringLiteral(".png"))});
}

QByteArray bookOfThree() {
    const char* const rows[][9] = {
        {"Arden Books", "Ann", "Lee", "1 Quay St", "", "Hull", "Yorks", "HU1 2AB", "England"},
        {"Beacon Clinic", "Bob", "Marsh", "7 Hill Rd", "Unit 4", "Boston", "MA", "02108", "USA"},
        {"Cedar Studio", "", "Novak", "9 Elm Ave", "", "Oslo", "", "0150", "Norway"},
    };
    SequenceCounter seq;
    RecordList list;
    for (const auto& row : rows) {
        auto rec = std::make_unique<AddressRecord>(seq.next());
        for (int k = 0; k < 19; ++k)
            rec->append(k < 9 ? QByteArray(row[k]) : QByteArray());
        list.file(std::move(rec));
    }
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    BookFile::write(out, list, SortKey{});
    return out.data();
}

struct Word {
    double xMin = 0, yMin = 0;
    QString text;
};

// The words of a PDF page, as pdftotext -bbox places them (points from the
// page's top-left corner).
QList<Word> wordsOf(const QString& pdf, int page) {
    const QString html =
        runTool(QStringLiteral("pdftotext"),
                {"-bbox", "-f", QString::number(page), "-l", QString::number(page), pdf, "-"});
    static const QRegularExpression re(
        QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>([^<]*)</word>"));
    QList<Word> out;
    for (auto it = re.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        out.append({m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3)});
    }
    return out;
}

int pagesOf(const QString& pdf) {
    static const QRegularExpression re(QStringLiteral("Pages:\\s+(\\d+)"));
    return re.match(runTool(QStringLiteral("pdfinfo"), {pdf})).captured(1).toInt();
}

QString waitForFile(const QString& path, int ms = 20000) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        if (QFile::exists(path) && pagesOf(path) > 0)
            return path;
        QTest::qWait(200);
    }
    return {};
}

class Session {
public:
    Session(const QString& home, const QString& cupsServer) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", home);
        env.insert("XDG_CONFIG_HOME", home + "/.config");
        env.insert("XDG_DATA_HOME", home + "/.local/share");
        env.insert("XDG_RUNTIME_DIR", home + "/runtime");
        env.insert("CUPS_SERVER", cupsServer);
        env.remove("QT_QPA_PLATFORM");
        env.remove("QT_QPA_PLATFORMTHEME");
        m_proc.setProcessEnvironment(env);
        m_proc.setWorkingDirectory(home + "/BOOK");
        m_proc.start(qEnvironmentVariable("VELLBOOK"), {});
    }
    ~Session() {
        if (m_proc.state() != QProcess::NotRunning) {
            m_proc.kill();
            m_proc.waitForFinished(3000);
        }
    }
    bool end() {
        m_proc.terminate();
        return m_proc.waitForFinished(15000) && m_proc.exitCode() == 0;
    }

private:
    QProcess m_proc;
};

} // namespace

using vb::test::CupsSandbox;

class TestEnvelopePrinting : public QObject {
    Q_OBJECT
    QTemporaryDir m_home;

    void prepareHome() {
        QDir home(m_home.path());
        QVERIFY(home.mkpath("BOOK"));
        QVERIFY(home.mkpath("runtime"));
        QFile::setPermissions(home.filePath("runtime"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile f(home.filePath("BOOK/DATA.dat"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bookOfThree());
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY2(QFile::exists(qEnvironmentVariable("VELLBOOK")), "VELLBOOK names the program");
        QVERIFY2(!qEnvironmentVariable("DISPLAY").isEmpty(), "run under xvfb-run");
        QVERIFY(m_home.isValid());
        prepareHome();
    }

    void fromTheRecordMenuIntoAPdf() {
        const QString nowhere = m_home.filePath("no-cups.sock");
        Session s(m_home.path(), nowhere);
        const QString book = waitForWindow("^Vellumark Book - ");
        QVERIFY(!book.isEmpty());
        QTest::qWait(300);

        // The record menu of the second summary button: Print Envelope.
        clickControl(book, BookDialog::kFirstSummary + 1, 3);
        QTest::qWait(300);
        keys(book, {"Down", "Down", "Down", "Down", "Return"});

        const QString dialog = waitForWindow("^Envelopes$");
        QVERIFY2(!dialog.isEmpty(), "the envelope dialog opens");
        // Scope: from the first line back over Cancel and OK to Current
        // Record, and up to All Following.
        keys(dialog, {"shift+Tab", "shift+Tab", "shift+Tab", "Up"});
        // A new stored sender, then Use puts it into the return address.
        keys(dialog, {"alt+a"});
        const QString add = waitForWindow("^Add Sender$");
        QVERIFY(!add.isEmpty());
        type(add, "Vellumark Ltd");
        keys(add, {"Tab"});
        type(add, "12 Long Road");
        keys(add, {"Tab"});
        type(add, "Leeds LS1 4AB");
        keys(add, {"Tab"});
        type(add, "England");
        keys(add, {"Return"});
        QVERIFY(waitForNoWindow("^Add Sender$"));
        keys(dialog, {"alt+u"});
        QTest::qWait(300);
        screenshot("envelope-dialog");
        keys(dialog, {"Return"});

        // No printer: the PDF is named once, before the first envelope.
        const QString save = waitForWindow("^Print to PDF File$");
        QVERIFY2(!save.isEmpty(), "the PDF file is asked for");
        const QString pdf = m_home.filePath("envelopes.pdf");
        type(save, pdf);
        keys(save, {"Return"});

        for (int i = 0; i < 2; ++i) {
            const QString question = waitForWindow("^Print Action$");
            QVERIFY2(!question.isEmpty(), "each envelope is asked for");
            QVERIFY(!waitForWindow("^Print Envelopes$").isEmpty());
            if (i == 0)
                screenshot("envelope-preview");
            keys(question, {"Return"}); // Yes
            QVERIFY(waitForNoWindow("^Print Action$", 5000) || i == 0);
        }
        QVERIFY(waitForNoWindow("^Print Envelopes$"));

        QVERIFY(!waitForFile(pdf).isEmpty());
        QCOMPARE(pagesOf(pdf), 2);
        const QList<Word> first = wordsOf(pdf, 1);
        QVERIFY(first.size() > 2);

        // Where the printable area begins on the PDF's page.
        QtPrinterPort port;
        const QPointF corner = port.printer().pageLayout().paintRect(QPageLayout::Point).topLeft();
        const auto find = [&first](const QString& text) {
            for (const Word& w : first)
                if (w.text == text)
                    return w;
            return Word{};
        };
        const Word sender = find("Vellumark");
        QCOMPARE(sender.text, QStringLiteral("Vellumark"));
        QVERIFY2(qAbs(sender.xMin - (corner.x() + 0.2 * 72)) <= 1.0,
                 qPrintable(QString::number(sender.xMin)));
        QVERIFY2(qAbs(sender.yMin - (corner.y() + 0.2 * 72)) <= 1.0,
                 qPrintable(QString::number(sender.yMin)));
        const Word addressee = find("Beacon");
        QCOMPARE(addressee.text, QStringLiteral("Beacon"));
        QVERIFY2(qAbs(addressee.xMin - (corner.x() + 2.5 * 72)) <= 1.0,
                 qPrintable(QString::number(addressee.xMin)));
        QVERIFY2(qAbs(addressee.yMin - (corner.y() + 1.5 * 72)) <= 1.0,
                 qPrintable(QString::number(addressee.yMin)));
        // The lines in their order (pdftotext makes one space of two).
        const QString page1 = runTool("pdftotext", {"-f", "1", "-l", "1", pdf, "-"}).simplified();
        QVERIFY2(page1.contains("Vellumark Ltd 12 Long Road Leeds LS1 4AB England Beacon Clinic "
                                "Attn: Bob Marsh 7 Hill Rd Unit 4 Boston, MA 02108 USA"),
                 qPrintable(page1));
        const QString page2 = runTool("pdftotext", {"-f", "2", "-l", "2", pdf, "-"}).simplified();
        QVERIFY2(page2.contains("Cedar Studio 9 Elm Ave Oslo Norway"), qPrintable(page2));
        if (!qEnvironmentVariable("VB_SCREENSHOTS").isEmpty())
            runTool("pdftoppm",
                    {"-png", "-r", "100", "-f", "1", "-l", "1", "-singlefile", pdf,
                     QDir(qEnvironmentVariable("VB_SCREENSHOTS")).filePath("envelope-page")});

        QVERIFY(s.end());
        // The added sender is stored in the root of drive C:, the home folder.
        const SenderList senders = SenderList::load(m_home.filePath("sender.lst"));
        QCOMPARE(senders.count(), 1);
        QCOMPARE(senders.at(0).lines, (std::array<QByteArray, 5>{"Vellumark Ltd", "12 Long Road",
                                                                 "Leeds LS1 4AB", "England", ""}));
        QVERIFY(QFile::exists(m_home.filePath("BOOK/env.opt")));
    }

    void fromTheRecordPageOntoTheQueue() {
        CupsSandbox cups;
        QVERIFY2(!cups.server().isEmpty(), "the private scheduler starts");
        Session s(m_home.path(), cups.server());
        const QString book = waitForWindow("^Vellumark Book - ");
        QVERIFY(!book.isEmpty());
        QTest::qWait(300);
        keys(book, {"Return"}); // the first summary button has the focus: Arden Books
        QTest::qWait(500);
        // The record page takes a moment to open in the frame.
        QString dialog;
        for (int attempt = 0; attempt < 3 && dialog.isEmpty(); ++attempt) {
            keys(book, {"alt+v"});
            dialog = waitForWindow("^Envelopes$", 4000);
        }
        QVERIFY2(!dialog.isEmpty(), "the envelope dialog opens from the record page");
        keys(dialog, {"Return"}); // Current Record, the sender lines kept from the first run
        const QString question = waitForWindow("^Print Action$");
        QVERIFY(!question.isEmpty());
        keys(question, {"Return"});
        QVERIFY(waitForNoWindow("^Print Envelopes$"));

        // One job of one page arrives in the queue's folder.
        QElapsedTimer t;
        t.start();
        QStringList jobs;
        while (t.elapsed() < 30000) {
            jobs = QDir(cups.outdir()).entryList({"*.pdf"}, QDir::Files);
            if (!jobs.isEmpty() && pagesOf(QDir(cups.outdir()).filePath(jobs.front())) > 0)
                break;
            QTest::qWait(200);
        }
        QCOMPARE(jobs.size(), 1);
        const QString job = QDir(cups.outdir()).filePath(jobs.front());
        // The job's name is the document's title.
        QFile log(cups.logFile("page_log"));
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QStringList pageLog =
            QString::fromLocal8Bit(log.readAll()).split('\n', Qt::SkipEmptyParts);
        QCOMPARE(pageLog.size(), 1);
        QVERIFY2(pageLog.front().contains(" Envelope "), qPrintable(pageLog.front()));
        QCOMPARE(pagesOf(job), 1);
        // The queue's converter keeps the glyphs but neither their letters
        // nor their fonts' true heights, so the words are counted and the
        // lines placed: four return-address lines (9 words) and four
        // addressee lines (12 words), no country line since England is the
        // sender's fourth line. Lines step by each font's height (38 and 75
        // dots: 9.12 and 18 points), and the addressee block starts 2.3
        // inches right of the return address.
        const QList<Word> words = wordsOf(job, 1);
        QCOMPARE(words.size(), 21);
        QMap<double, double> rows; // top -> leftmost word
        for (const Word& w : words)
            rows[w.yMin] = rows.contains(w.yMin) ? qMin(rows[w.yMin], w.xMin) : w.xMin;
        QCOMPARE(rows.size(), 8);
        const QList<double> tops = rows.keys();
        const QList<double> lefts = rows.values();
        for (int i = 1; i < 4; ++i)
            QVERIFY(qAbs(tops[i] - tops[i - 1] - 9.12) <= 0.5);
        for (int i = 5; i < 8; ++i) {
            QVERIFY(qAbs(tops[i] - tops[i - 1] - 18.0) <= 0.5);
            QVERIFY(qAbs(lefts[i] - lefts[4]) <= 0.5);
        }
        QVERIFY2(qAbs(lefts[4] - lefts[1] - 2.3 * 72) <= 1.0,
                 qPrintable(QString::number(lefts[4] - lefts[1])));
        QVERIFY(s.end());
    }
};

QTEST_MAIN(TestEnvelopePrinting)
#include "tst_envelopes.moc"
