// Address labels as a user prints them, with HOME in a temporary folder.
// With no printer: 31 records from the record page's Envelope button, "Label
// sheet", Avery 5160 found by typing, started at label 5, All Records, Yes to
// the one question, into a named PDF. pdftotext -bbox then finds every word
// of every addressee inside its own label less the margin, label after label
// from the fifth on, and nothing anywhere else. Then onto the CUPS-PDF queue
// of a private scheduler, the sheet and its start remembered: the queue's
// page is US Letter and the label's words stand where they stood in the PDF,
// not scaled to the printable area.
//
// With VB_SCREENSHOTS naming a folder, the dialog and the first printed
// sheet are saved there as PNG files.

#include "BookFiles.h"
#include "CupsSandbox.h"
#include "Files.h"
#include "ProgramSession.h"
#include "core/BookFile.h"
#include "settings/EnvelopeOptions.h"
#include "settings/LabelSettings.h"

#include <QBuffer>
#include <QDir>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

using namespace vb;
using namespace vb::test;
using namespace vb::test::screen;

namespace {

constexpr int kRecords = 31;
// The record whose company is too long for its label.
constexpr int kLong = 13;

QString tag(int k) {
    return QStringLiteral("%1").arg(k, 2, 10, QLatin1Char('0'));
}

// Every word of record k carries its number, so that each word tells its label.
QByteArray bookOf31() {
    SequenceCounter seq;
    RecordList list;
    for (int k = 1; k <= kRecords; ++k) {
        const QByteArray t = tag(k).toLatin1();
        QByteArray company = "Firm" + t + " Supplies" + t;
        if (k == kLong)
            company += " and the Great Northern Railway Company Ltd";
        const QByteArray fields[] = {company,   "Ann" + t,  "Lee" + t, "No" + t + " Quay" + t,
                                     "",        "Hull" + t, "ST" + t,  "Z" + t,
                                     "Land" + t};
        auto rec = std::make_unique<AddressRecord>(seq.next());
        for (int f = 0; f < 19; ++f)
            rec->append(f < 9 ? fields[f] : QByteArray());
        list.file(std::move(rec));
    }
    return bookBytes(list);
}

// The words of record k's five lines: company, "Attn:" and the names, the
// address, the city line and the country.
QStringList wordsOf(int k) {
    const QString t = tag(k);
    return {"Firm" + t, "Supplies" + t,   "Ann" + t, "Lee" + t, "No" + t,
            "Quay" + t, "Hull" + t + ",", "ST" + t,  "Z" + t,   "Land" + t};
}

// Avery 5160 as the catalogue gives it, in points: three across, ten down.
QRectF label5160(int i) {
    return {0.15625 * 72 + (i % 3) * 2.78125 * 72, 0.5 * 72 + (i / 3) * 72.0, 2.625 * 72, 72};
}
// Less its markup margin of 1/16 inch.
QRectF textArea5160(int i) {
    const double m = 72.0 / 16;
    return label5160(i).adjusted(m, m, -m, -m);
}

struct Word {
    QRectF box;
    QString text;
};

QString run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    p.waitForFinished(kDeadline);
    return QString::fromLocal8Bit(p.readAllStandardOutput());
}

QList<Word> wordsOnPage(const QString& pdf, int page) {
    const QString html = run(QStringLiteral("pdftotext"), {"-bbox", "-f", QString::number(page),
                                                           "-l", QString::number(page), pdf, "-"});
    static const QRegularExpression re(
        QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" "
                       "yMax=\"([0-9.]+)\">([^<]*)</word>"));
    QList<Word> out;
    for (auto it = re.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        const QPointF from(m.captured(1).toDouble(), m.captured(2).toDouble());
        const QPointF to(m.captured(3).toDouble(), m.captured(4).toDouble());
        out.append({QRectF(from, to), m.captured(5)});
    }
    return out;
}

