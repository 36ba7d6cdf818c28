// The font dialog of the print options and of the envelopes, answered
// without a screen: it opens on the family that really draws the stored
// face, OK on what it opened on keeps the stored record byte for byte, and
// what the user changes reaches the record.

#include "reports/widgets/FontChooser.h"
#include "reports/widgets/ReportFontQt.h"
#include "settings/EnvelopeOptions.h"
#include "tests/support/FakePrinter.h"

#include <QApplication>
#include <QFontDialog>
#include <QTest>

using namespace vb;

namespace {

FontRecord font(const char* face, int height, int weight = FontRecord::kNormal,
                bool italic = false) {
    FontRecord f = FontRecord::defaultReportFont(300, 96);
    f.setFaceName(face);
    f.height = int16_t(height);
    f.weight = int16_t(weight);
    f.italic = italic;
    return f;
}

PrinterDevice printer(RememberedOrientations& remembered) {
    return PrinterDevice(PrinterFlavor::Report, remembered,
                         std::make_unique<test::FakePrinterPort>());
}

} // namespace

Q_DECLARE_METATYPE(vb::FontRecord)

class TestFontChooser : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void okKeepsTheStoredBytes_data() {
        QTest::addColumn<FontRecord>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("report default")
            << FontRecord::defaultReportFont(300, 96) << "Liberation Serif";
        QTest::newRow("envelope return address default")
            << EnvelopeOptions::defaultFont(EnvelopeOptions::kReturnPoints, 300, 96)
            << "Liberation Sans";
        QTest::newRow("envelope addressee default")
            << EnvelopeOptions::defaultFont(EnvelopeOptions::kAddresseePoints, 300, 96)
            << "Liberation Sans";
        QTest::newRow("a chosen family, bold italic")
            << font("Liberation Serif", 50, FontRecord::kBold, true) << "Liberation Serif";
        QTest::newRow("alias, character height") << font("Courier New", -41) << "Liberation Mono";
        FontRecord tail = font("Arial", 75);
        // What a file held after the name's end stays too.
        tail.face[20] = 'x';
        QTest::newRow("alias, bytes after the name") << tail << "Liberation Sans";
    }
    void okKeepsTheStoredBytes() {
        QFETCH(FontRecord, stored);
        QFETCH(QString, shown);
        RememberedOrientations remembered;
        const PrinterDevice device = printer(remembered);
        FontRecord f = stored;
        QString opened;
        QVERIFY(chooseFont(nullptr, device, f, [&](QFontDialog& d) {
            opened = d.currentFont().family();
            d.accept();
            return d.result();
        }));
        QCOMPARE(opened, shown);
        QCOMPARE(f.toBytes(), stored.toBytes());
    }

    // What the user changes in the dialog: a new size gives a new height in
    // printer units and keeps the stored face name; a new family gives its
    // name and keeps the height; Cancel keeps everything.
    void changesReachTheRecord_data() {
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("points");
        QTest::addColumn<bool>("accept");
        QTest::addColumn<QByteArray>("face");
        QTest::addColumn<int>("height");
        // 20 points at 96 dpi: 26.7 pixels per em, a cell of 1.107 em in
        // Liberation Serif, 30 pixels, 94 printer units.
        QTest::newRow("size") << "" << 20 << true << QByteArray("Times New Roman") << 94;
        QTest::newRow("family") << "Liberation Sans" << 0 << true << QByteArray("Liberation Sans")
                                << 41;
        QTest::newRow("cancel") << "Liberation Sans" << 20 << false << QByteArray("Times New Roman")
                                << 41;
    }
    void changesReachTheRecord() {
        QFETCH(QString, family);
        QFETCH(int, points);
        QFETCH(bool, accept);
        RememberedOrientations remembered;
        const PrinterDevice device = printer(remembered);
        const FontRecord stored = FontRecord::defaultReportFont(300, 96);
        FontRecord f = stored;
        const bool confirmed = chooseFont(nullptr, device, f, [&](QFontDialog& d) {
            QFont choice = d.currentFont();
            if (!family.isEmpty())
                choice.setFamily(family);
            if (points > 0)
                choice.setPointSize(points);
            d.setCurrentFont(choice);
            if (accept)
                d.accept();
            else
                d.reject();
            return d.result();
        });
        QCOMPARE(confirmed, accept);
        QTEST(f.faceName(), "face");
        QTEST(int(f.height), "height");
        QCOMPARE(f.weight, stored.weight);
        QCOMPARE(f.outPrecision, stored.outPrecision);
    }
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    TestFontChooser t;
    return QTest::qExec(&t, argc, argv);
}
#include "tst_ui_fontchooser.moc"
