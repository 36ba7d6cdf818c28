// Envelopes as a user prints them, with HOME in a temporary folder: from the
// record menu of the second of three records, All Following, a new stored
// sender, Yes and Yes into a named PDF (no printer there); then from the
// record page, Current Record, onto the CUPS-PDF queue of a private
// scheduler. The pages are read back with pdftotext -bbox.
//
// With VB_SCREENSHOTS naming a folder, the envelope dialog, the preview
// window and the first printed page are saved there as PNG files.

#include "BookFiles.h"
#include "CupsSandbox.h"
#include "Files.h"
#include "ProgramSession.h"
#include "book/BookDialog.h"
#include "core/BookFile.h"
#include "core/FieldCatalog.h"
#include "reports/widgets/QtPrinterPort.h"
#include "settings/SenderList.h"

#include <QBuffer>
#include <QDir>
#include <QMap>
#include <QPageLayout>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

using namespace vb;
using namespace vb::test;
using namespace vb::test::screen;

namespace {

QString runTool(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    p.waitForFinished(kDeadline);
    return QString::fromLocal8Bit(p.readAllStandardOutput());
}

// The middle of a control of the frame.
QPoint middleOf(int id) {
    const PixelRect r = BookDialog::find(id)->rect;
    return {r.left + r.width() / 2, r.top + r.height() / 2};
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
    return bookBytes(list);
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

// The program with HOME, and so the root of drive C:, the desktop
// session's, its book in BOOK there.
std::unique_ptr<ProgramSession> start(const QString& cupsServer) {
    return std::make_unique<ProgramSession>(
        QDir::home().filePath("BOOK"),
        QStringList{"CUPS_SERVER=" + cupsServer, "QT_QPA_PLATFORMTHEME"});
}

} // namespace

class TestEnvelopePrinting : public QObject {
    Q_OBJECT
    QDir m_home = QDir::home();

    // The menu that opens holds the keyboard: it shows as a window without
    // a title.
    static bool openMenu(const QString& frame, int id) {
        const qsizetype before = windows(QStringLiteral("^$")).size();
        return click(frame, middleOf(id), 3) &&
               waitUntil([&] { return windows(QStringLiteral("^$")).size() > before; });
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY2(QFile::exists(qEnvironmentVariable("VELLBOOK")), "VELLBOOK names the program");
        QVERIFY2(!qEnvironmentVariable("DISPLAY").isEmpty(), "run in desktop-session.sh");
        QVERIFY(m_home.mkpath("BOOK"));
        QVERIFY(writeFile(m_home.filePath("BOOK/DATA.dat"), bookOfThree()));
    }

    void fromTheRecordMenuIntoAPdf() {
        const auto s = start(m_home.filePath("no-cups.sock"));
        const QString book = s->frame();
        QVERIFY(!book.isEmpty());
        QVERIFY(!s->waitForScreen("first=0 ").isEmpty());

        // The record menu of the second summary button: Print Envelope.
        QVERIFY(openMenu(book, BookDialog::kFirstSummary + 1));
        QVERIFY(keys("Down Down Down Down Return"));

        const QString dialog = waitForWindow("^Envelopes$");
        QVERIFY2(!dialog.isEmpty(), "the envelope dialog opens");
        // Scope: from the first line back over Cancel and OK to Current
        // Record, and up to All Following.
        QVERIFY(keys(dialog, "shift+Tab shift+Tab shift+Tab Up"));
        // A new stored sender.
        QVERIFY(keys(dialog, "alt+a"));
        const QString add = waitForWindow("^Add Sender$");
        QVERIFY(!add.isEmpty());
        QVERIFY(type(add, "Vellumark Ltd"));
        QVERIFY(keys(add, "Tab"));
        QVERIFY(type(add, "12 Long Road"));
        QVERIFY(keys(add, "Tab"));
        QVERIFY(type(add, "Leeds LS1 4AB"));
        QVERIFY(keys(add, "Tab"));
        QVERIFY(type(add, "England"));
        QVERIFY(keys(add, "Return"));
        QVERIFY(waitForNoWindow("^Add Sender$"));
        // Use puts it into the return address. Its Alt letter would click
        // it only a moment later, after the Return below; Space clicks it at
        // once. From All Following, Tab goes over OK and Cancel to the
        // first line, down the five lines and the list to Use.
        QVERIFY(keys(dialog, "Tab Tab Tab Tab Tab Tab Tab Tab Tab space"));
        screenshot("envelope-dialog");
        QVERIFY(keys(dialog, "Return"));

        // No printer: the PDF is named once, before the first envelope.
        const QString save = waitForWindow("^Print to PDF File$");
        QVERIFY2(!save.isEmpty(), "the PDF file is asked for");
        const QString pdf = m_home.filePath("envelopes.pdf");
        QVERIFY(type(save, pdf));
        QVERIFY(keys(save, "Return"));

        // Each envelope is asked for in a question of its own.
        QString previous;
        for (int i = 0; i < 2; ++i) {
            QString question;
            QVERIFY2(waitUntil([&] {
                         question = windows("^Print Action$").value(0);
                         return !question.isEmpty() && question != previous;
                     }),
                     "each envelope is asked for");
            QVERIFY(!waitForWindow("^Print Envelopes$").isEmpty());
            if (i == 0)
                screenshot("envelope-preview");
            QVERIFY(keys(question, "Return")); // Yes
            previous = question;
        }
        QVERIFY(waitForNoWindow("^Print Action$"));
        QVERIFY(waitForNoWindow("^Print Envelopes$"));

        QVERIFY(waitUntil([&] { return QFile::exists(pdf); }));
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

        QVERIFY(s->terminate());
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
        const auto s = start(cups.server());
        const QString book = s->frame();
        QVERIFY(!book.isEmpty());
        QVERIFY(!s->waitForScreen("first=0 ").isEmpty());
        // The first summary button has the focus: Arden Books.
        QVERIFY(keys(book, "Return"));
        QVERIFY(!s->waitForScreen("detail position=0 ").isEmpty());
        QVERIFY(keys(book, "alt+v"));
        const QString dialog = waitForWindow("^Envelopes$");
        QVERIFY2(!dialog.isEmpty(), "the envelope dialog opens from the record page");
        QVERIFY(keys(dialog, "Return")); // Current Record, the sender lines kept from the first run
        const QString question = waitForWindow("^Print Action$");
        QVERIFY(!question.isEmpty());
        QVERIFY(keys(question, "Return"));
        QVERIFY(waitForNoWindow("^Print Envelopes$"));

        // One job of one page arrives in the queue's folder, whole once the
        // scheduler has done with the job.
        QVERIFY(waitUntil([&] { return !cups.completedJobs().isEmpty(); }));
        QCOMPARE(cups.completedJobs().size(), 1);
        const QStringList jobs = cups.pdfFiles();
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
        QVERIFY(s->terminate());
    }
};

QTEST_MAIN(TestEnvelopePrinting)
#include "tst_envelopes.moc"
