// Windows-1252 conversion at the widget boundary.

#include "platform/Codec.h"
#include "platform/MessageService.h"

#include <QTest>

using vb::Codec;

// Checks the conversion between Windows-1252 bytes and QString in both directions, plus the
// joining of message lines. The round trip rows compare each direction with a known value, a sweep
// adds the byte values that the rows leave out, and the refusal rows show that fromUnicode gives
// back an empty optional instead of a substitute character.
class TestCodec : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void roundTrip_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("ascii") << QByteArray("Smith & Co.") << QStringLiteral("Smith & Co.");
        QTest::newRow("latin-1 range")
            << QByteArray("M\xFCller \xC9") << QStringLiteral("Müller É");
        QTest::newRow("euro and quotes")
            << QByteArray("\x80 \x93x\x94 \x85") << QStringLiteral("€ “x” …");
        // replace swaps the second character for U+0178, so the expected text is U+0160 U+0178,
        // the pair for bytes 8A 9F.
        QTest::newRow("S caron and Y diaeresis")
            << QByteArray("\x8A\x9F") << QStringLiteral("Šź").replace(1, 1, QChar(0x0178));
        QTest::newRow("line break") << QByteArray("a\r\nb") << QStringLiteral("a\r\nb");
    }
    void roundTrip() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(Codec::toUnicode(bytes), text);
        QCOMPARE(Codec::fromUnicode(text).value_or("<refused>"), bytes);
    }

    // This includes bytes such as 0x81 that Windows-1252 leaves undefined. They too need a
    // character of their own, or they could not convert back.
    void everyByteSurvives() {
        QByteArray all;
        for (int b = 0; b < 256; ++b)
            all.append(char(b));
        QCOMPARE(Codec::fromUnicode(Codec::toUnicode(all)).value_or("<refused>"), all);
    }

    void refusesWhatItCannotHold_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("cyrillic") << QStringLiteral("Иван");
        QTest::newRow("cjk") << QStringLiteral("東京");
        QTest::newRow("emoji") << QStringLiteral("ok \U0001F600");
        // One character outside the set is enough to refuse the whole text.
        QTest::newRow("c caron") << QStringLiteral("Čapek");
    }
    void refusesWhatItCannotHold() {
        QFETCH(QString, text);
        QVERIFY(!Codec::fromUnicode(text).has_value());
    }

    void linesJoinWithCarriageReturn() {
        QCOMPARE(vb::MessageService::lines({"one", "two", "three"}), QByteArray("one\rtwo\rthree"));
    }
};

QTEST_APPLESS_MAIN(TestCodec)
#include "tst_codec.moc"
