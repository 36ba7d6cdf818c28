// Envelopes into a PDF file when there is no printer: the file takes its
// name only once it is whole; one that cannot be written is reported and
// leaves the file of that name as it was.

#include "core/AddressRecord.h"
#include "reports/widgets/QtPrinterPort.h"
#include "settings/widgets/EnvelopePrinter.h"
#include "tests/support/FileNodes.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/SmallDisk.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace vb;
using namespace vb::test;

namespace {

// Prints forty small envelopes into a PDF file under three conditions: a folder with room, a full
// disk and a FIFO under the wanted name. Each row notes what stands under the name, announces the
// error if one is due, prints, and compares the name again after finish(). Only the row with room
// may change it, and no row may leave a temporary file behind.
EnvelopePreview envelope(int i) {
    AddressRecord rec(1);
    rec.setTexts({"Firm " + QByteArray::number(i), "Ann", "Lee", "Main Street 1", "", "Oslo"});
    return EnvelopePreview({"Vellumark", "Box 1"}, rec, true);
}

// Hidden files are listed too, so a leftover whose name starts with a dot is also found.
QStringList temporaryFiles(const QString& dir) {
    return QDir(dir).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral(".new"));
}

} // namespace

class TestEnvelopePrinter : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void pdfFile_data() {
        QTest::addColumn<QString>("where");
        QTest::newRow("a folder with room") << "room";
        QTest::newRow("a full disk") << "full";
        QTest::newRow("a fifo under the name") << "fifo";
    }
    void pdfFile() {
        QFETCH(QString, where);
        SmallDisk disk(128);
        QTemporaryDir tmp;
        const QString dir = where == "full" ? disk.path() : tmp.path();
        // Only this row needs the small disk, so the other two still run where it cannot be
        // mounted.
        if (where == "full" && !disk.isMounted())
            QSKIP(qPrintable(disk.whyNot()));
        const QString pdf = QDir(dir).filePath("envelopes.pdf");
        if (where == "fifo") {
            QVERIFY(makeNode(pdf, FileNode::Fifo));
        } else {
            QFile old(pdf);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("%PDF-1.4 the old envelopes\n%%EOF\n");
        }
        const QByteArray before = describeNode(pdf);
        // Filled only after the old file is written, so that there is something to preserve when
        // printing fails.
        if (where == "full")
            QVERIFY(disk.fill());

        ScriptedMessages messages;
        if (where != "room")
            messages.expect("The file " + pdf.toLatin1() +
                                " could not be written. Nothing was "
                                "printed.",
                            "ERROR");
        EnvelopeOptions options;
        // Must outlive the printer, since the lambda below holds it by reference.
        RememberedOrientations remembered;
        EnvelopePrinter printer(
            messages, options,
            [&] {
                return PrinterDevice(PrinterFlavor::Envelope, remembered,
                                     std::make_unique<QtPrinterPort>());
            },
            nullptr);
        QVERIFY(printer.printsToPdf());
        // A FIFO under the name is refused before the first envelope.
        QCOMPARE(printer.setPdfName(pdf), where != "fifo");
        // Runs in the FIFO row too, although the name was refused: printing on must be harmless,
        // and finish() must still return false.
        for (int i = 0; i < 40; ++i)
            printer.print(envelope(i));
        QCOMPARE(printer.finish(), where == "room");
        QCOMPARE(messages.pending(), 0);
        // The old file has 33 bytes, so more than 1000 shows that real output has taken its place.
        if (where == "room")
            QVERIFY(describeNode(pdf) != before && QFile(pdf).size() > 1000);
        else
            QCOMPARE(describeNode(pdf), before);
        QCOMPARE(temporaryFiles(dir), QStringList());
    }
};

QTEST_MAIN(TestEnvelopePrinter)
#include "tst_ui_envelopeprinter.moc"
