// labels.ini: what it holds as written, how other files read, and a save
// that fails.

#include "settings/LabelSettings.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace vb;

namespace {

// Sets the fields directly, without any check, so that a test can also build settings that the
// file format cannot hold.
LabelSettings settings(bool onLabels, const QString& brand, const QString& part, int start) {
    LabelSettings s;
    s.onLabels = onLabels;
    s.brand = brand;
    s.part = part;
    s.start = start;
    return s;
}

} // namespace

namespace vb {
// Lives in namespace vb so that QCOMPARE finds it by the type of its argument. A failed comparison
// then prints, for example, "1 Avery/5160 5" for both sides. Qt Test frees the returned text.
char* toString(const LabelSettings& s) {
    return QTest::toString(
        QString("%1 %2/%3 %4").arg(s.onLabels).arg(s.brand, s.part).arg(s.start));
}
} // namespace vb

// Checks the file format in both directions through bytes in memory, and touches the disk only in
// savedAndLoaded(). Whatever cannot be read has to end in the defaults: envelopes, no product,
// start 1.
class TestLabelSettings : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void written() {
        QCOMPARE(settings(true, "Avery", "5160", 5).toFileBytes(),
                 QByteArray("[Labels]\nPrintOn=Label sheet\nBrand=Avery\nPart=5160\nStart=5\n"));
        // Empty names write no Brand or Part line at all, while PrintOn and Start are written even
        // at their defaults.
        QCOMPARE(LabelSettings().toFileBytes(),
                 QByteArray("[Labels]\nPrintOn=Envelopes\nStart=1\n"));
    }

    void read_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<LabelSettings>("read");
        QTest::newRow("as written")
            << QByteArray("[Labels]\nPrintOn=Label sheet\nBrand=Avery\nPart=5160\nStart=5\n")
            << settings(true, "Avery", "5160", 5);
        // A part that ends in a space, as one of the catalogue's does.
        QTest::newRow("a part ending in a space")
            << QByteArray("[Labels]\nBrand=Netc\nPart=749303-70001 \n")
            << settings(false, "Netc", "749303-70001 ", 1);
        // Start=9 belongs to another section and must not win over 7; the unknown Colour is passed
        // over.
        QTest::newRow("CR LF and other sections")
            << QByteArray("[Other]\r\nStart=9\r\n[Labels]\r\nStart=7\r\nColour=red\r\n")
            << settings(false, "", "", 7);
        QTest::newRow("names in UTF-8") << QByteArray("[Labels]\nBrand=Z\xc3\xbc"
                                                      "rich\nPart=A\n")
                                        << settings(false, "Zürich", "A", 1);
        QTest::newRow("a start of no number")
            << QByteArray("[Labels]\nStart=five\n") << settings(false, "", "", 1);
        QTest::newRow("a start of 0")
            << QByteArray("[Labels]\nStart=0\n") << settings(false, "", "", 1);
        // The number does not fit a 32-bit int. It reads as no number and gives 1, not some
        // cut-off value.
        QTest::newRow("a start beyond an int")
            << QByteArray("[Labels]\nStart=99999999999\n") << settings(false, "", "", 1);
        QTest::newRow("nothing") << QByteArray() << LabelSettings();
        // A Start line before any section header does not count, so the start stays 1 instead of
        // 4.
        QTest::newRow("no section") << QByteArray("Start=4\n") << LabelSettings();
    }
    void read() {
        QFETCH(QByteArray, bytes);
        QFETCH(LabelSettings, read);
        QCOMPARE(LabelSettings::fromFileBytes(bytes), read);
    }

    // A name with a line break would end its line early: it is not kept.
    void namesThatCannotBeKept() {
        // Written as it is, the part would add a line "Start=9" to the file. The brand "Acme" is
        // dropped along with it, since the two name one product together; the start of 3 and the
        // choice of labels survive.
        const LabelSettings s = settings(true, "Acme", "A\nStart=9", 3);
        QCOMPARE(LabelSettings::fromFileBytes(s.toFileBytes()), settings(true, "", "", 3));
    }

    void savedAndLoaded() {
        QTemporaryDir dir;
        const QString file = dir.filePath(LabelSettings::kFileName);
        // No file has been written yet: loading a missing one gives the defaults.
        QCOMPARE(LabelSettings::load(file), LabelSettings());
        const LabelSettings s = settings(true, "Avery", "L7160", 12);
        QVERIFY(s.save(file));
        QCOMPARE(LabelSettings::load(file), s);
        // A failed write leaves the file as it was.
        QVERIFY(!settings(false, "Avery", "5160", 1).save(file, SaveFaults{10, -1}));
        // The save that failed held part 5160 and start 1. Reading L7160 and 12 again shows that
        // none of it reached the file.
        QCOMPARE(LabelSettings::load(file), s);
    }
};

QTEST_GUILESS_MAIN(TestLabelSettings)
#include "tst_labelsettings.moc"