// The value of a job attribute in the scheduler's file of them: each is its
// tag, its name and its value, both after a 16-bit big-endian length.
QByteArray ippValue(const QByteArray& ipp, const QByteArray& name) {
    const QByteArray key = QByteArray(1, char(name.size() >> 8)) + char(name.size() & 0xff) + name;
    const qsizetype at = ipp.indexOf(key);
    if (at < 0 || at + key.size() + 2 > ipp.size())
        return {};
    const qsizetype from = at + key.size();
    const int length = (uchar(ipp[from]) << 8) | uchar(ipp[from + 1]);
    return ipp.mid(from + 2, length);
}

// What pdftotext's boxes may stray over the lines' own: its fonts' heights
// are rounded otherwise than the printer's.
bool inside(const QRectF& box, const QRectF& area) {
    const double slack = 0.6;
    return box.left() >= area.left() - slack && box.top() >= area.top() - slack &&
           box.right() <= area.right() + slack && box.bottom() <= area.bottom() + slack;
}

QString describe(const Word& w) {
    return QStringLiteral("%1 at %2,%3-%4,%5")
        .arg(w.text)
        .arg(w.box.left())
        .arg(w.box.top())
        .arg(w.box.right())
        .arg(w.box.bottom());
}

// The record page of the first record, and its Envelope button.
QString openEnvelopeDialog(ProgramSession& s) {
    const QString frame = s.frame();
    if (frame.isEmpty() || !s.waitFor(QStringLiteral("shown first=0 ")).hasMatch() ||
        !keys(frame, QStringLiteral("Return")) ||
        !s.waitFor(QStringLiteral("shown detail position=0 ")).hasMatch() ||
        !keys(frame, QStringLiteral("alt+v")))
        return {};
    return waitForWindow(QStringLiteral("^Envelopes$"));
}

// The window as NAME.png into the folder VB_SCREENSHOTS names, when it names
// one.
void screenshot(const QString& window, const QString& name) {
    const QString dir = qEnvironmentVariable("VB_SCREENSHOTS");
    if (!dir.isEmpty())
        grab(window, QDir(dir).filePath(name + QStringLiteral(".png")));
}

// The program in BOOK in the desktop session's home, the root of drive C:.
std::unique_ptr<ProgramSession> start(const QString& cupsServer = {}) {
    QStringList env;
    if (!cupsServer.isEmpty())
        env << QStringLiteral("CUPS_SERVER=") + cupsServer;
    return std::make_unique<ProgramSession>(QDir::home().filePath(QStringLiteral("BOOK")), env);
}

} // namespace

class TestLabelPrinting : public QObject {
    Q_OBJECT
    QDir m_home = QDir::home();

private Q_SLOTS:
    void initTestCase() {
        QVERIFY2(QFile::exists(qEnvironmentVariable("VELLBOOK")), "VELLBOOK names the program");
        QVERIFY2(!qEnvironmentVariable("DISPLAY").isEmpty(), "run in desktop-session.sh");
    }

