// The printing service on the real printer stack: the font record as a
// QFont, the faces and metrics the printer measures with, a document printed
// into a PDF when there is no printer, and the report target's answers.

#include "bench/BookGenerator.h"
#include "reports/LinePrintout.h"
#include "reports/ReportLayout.h"
#include "reports/TablePrintout.h"
#include "reports/widgets/QtPrinterPort.h"
#include "reports/widgets/ReportFontQt.h"
#include "reports/widgets/ReportPrinter.h"
#include "reports/widgets/ReportTargetDialog.h"
#include "tests/support/FileNodes.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/SmallDisk.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontInfo>
#include <QProcess>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

using namespace vb;

namespace {

// Starts from the default record, so the fields not named here hold real values that a round trip
// can lose. A positive height is that of the character cell, a negative one that of the characters
// without the internal leading; weight 0 means unset.
FontRecord font(int height, const char* face, int weight = 400, bool italic = false,
                bool underline = false) {
    FontRecord f = FontRecord::defaultReportFont(300, 96);
    f.height = int16_t(height);
    f.weight = int16_t(weight);
    f.italic = italic;
    f.underline = underline;
    f.setFaceName(face);
    return f;
}

// Gives back standard output only. A program that cannot be started yields an empty string, so the
// callers' contains() checks fail instead of passing unnoticed.
QString run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The job files in the temporary folder.
QStringList leftovers() {
    // QDir::temp() follows TMPDIR, so this looks into the folder that initTestCase() has set.
    return QDir::temp().entryList({QStringLiteral("vellbook-*.pdf")});
}

// The orientations are passed by reference; the callers declare them ahead of the device so that
// they outlive it.
PrinterDevice pdfDevice(RememberedOrientations& remembered) {
    return PrinterDevice(PrinterFlavor::Report, remembered, std::make_unique<QtPrinterPort>());
}

} // namespace

