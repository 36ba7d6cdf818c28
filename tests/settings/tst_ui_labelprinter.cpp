// Label sheets on paper: each product's own paper, whole and portrait; a
// job that asks the printer for that paper and for no scaling; and, with no
// printer, the sheets of a run in the PDF file named for them, or nothing
// when no file is named or the name cannot take one.

#include "reports/widgets/PrintJob.h"
#include "reports/widgets/QtPrinterPort.h"
#include "settings/LabelCatalog.h"
#include "settings/widgets/LabelPrinter.h"
#include "tests/settings/InstalledCatalog.h"
#include "tests/support/FileNodes.h"
#include "tests/support/ScriptedMessages.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace vb;
using vb::test::installedCatalog;
using vb::test::installedProduct;
using namespace vb::test;

namespace {

// Checks label printing from the paper chosen to the finished PDF: the page layout taken from a
// product, the options a job passes on, and the file that a run leaves when it goes to a PDF.
// Products are looked up by brand and part in the installed catalogue, so those named here must be
// in it. The PDF is judged from outside by the pdfinfo tool, which must be on the path. If it does
// not start, the text returned is empty and the page checks fail.
QString pdfInfo(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pdf});
    p.waitForFinished(10000);
    return QString::fromLocal8Bit(p.readAllStandardOutput());
}

} // namespace

class TestLabelPrinter : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs this before the other tests and skips them all if it fails, so an empty
    // catalogue shows up here and not as a failed lookup later.
    void initTestCase() { QVERIFY(!installedCatalog().isEmpty()); }

    void paperOfTheProduct_data() {
        QTest::addColumn<QString>("brand");
        QTest::addColumn<QString>("part");
        QTest::addColumn<int>("paper");
        QTest::addColumn<QSizeF>("points");
        // Sizes are in points, 72 to the inch: 8.5 x 11 inches make 612 x 792.
        QTest::newRow("US Letter") << "Avery"
                                   << "5160" << int(QPageSize::Letter) << QSizeF(612, 792);
        // 210 x 297 mm at 72 points to 25.4 mm make 595.28 x 841.89.
        QTest::newRow("A4") << "Avery"
                            << "L7160" << int(QPageSize::A4) << QSizeF(595.28, 841.89);
        // A label of no standard size has to come out as Custom with its own measures, here about
        // 29 x 90 mm, and not as the nearest standard paper.
        QTest::newRow("a roll's own") << "Brother"
                                      << "DK-1201" << int(QPageSize::Custom) << QSizeF(82, 255);
    }
    void paperOfTheProduct() {
        QFETCH(QString, brand);
        QFETCH(QString, part);
        QFETCH(int, paper);
        QFETCH(QSizeF, points);
        const QPageLayout layout = LabelPrinter::pageOf(*installedProduct(brand, part));
        QCOMPARE(int(layout.pageSize().id()), paper);
        const QSizeF size = layout.fullRect(QPageLayout::Point).size();
        // Half a point of slack lets a size kept in whole points pass: 595 x 842 for A4 is off by
        // 0.28 and 0.11.
        QVERIFY2(qAbs(size.width() - points.width()) < 0.5 &&
                     qAbs(size.height() - points.height()) < 0.5,
                 qPrintable(QString("%1 x %2").arg(size.width()).arg(size.height())));
        QCOMPARE(layout.orientation(), QPageLayout::Portrait);
        // In full-page mode without margins the painting area is the whole sheet, so positions
        // count from the paper's edge and not from a printable area.
        QCOMPARE(layout.mode(), QPageLayout::FullPageMode);
        QCOMPARE(layout.margins(), QMarginsF());
    }

    // Fitted to a printable area, a sheet's labels would miss their labels.
    void theJobAsksForNoScaling() {
        ScriptedMessages messages;
        QtPrinterPort port;
        PrintJob labels(port, "Labels", messages, "");
        labels.setPageLayout(LabelPrinter::pageOf(*installedProduct("Avery", "5160")));
        const auto options = labels.options();
        // Name and value must both match in the same pair; the right name with another value does
        // not count.
        const auto has = [](const auto& all, const QByteArray& name, const QByteArray& value) {
            return std::find(all.begin(), all.end(), std::pair(name, value)) != all.end();
        };
        QVERIFY(has(options, "media", "Letter"));
        QVERIFY(has(options, "print-scaling", "none"));
        // A report is laid out on the printable area, and left to the printer.
        const PrintJob report(port, "Report", messages, "");
        for (const auto& [name, value] : report.options())
            QVERIFY(name != "print-scaling");
    }

    void intoAPdf_data() {
        QTest::addColumn<QString>("where");
        QTest::newRow("a named file") << "file";
        QTest::newRow("no name") << "cancelled";
        QTest::newRow("a fifo under the name") << "fifo";
    }
    // 31 labels from label 5 of Avery L7160, 21 a sheet: two sheets of A4.
    void intoAPdf() {
        QFETCH(QString, where);
        QTemporaryDir dir;
        const QString pdf = dir.filePath("labels.pdf");
        if (where == "fifo")
            QVERIFY(makeNode(pdf, FileNode::Fifo));
        ScriptedMessages messages;
        if (where == "fifo")
            messages.expect("The file " + pdf.toLatin1() +
                                " could not be written. Nothing was "
                                "printed.",
                            "ERROR");
        // The device factory below captures this and messages by reference, so both are declared
        // before the printer and outlive it.
        RememberedOrientations remembered;
        FontRecord font = EnvelopeOptions::defaultFont(10, 300, 96);
        LabelPrinter printer(
            messages, font,
            [&] {
                return PrinterDevice(PrinterFlavor::Envelope, remembered,
                                     std::make_unique<QtPrinterPort>());
            },
            nullptr);
        // Answers in place of a file dialog. The null string plays the user who gives no name.
        printer.setPdfNameAsker([&](QWidget*) { return where == "cancelled" ? QString() : pdf; });
        std::vector<LabelPrintout::Block> blocks;
        for (int i = 0; i < 31; ++i)
            blocks.push_back({"Firm " + QByteArray::number(i), "1 Quay St", "Hull"});
        // Starting at label 5 leaves 17 places on the first sheet of 21, and the other 14 labels
        // go on the second.
        const LabelPrintout labels(LabelSheet(*installedProduct("Avery", "L7160")), 5, blocks);
        // Only the named file counts as printed; a cancelled name and a fifo both return false,
        // but only the fifo has a message to show.
        QCOMPARE(printer.print(labels), where == "file");
        QCOMPARE(messages.pending(), 0);
        if (where == "file") {
            const QString info = pdfInfo(pdf);
            // The line break in the pattern ends the number, so 20 pages would not pass for 2.
            QVERIFY2(info.contains(QRegularExpression("Pages:\\s+2\\n")), qPrintable(info));
            QVERIFY2(info.contains(QRegularExpression("Page size:\\s+595 x 842 pts \\(A4\\)")),
                     qPrintable(info));
        } else if (where == "cancelled") {
            QVERIFY(!QFile::exists(pdf));
        }
        // Holds for all three rows: whatever the outcome, no file with ".new" in its name stays
        // beside the target, hidden ones included.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).filter(".new"),
                 QStringList());
    }
};

QTEST_MAIN(TestLabelPrinter)
#include "tst_ui_labelprinter.moc"
