// Which kind of file an export writes and an import reads.

#include "settings/ExchangeFormat.h"

#include <QBuffer>
#include <QTest>

using namespace vb;

// Checks how an export or import settles on its file type: the dialog's filter list, the suffix
// taken out of a filter, and the format picked from a file's name and first bytes. The rows of
// ofFile_data carry ExchangeFormat values, so the type is registered with Qt here.
Q_DECLARE_METATYPE(vb::ExchangeFormat)

class TestExchangeFormat : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fileTypes() {
        QCOMPARE(ExchangeFormats::fileTypes(),
                 QStringLiteral("*.txt;;vCard (*.vcf);;CSV with header (*.csv)"));
        QCOMPARE(ExchangeFormats::suffixOf("vCard (*.vcf)"), QStringLiteral("vcf"));
        QCOMPARE(ExchangeFormats::suffixOf("CSV with header (*.csv)"), QStringLiteral("csv"));
        // A mask with no description in front yields no suffix.
        QCOMPARE(ExchangeFormats::suffixOf("*.txt"), QString());
    }

    void ofFile_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("start");
        QTest::addColumn<ExchangeFormat>("format");
        QTest::newRow("vcf") << "a/Book.VCF" << QByteArray("x") << ExchangeFormat::VCard;
        QTest::newRow("csv") << "book.csv" << QByteArray("BEGIN:VCARD") << ExchangeFormat::Csv;
        QTest::newRow("txt, whatever it holds")
            << "book.txt" << QByteArray("BEGIN:VCARD") << ExchangeFormat::Text;
        // With an unknown extension the content decides, even behind a byte order mark, an empty
        // line and lower-case letters.
        QTest::newRow("no extension, a card")
            << "00001.dat" << QByteArray("\xEF\xBB\xBF\r\nbegin:vcard\r\n")
            << ExchangeFormat::VCard;
        QTest::newRow("no extension, text")
            << "export" << QByteArray("Acme\t555\t\r\n") << ExchangeFormat::Text;
    }
    void ofFile() {
        QFETCH(QString, name);
        QFETCH(QByteArray, start);
        QFETCH(ExchangeFormat, format);
        QBuffer device(&start);
        device.open(QIODevice::ReadOnly);
        QCOMPARE(ExchangeFormats::ofFile(name, device), format);
        // The look at the content must not use up bytes that a later reader needs.
        QCOMPARE(device.pos(), 0);
    }
};

QTEST_GUILESS_MAIN(TestExchangeFormat)
#include "tst_exchangeformat.moc"