class TestReportPrinting : public QObject {
    Q_OBJECT
    // The job files are counted in a temporary folder of this test's own:
    // suites running beside it print through the shared one.
    QTemporaryDir m_jobFolder;

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_jobFolder.isValid());
        // QTest runs initTestCase() before the test functions, so the variable is in place before
        // the first job file is made or counted.
        qputenv("TMPDIR", QFile::encodeName(m_jobFolder.path()));
    }

    void fontRecordRoundTrip_data() {
        QTest::addColumn<int>("height");
        QTest::addColumn<QByteArray>("face");
        QTest::addColumn<int>("weight");
        QTest::addColumn<bool>("italic");
        QTest::addColumn<bool>("underline");
        QTest::newRow("default cell height")
            << 41 << QByteArray("Times New Roman") << 400 << false << false;
        QTest::newRow("character height")
            << -41 << QByteArray("Times New Roman") << 400 << false << false;
        QTest::newRow("small cell height") << 7 << QByteArray("Arial") << 700 << true << false;
        QTest::newRow("large character height")
            << -300 << QByteArray("Arial") << 700 << false << true;
        QTest::newRow("large cell height")
            << 301 << QByteArray("Courier New") << 400 << true << true;
        // Weight 0 has to draw as 400 and still come back as 0, so the stored value may not be
        // replaced by the one drawn.
        QTest::newRow("unset weight")
            << -50 << QByteArray("Times New Roman") << 0 << false << false;
    }
    void fontRecordRoundTrip() {
        QFETCH(int, height);
        QFETCH(QByteArray, face);
        QFETCH(int, weight);
        QFETCH(bool, italic);
        QFETCH(bool, underline);
        FontRecord r = font(height, face, weight, italic, underline);
        // A QFont has no place for an escapement or a character set. The comparison with r holds
        // only if fromQFont() takes them over from the record passed beside the font.
        r.charSet = 238;
        r.escapement = 900;
        const QFont q = toQFont(r, 300);
        QCOMPARE(q.italic(), italic);
        QCOMPARE(q.underline(), underline);
        QCOMPARE(q.weight(), weight ? weight : 400);
        // A character height converts directly: -41 units at 300 dpi are 41 * 72 / 300 = 9.84
        // points. A cell height of 41 also covers the internal leading, so its point size must
        // come out below 9.84.
        if (height < 0)
            QCOMPARE(q.pointSizeF(), -height * 72.0 / 300);
        else
            QVERIFY(q.pointSizeF() < height * 72.0 / 300);
        QCOMPARE(fromQFont(q, r, 300), r);
        // Every height of the usual range comes back the same.
        for (int h = 1; h < 400; ++h) {
            FontRecord s = r;
            s.height = int16_t(height < 0 ? -h : h);
            QCOMPARE(fromQFont(toQFont(s, 300), s, 300).height, s.height);
        }
    }

    void fontChangedInQtReachesTheRecord() {
        const FontRecord r = font(-41, "Times New Roman");
        QFont q = toQFont(r, 300);
        q.setFamily(QStringLiteral("Arial"));
        q.setBold(true);
        // 12 points at 300 dpi are 12 * 300 / 72 = 50 units. The result stays negative because the
        // record held a character height before.
        q.setPointSizeF(12);
        const FontRecord back = fromQFont(q, r, 300);
        QCOMPARE(back.faceName(), QByteArray("Arial"));
        QCOMPARE(back.weight, int16_t(700));
        QCOMPARE(back.height, int16_t(-50));
        // The dialog side knows nothing of this field, so it has to come from the old record.
        QCOMPARE(back.outPrecision, r.outPrecision);
    }

    // The faces the reports name are Liberation's metric-compatible ones:
    // at 2048 device units per em "W" is 1933 units wide in both, as in the
    // faces they stand in for.
    void printerMeasuresLiberationFaces_data() {
        QTest::addColumn<QByteArray>("face");
        QTest::addColumn<QString>("family");
        QTest::newRow("Times New Roman") << QByteArray("Times New Roman") << "Liberation Serif";
        QTest::newRow("Arial") << QByteArray("Arial") << "Liberation Sans";
    }
    void printerMeasuresLiberationFaces() {
        QFETCH(QByteArray, face);
        QFETCH(QString, family);
        // QFontInfo names the family that was matched; QFont::family() would only repeat the one
        // asked for.
        QCOMPARE(QFontInfo(toQFont(font(-41, face), 300)).family(), family);
        QtPrinterPort port;
        QCOMPARE(port.dpiY(), 300);
        QCOMPARE(port.printer().resolution(), 300);
        // A character height of 2048 makes one device unit equal one design unit of the face, so
        // the widths come out as whole numbers without rounding. Twice the width for WW shows that
        // nothing is added or lost between the letters.
        const auto m = port.metrics(font(-2048, face));
        QCOMPARE(m->width("W"), 1933);
        QCOMPARE(m->width("WW"), 2 * 1933);
    }

    // The widths the layout takes from the cache are those the printer's
    // measure gives: a full book lays out byte for byte as without the
    // cache, on the page's width and on a narrow one where notes break.
    void cachedWidthsBreakLinesAsMeasured_data() {
        QTest::addColumn<int>("groupBy");
        QTest::addColumn<bool>("narrow");
        QTest::newRow("grouped by City, page width") << 5 << false;
        QTest::newRow("no groups, narrow") << -1 << true;
    }
    void cachedWidthsBreakLinesAsMeasured() {
        QFETCH(int, groupBy);
        QFETCH(bool, narrow);
        SequenceCounter seq;
        // Made once and laid out twice, so both texts come from the same records.
        const std::unique_ptr<RecordList> book = bench::BookGenerator().makeBook(seq);
        ReportOptions options;
        options.groupBy = groupBy;
        QtPrinterPort port;
        // A third of the page makes long texts wrap far more often, and at a wrap a wrong width
        // changes the output.
        const int width = narrow ? port.pageWidth() / 3 : port.pageWidth();
        const FontRecord font = FontRecord::defaultReportFont(300, 96);
        // Lays the book out with the given metrics and returns the printed text as bytes. Book,
        // options and width are the same in both calls, so a difference can come from the measured
        // widths alone.
        const auto text = [&](const TextMetrics& metrics) {
            ReportPages pages;
            ReportLayout(options, metrics, width, 1).buildBook(*book, pages);
            QBuffer out;
            out.open(QIODevice::WriteOnly);
            LinePrintout("Printing Data", pages).writeText(out);
            return out.data();
        };
        const QByteArray cached = text(*port.metrics(font));
        // Two empty or cut-off texts would also be equal; the lower bound makes sure that a whole
        // book is compared.
        QVERIFY(cached.size() > 7000000);
        QVERIFY(cached == text(*port.uncachedMetrics(font)));
    }

    void noPrinterPrintsIntoNamedPdf() {
        // Confirms what the rest of the test builds on: main() has pointed CUPS at a socket that
        // does not exist, so the port falls back to PDF.
        QtPrinterPort probe;
        QVERIFY(probe.printsToPdf());
        QCOMPARE(probe.printer().outputFormat(), QPrinter::PdfFormat);

        QTemporaryDir dir;
        const QString pdf = dir.filePath("report.pdf");
        ReportPages pages;
        // These 70 lines and the one after the loop make the 71 from which the page count below is
        // worked out.
        for (int i = 1; i <= 70; ++i)
            pages.currentList().push_back("\x11"
                                          "Line " +
                                          QByteArray::number(i));
        // The byte E9 is é in Latin-1; it has to arrive in the PDF as that letter, not as a raw
        // byte.
        pages.currentList().push_back("Caf\xe9 au lait");
        LinePrintout doc("Printing Data", pages);
        RememberedOrientations remembered;
        PrinterDevice device = pdfDevice(remembered);
        test::ScriptedMessages messages;
        ReportPrinter printer(messages);
        // Takes the place of the file dialog, which would block a test that nobody watches.
        printer.setPdfNameAsker([&](QWidget*) { return pdf; });
        QVERIFY(printer.print(device, doc, FontRecord::defaultReportFont(300, 96), nullptr));
        QCOMPARE(messages.shown().size(), 0);

        // 41-unit cell lines on the printable area of the page.
        const int perPage = doc.linesPerPage();
        // The document was built from a title and pages only, so its line count and line height
        // are read after print() has been given a device and a font.
        QCOMPARE(perPage, device.printableHeight() / doc.lineHeight());
        const QString info = run(QStringLiteral("pdfinfo"), {pdf});
        QVERIFY2(info.contains(QStringLiteral("Title:           Printing Data")), qPrintable(info));
        // Division rounded up: with 60 lines a page, (71 + 59) / 60 gives 2 pages. The word
        // boundary keeps 2 from matching 20.
        QVERIFY(info.contains(QRegularExpression(
            QStringLiteral("Pages:\\s+%1\\b").arg((71 + perPage - 1) / perPage))));
        // The final dash sends the text to standard output, which is what run() returns; -layout
        // keeps the printed lines apart.
        const QString text =
            run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        QVERIFY(text.contains(QStringLiteral("Line 1\n")));
        QVERIFY(text.contains(QStringLiteral("Line 70\n")));
        QVERIFY(text.contains(QStringLiteral("Café au lait")));
    }

    // The PDF's name is asked before the layout runs, so that the dialog
    // comes at once; a document without pages then writes nothing.
    void emptyDocumentWritesNothing() {
        QTemporaryDir dir;
        const QString pdf = dir.filePath("empty.pdf");
        ReportPages pages;
        LinePrintout doc("Printing Data", pages);
        RememberedOrientations remembered;
        PrinterDevice device = pdfDevice(remembered);
        test::ScriptedMessages messages;
        ReportPrinter printer(messages);
        const QStringList before = leftovers();
        printer.setPdfNameAsker([&](QWidget*) { return pdf; });
        // False without any message: having nothing to print is not an error the user is told
        // about, even though a name was given.
        QVERIFY(!printer.print(device, doc, FontRecord::defaultReportFont(300, 96), nullptr));
        QVERIFY(!QFile::exists(pdf));
        QCOMPARE(messages.shown().size(), 0);
        // Compared with the list taken before, so a job file left by another test does not count
        // against this one.
        QCOMPARE(leftovers(), before);
    }

    // A PDF file the user named that cannot be written (a missing folder, a
    // folder or a FIFO under the name, a full disk) is reported by its name
    // and leaves what stood under the name as it was; no temporary file is
    // left behind.
    void unwritablePdfIsNamed_data() {
        QTest::addColumn<QString>("where");
        QTest::newRow("missing folder") << "missing";
        QTest::newRow("a folder under the name") << "folder";
        QTest::newRow("a fifo under the name") << "fifo";
        QTest::newRow("a full disk") << "full";
    }
    void unwritablePdfIsNamed() {
        QFETCH(QString, where);
        test::SmallDisk disk(128);
        QTemporaryDir tmp;
        // The small disk is made for each row but needed by one, so the others still run where it
        // cannot be mounted.
        if (where == "full" && !disk.isMounted())
            QSKIP(qPrintable(disk.whyNot()));
        const QString pdf = where == "missing" ? tmp.filePath("missing/report.pdf")
                            : where == "full"  ? disk.filePath("report.pdf")
                                               : tmp.filePath("report.pdf");
        if (where == "folder") {
            QVERIFY(QDir().mkpath(pdf));
        } else if (where == "fifo") {
            QVERIFY(test::makeNode(pdf, test::FileNode::Fifo));
        } else if (where == "full") {
            // An old report for the failed print to spare. The file object ends with this block,
            // which flushes and closes it before the node is described and the disk filled.
            QFile f(pdf);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("%PDF-1.4 the old report\n%%EOF\n");
        }
        const QByteArray before = test::describeNode(pdf);
        // Comes after the old report is written, which needs room of its own.
        if (where == "full")
            QVERIFY(disk.fill());
        ReportPages pages;
        for (int i = 1; i <= 300; ++i)
            pages.currentList().push_back("Line " + QByteArray::number(i));
        LinePrintout doc("Printing Data", pages);
        RememberedOrientations remembered;
        PrinterDevice device = pdfDevice(remembered);
        test::ScriptedMessages messages;
        // The message must carry the name the user chose, not that of a job file or of an
        // intermediate one.
        messages.expect(
            "The file " + pdf.toLatin1() + " could not be written. Nothing was printed.", "ERROR");
        ReportPrinter printer(messages);
        printer.setPdfNameAsker([&](QWidget*) { return pdf; });
        const QStringList jobFiles = leftovers();
        QVERIFY(!printer.print(device, doc, FontRecord::defaultReportFont(300, 96), nullptr));
        // Nothing pending means that the error was really shown; this also makes front() on the
        // next line valid.
        QCOMPARE(messages.pending(), 0);
        QCOMPARE(messages.shown().front().style, MsgStyle::IconStop);
        QCOMPARE(test::describeNode(pdf), before);
        QCOMPARE(leftovers(), jobFiles);
        const QDir folder(QFileInfo(pdf).absolutePath());
        // Hidden and System widen the listing to dot files and special files, so a leftover cannot
        // escape by its kind. In the missing-folder row the folder does not exist and the list is
        // simply empty.
        QVERIFY(folder.entryList(QDir::Files | QDir::Hidden | QDir::System)
                    .filter(QStringLiteral(".new"))
                    .isEmpty());
    }

    void reportTargetAnswers() {
        ReportTargetDialog dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("REPORT TARGET"));
        QVERIFY(dialog.printerButton()->isChecked());
        // The two askers play the file dialog: one answers with a name, the other with the empty
        // string that stands for Cancel.
        auto asker = [](QWidget*) { return QStringLiteral("out.txt"); };
        auto cancelled = [](QWidget*) { return QString(); };
        QCOMPARE(dialog.target(QDialog::Accepted, asker).kind, ReportTarget::Printer);
        // Cancelling the dialog yields no output, whichever button is checked and although the
        // asker would give a name.
        QVERIFY(dialog.target(QDialog::Rejected, asker).producesNothing());
        dialog.fileButton()->setChecked(true);
        const ReportTarget file = dialog.target(QDialog::Accepted, asker);
        QCOMPARE(file.kind, ReportTarget::File);
        QCOMPARE(file.fileName, QStringLiteral("out.txt"));
        // OK with the file button but no file name also yields nothing; it does not fall back to
        // the printer.
        QVERIFY(dialog.target(QDialog::Accepted, cancelled).producesNothing());
    }
};

// Written out because the environment has to be set before the application object exists, and
// QTEST_MAIN leaves no room for that.
int main(int argc, char** argv) {
    // No scheduler answers here, so the printer is a PDF file.
    qputenv("CUPS_SERVER", "/nonexistent/cups.sock");
    QApplication app(argc, argv);
    TestReportPrinting t;
    return QTest::qExec(&t, argc, argv);
}
#include "tst_ui_reportprinting.moc"
