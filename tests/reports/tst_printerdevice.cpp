// The printer device's orientations and units, and the font record that the
// template file stores.

#include "reports/PrinterDevice.h"
#include "reports/ReportFont.h"
#include "tests/support/FakePrinter.h"

#include <QTest>

using namespace vb;
using vb::test::FakePage;
using vb::test::FakePrinterPort;

namespace {

// Builds a device on a fake port with the given page. The device writes orientation changes into
// `remembered`, so that object must outlive it. Calling this again with the same object imitates a
// later opening of the printer.
PrinterDevice device(PrinterFlavor flavor, RememberedOrientations& remembered, FakePage page = {}) {
    return PrinterDevice(flavor, remembered, std::make_unique<FakePrinterPort>(page));
}

} // namespace

class TestPrinterDevice : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void orientationIsRememberedPerFlavour() {
        RememberedOrientations remembered;
        {
            // The inner scope destroys this device, so the checks after it see what was
            // remembered, not live device state.
            PrinterDevice report = device(PrinterFlavor::Report, remembered);
            QCOMPARE(report.printableWidth(), 2400);
            report.setOrientation(false);
            QCOMPARE(report.printableWidth(), 3300);
            QVERIFY(!report.isPortrait());
        }
        QVERIFY(remembered.reportLandscape);
        QVERIFY(!remembered.envelopeLandscape);
        PrinterDevice next = device(PrinterFlavor::Report, remembered);
        QCOMPARE(next.printableWidth(), 3300);
        // The report flavour is landscape by now, yet the envelope device still opens 2400 units
        // wide, because the two flags are independent.
        PrinterDevice envelope = device(PrinterFlavor::Envelope, remembered);
        QCOMPARE(envelope.printableWidth(), 2400);
        next.setOrientation(true);
        QVERIFY(!remembered.reportLandscape);
    }

    void printerThatCannotTurnKeepsEverything() {
        RememberedOrientations remembered;
        // Landscape is remembered from some other printer. This one cannot turn, so it opens in
        // portrait and ignores both calls. The last call must not clear the flag either, or the
        // choice would be lost for the next printer that can turn.
        remembered.reportLandscape = true;
        FakePage page;
        page.canTurn = false;
        PrinterDevice d = device(PrinterFlavor::Report, remembered, page);
        QVERIFY(!d.canSetOrientation());
        QCOMPARE(d.printableWidth(), 2400);
        d.setOrientation(false);
        QCOMPARE(d.printableWidth(), 2400);
        d.setOrientation(true);
        QVERIFY(remembered.reportLandscape);
    }

    void units_data() {
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        QTest::addColumn<int>("c");
        QTest::addColumn<int>("result");
        // 13 * 300 / 96 is 40.625, which rounds to 41. The way back, 41 * 96 / 300, is 13.12 and
        // gives 13.
        QTest::newRow("13 screen pixels on the printer") << 13 << 300 << 96 << 41;
        QTest::newRow("negative heights round the same way") << -13 << 300 << 96 << -41;
        QTest::newRow("and back to the screen") << 41 << 96 << 300 << 13;
        QTest::newRow("half rounds up") << 1 << 1 << 2 << 1;
        QTest::newRow("negative half rounds down") << -1 << 1 << 2 << -1;
        // 3 / -2 is -1.5. Halves round away from zero whatever the sign, so the result is -2. A
        // zero divisor gives 0 instead of a division fault.
        QTest::newRow("negative divisor") << 3 << 1 << -2 << -2;
        QTest::newRow("no divisor") << 5 << 5 << 0 << 0;
    }
    void units() {
        QFETCH(int, a);
        QFETCH(int, b);
        QFETCH(int, c);
        QTEST(mulDiv(a, b, c), "result");
    }

    void conversionsUseThePrintersResolution() {
        RememberedOrientations remembered;
        PrinterDevice d = device(PrinterFlavor::Report, remembered);
        QCOMPARE(d.toPrinterUnits(13), 41);
        QCOMPARE(d.toScreenUnits(41), 13);
        // -16 * 300 / 96 is exactly -50, so the sign survives without any rounding.
        QCOMPARE(d.toPrinterUnits(-16), -50);
    }

    void defaultFontRecordByteForByte() {
        QByteArray expected;
        // The explicit lengths are needed because the data holds zero bytes, at which a plain C
        // string would end. The parts add up to 10 + 8 + 15 + 17 = 50 bytes, the last 32 being the
        // zero-padded face name.
        expected += QByteArray("\x29\x00\x00\x00\x00\x00\x00\x00\x90\x01", 10);
        expected += QByteArray("\x00\x00\x00\x00\x07\x02\x02\x02", 8);
        expected += QByteArray("Times New Roman");
        expected += QByteArray(17, '\0');
        const FontRecord f = FontRecord::defaultReportFont(300, 96);
        QCOMPARE(f.toBytes(), expected);
        QCOMPARE(FontRecord::fromBytes(expected), f);
        // A new ReportFont already describes the default font but has created no handle yet.
        ReportFont font;
        QVERIFY(!font.hasHandle());
        QCOMPARE(font.description(), f);
    }

    void readRecordForcesTheTerminator() {
        FontRecord f;
        f.height = -50;
        f.weight = 700;
        f.italic = 1;
        QByteArray bytes = f.toBytes();
        // Fills all 32 name bytes, 18 to 49, and leaves no terminator. Reading must give up the
        // last byte for one, so 31 letters remain and the other members are unaffected.
        bytes.replace(18, 32, QByteArray(32, 'A'));
        const FontRecord read = FontRecord::fromBytes(bytes);
        QCOMPARE(read.faceName(), QByteArray(31, 'A'));
        QCOMPARE(read.height, int16_t(-50));
        QCOMPARE(read.weight, int16_t(700));
        QCOMPARE(read.italic, uint8_t(1));
        // One byte short of a full record gives a default record, not a partly filled one.
        QCOMPARE(FontRecord::fromBytes(bytes.left(49)), FontRecord());

        FontRecord named;
        named.setFaceName(QByteArray(40, 'B'));
        QCOMPARE(named.faceName(), QByteArray(31, 'B'));
    }
};

QTEST_GUILESS_MAIN(TestPrinterDevice)
#include "tst_printerdevice.moc"