    void thirtyOneRecordsFromLabelFive() {
        QVERIFY(m_home.mkpath("BOOK"));
        const QDir book(m_home.filePath("BOOK"));
        QVERIFY(writeFile(book.filePath(BookFile::kDefaultName), bookOf31()));
        // Arial of 40 dots (9.6 points) for the addressee: five lines to a label.
        EnvelopeOptions options;
        options.setDefaults(300, 96);
        options.addresseeFont.height = 40;
        QVERIFY(options.save(book.filePath(EnvelopeOptions::kFileName)));
        const auto s = start();
        const QString dialog = openEnvelopeDialog(*s);
        QVERIFY2(!dialog.isEmpty(), "the envelope dialog opens");

        // The scope first, while the first return-address line has the focus:
        // back over Cancel and OK to Current Record, and up to All Records.
        QVERIFY(keys(dialog, QStringLiteral("shift+Tab shift+Tab shift+Tab Up Up")));
        // Label sheet. Its Alt letter would check it only a moment later,
        // after the keys that follow; the arrow key checks it at once. Tab
        // goes from All Records over OK and Cancel to the first line, down
        // the five lines, the list and its three buttons to Envelopes.
        QVERIFY(
            keys(dialog, QStringLiteral("Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Right")));
        QVERIFY(keys(dialog, QStringLiteral("alt+n")));
        QVERIFY(type(dialog, QStringLiteral("avery 5160")));
        QVERIFY(keys(dialog, QStringLiteral("alt+s")));
        QVERIFY(type(dialog, QStringLiteral("5")));
        screenshot(dialog, QStringLiteral("label-dialog"));
        QVERIFY(keys(dialog, QStringLiteral("Return")));

        const QString question = waitForWindow(QStringLiteral("^Print Action$"));
        QVERIFY2(!question.isEmpty(), "one question for the run");
        QVERIFY(keys(question, QStringLiteral("Return")));

        const QString save = waitForWindow(QStringLiteral("^Print to PDF File$"));
        QVERIFY2(!save.isEmpty(), "no printer: the PDF file is asked for");
        const QString pdf = m_home.filePath("labels.pdf");
        QVERIFY(type(save, pdf));
        QVERIFY(keys(save, QStringLiteral("Return")));
        QVERIFY2(waitUntil([&] { return QFile::exists(pdf); }),
                 "the labels are printed into the file");

        // Two sheets of US Letter, whatever the locale's paper.
        const QString info = run(QStringLiteral("pdfinfo"), {pdf});
        QVERIFY2(info.contains(QRegularExpression("Pages:\\s+2\\n")), qPrintable(info));
        QVERIFY2(info.contains(QRegularExpression("Page size:\\s+612 x 792 pts")),
                 qPrintable(info));

        const QList<Word> pages[] = {wordsOnPage(pdf, 1), wordsOnPage(pdf, 2)};
        QSet<QString> found;
        for (int p = 0; p < 2; ++p) {
            for (const Word& w : pages[p]) {
                // A word of a record: inside the text area of that record's label.
                static const QRegularExpression number(QStringLiteral("([0-9]{2})"));
                const QRegularExpressionMatch m = number.match(w.text);
                if (m.hasMatch()) {
                    const int k = m.captured(1).toInt();
                    const int n = k - 1 + 4; // from the fifth label on
                    QCOMPARE(n / 30, p);
                    QVERIFY2(inside(w.box, textArea5160(n % 30)),
                             qPrintable(describe(w) + " of label " + QString::number(n % 30)));
                    found.insert(w.text);
                    continue;
                }
                // Any other word ("Attn:", the rest of the long company) is
                // inside one label's text area.
                bool placed = false;
                for (int i = 0; i < 30 && !placed; ++i)
                    placed = inside(w.box, textArea5160(i));
                QVERIFY2(placed, qPrintable(describe(w)));
            }
        }
        for (int k = 1; k <= kRecords; ++k)
            for (const QString& w : wordsOf(k))
                QVERIFY2(found.contains(w), qPrintable(w));
        // The long company is cut at the label's margin.
        const QString text = run(QStringLiteral("pdftotext"), {pdf, "-"});
        QVERIFY(text.contains(QStringLiteral("Great")) || text.contains(QStringLiteral("and")));
        QVERIFY(!text.contains(QStringLiteral("Company Ltd")));
        if (!qEnvironmentVariable("VB_SCREENSHOTS").isEmpty()) {
            // The first sheet as printed, with the labels' edges drawn in grey
            // for the picture (the printer draws none).
            const QString png =
                QDir(qEnvironmentVariable("VB_SCREENSHOTS")).filePath("label-sheet");
            run(QStringLiteral("pdftoppm"),
                {"-png", "-gray", "-r", "60", "-f", "1", "-l", "1", "-singlefile", pdf, png});
            QStringList draw{png + ".png", "-fill", "none", "-stroke", "gray70"};
            const double k = 60 / 72.0;
            for (int i = 0; i < 30; ++i) {
                const QRectF r = label5160(i);
                draw << "-draw"
                     << QStringLiteral("roundrectangle %1,%2 %3,%4 4,4")
                            .arg(r.left() * k)
                            .arg(r.top() * k)
                            .arg(r.right() * k)
                            .arg(r.bottom() * k);
            }
            run(QStringLiteral("convert"), draw << png + ".png");
        }

        QVERIFY(s->terminate());
        // The next run starts on the first label the run left free.
        const LabelSettings kept = LabelSettings::load(book.filePath(LabelSettings::kFileName));
        QVERIFY(kept.onLabels);
        QCOMPARE(kept.brand, QStringLiteral("Avery"));
        QCOMPARE(kept.part, QStringLiteral("5160"));
        QCOMPARE(kept.start, 6);
    }

