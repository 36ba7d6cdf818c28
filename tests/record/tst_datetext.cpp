// Dates between their stored form and the three display forms.

#include "record/DateText.h"

#include <QTest>

using namespace vb;

// Each data row is checked both ways: toDisplay must turn stored into display, and toStored must
// turn display back into stored. The remaining tests cover what a round trip cannot show.
class TestDateText : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void conversions_data() {
        QTest::addColumn<int>("format");
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QByteArray>("display");
        QTest::newRow("YY/MM/DD") << 0 << QByteArray("1997/05/02") << QByteArray("1997/05/02");
        QTest::newRow("MM/DD/YY") << 1 << QByteArray("1997/05/02") << QByteArray("05/02/1997");
        QTest::newRow("DD/MM/YY") << 2 << QByteArray("1997/05/02") << QByteArray("02/05/1997");
        QTest::newRow("MM/DD/YY late") << 1 << QByteArray("2031/12/31") << QByteArray("12/31/2031");
        QTest::newRow("DD/MM/YY late") << 2 << QByteArray("2031/12/31") << QByteArray("31/12/2031");
        // Positions only: no check of digits or ranges.
        QTest::newRow("no range check")
            << 1 << QByteArray("9999/99/99") << QByteArray("99/99/9999");
        // Formats outside 0 to 2 behave like 0, so the text passes through unchanged in both
        // directions.
        QTest::newRow("unknown format")
            << 7 << QByteArray("1997/05/02") << QByteArray("1997/05/02");
        QTest::newRow("negative format")
            << -1 << QByteArray("1997/05/02") << QByteArray("1997/05/02");
        QTest::newRow("empty") << 1 << QByteArray() << QByteArray();
        // A half-typed date stays as typed and nothing past it is read.
        QTest::newRow("short, MM/DD/YY") << 1 << QByteArray("05/0") << QByteArray("05/0");
        QTest::newRow("short, DD/MM/YY") << 2 << QByteArray("0") << QByteArray("0");
        // Nine characters, one less than a full date, is the longest text that must still come
        // back untouched.
        QTest::newRow("one short") << 2 << QByteArray("02/05/199") << QByteArray("02/05/199");
    }
    void conversions() {
        QFETCH(int, format);
        QFETCH(QByteArray, stored);
        QFETCH(QByteArray, display);
        QCOMPARE(DateText::toDisplay(stored, format), display);
        QCOMPARE(DateText::toStored(display, format), stored);
    }

    // The slashes of the stored form are its own, whatever the typed text held there.
    void slashesComeFromTheForm() {
        // The digits move by position: 05, 02 and 1997 become 1997, 05 and 02, and the dashes are
        // dropped for slashes.
        QCOMPARE(DateText::toStored("05-02-1997", 1), QByteArray("1997/05/02"));
    }

    void shortViewIsNotOverread() {
        const char text[] = "1997/05/02xxxx";
        // The view ends after seven characters, so the result is the unconverted "1997/05" even
        // though the array holds a complete date and more behind it.
        QCOMPARE(DateText::toDisplay(QByteArrayView(text, 7), 1), QByteArray("1997/05"));
    }

    void pictures() {
        QCOMPARE(DateText::picture(0), QByteArray("####/##/##"));
        QCOMPARE(DateText::picture(1), QByteArray("##/##/####"));
        // Formats 1 and 2 differ only in which pair is the month, so they share a picture.
        QCOMPARE(DateText::picture(2), QByteArray("##/##/####"));
        QCOMPARE(DateText::picture(3), QByteArray("####/##/##"));
    }

    void storedDates() {
        QCOMPARE(DateText::storedDate(1998, 3, 5), QByteArray("1998/03/05"));
        QCOMPARE(DateText::storedDate(2024, 12, 31), QByteArray("2024/12/31"));
        // The year is padded to four digits; without the zero, 987 would shift every later
        // position by one.
        QCOMPARE(DateText::storedDate(987, 1, 1), QByteArray("0987/01/01"));
    }
};

QTEST_GUILESS_MAIN(TestDateText)
#include "tst_datetext.moc"
