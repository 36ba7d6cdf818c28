// A PDF the printer wrote is whole only when its end mark is there: a file
// cut short by a full disk is not.

#include "reports/PdfFile.h"
#include "tests/support/FileNodes.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace vb;

// Writes short byte patterns to a file in a temporary directory and asks PdfFile::isWhole about it
// by name; a missing path and a named pipe must come out as not whole.
class TestPdfFile : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void isWhole_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("whole");
        const QByteArray body = "%PDF-1.4\n" + QByteArray(5000, 'x') + "\ntrailer\n<< >>\n";
        QTest::newRow("whole") << body + "startxref\n123\n%%EOF\n" << true;
        QTest::newRow("whole, CR LF and blanks after") << body + "%%EOF\r\n  \n" << true;
        QTest::newRow("small and whole") << QByteArray("%PDF-1.4\n%%EOF") << true;
        QTest::newRow("cut before the mark") << body + "startxref\n123\n%%EO" << false;
        // These 4096 bytes are the 9 of the header and 4087 of the x run, so the trailer is gone
        // too.
        QTest::newRow("cut in the body") << body.left(4096) << false;
        QTest::newRow("empty") << QByteArray() << false;
    }
    void isWhole() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, whole);
        QTemporaryDir dir;
        QFile f(dir.filePath("report.pdf"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        // Closing flushes QFile's buffer; isWhole gets only the name and could otherwise miss
        // bytes still in memory.
        f.close();
        QCOMPARE(PdfFile::isWhole(f.fileName()), whole);
    }

    void nothingToRead() {
        QTemporaryDir dir;
        QVERIFY(!PdfFile::isWhole(dir.filePath("none.pdf")));
        // A blocking open of a fifo for reading waits for a writer, and none comes here, so it
        // would hang the test.
        QVERIFY(test::makeNode(dir.filePath("pipe.pdf"), test::FileNode::Fifo));
        QVERIFY(!PdfFile::isWhole(dir.filePath("pipe.pdf")));
    }
};

QTEST_GUILESS_MAIN(TestPdfFile)
#include "tst_pdffile.moc"