    // The first record on the sixth label, where the last run left off.
    void ontoTheQueue() {
        CupsSandbox cups;
        QVERIFY2(!cups.server().isEmpty(), "the private scheduler starts");
        const QDir book(m_home.filePath("BOOK"));
        const auto s = start(cups.server());
        const QString dialog = openEnvelopeDialog(*s);
        QVERIFY2(!dialog.isEmpty(), "the envelope dialog opens");
        // It opens on the sheet and label of the last run, and on Current Record.
        QVERIFY(keys(dialog, QStringLiteral("Return")));
        const QString question = waitForWindow(QStringLiteral("^Print Action$"));
        QVERIFY(!question.isEmpty());
        QVERIFY(keys(question, QStringLiteral("Return")));

        // The job's PDF is whole once the scheduler has done with the job.
        QVERIFY(waitUntil([&] { return !cups.completedJobs().isEmpty(); }));
        const QStringList jobs = cups.pdfFiles();
        QCOMPARE(jobs.size(), 1);
        const QString job = QDir(cups.outdir()).filePath(jobs.front());
        const QString info = run(QStringLiteral("pdfinfo"), {job});
        QVERIFY2(info.contains(QRegularExpression("Pages:\\s+1\\n")), qPrintable(info));
        QVERIFY2(info.contains(QRegularExpression("Page size:\\s+612 x 792 pts")),
                 qPrintable(info));
        // The queue's converter keeps the glyphs but not their letters: the
        // five lines' ten words are counted and placed.
        const QList<Word> words = wordsOnPage(job, 1);
        QCOMPARE(words.size(), wordsOf(1).size() + 1); // and "Attn:"
        // Nor their fonts' heights: the words are placed across, and by the
        // middle of their lines down.
        const QRectF area = textArea5160(5);
        double left = 1e9;
        for (const Word& w : words) {
            QVERIFY2(inside(QRectF(w.box.left(), w.box.center().y(), w.box.width(), 0), area),
                     qPrintable(describe(w)));
            left = qMin(left, w.box.left());
        }
        // Scaled to a printable area, the label's left edge would have moved.
        QVERIFY2(qAbs(left - area.left()) <= 0.6, qPrintable(QString::number(left)));

        // The job asked for the sheet's paper and for no scaling (this queue's
        // page has no margins to scale it into, so its page could not show it).
        // The scheduler keeps the job's attributes once it is done with it.
        QVERIFY(waitUntil([&] { return QFile::exists(cups.file("spool/c00001")); }));
        QFile attributes(cups.file("spool/c00001"));
        QVERIFY(attributes.open(QIODevice::ReadOnly));
        const QByteArray ipp = attributes.readAll();
        QCOMPARE(ippValue(ipp, "media"), QByteArray("Letter"));
        QCOMPARE(ippValue(ipp, "print-scaling"), QByteArray("none"));

        QVERIFY(s->terminate());
        QCOMPARE(LabelSettings::load(book.filePath(LabelSettings::kFileName)).start, 7);
    }
};

QTEST_MAIN(TestLabelPrinting)
#include "tst_labels.moc"
