// The envelope positions and fonts: the 6-byte reals, the position edits'
// texts, and env.opt byte for byte, also when it is short, long or foreign.

#include "settings/EnvelopeOptions.h"
#include "settings/EnvelopeReal.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace vb;

namespace {

// Turns readable hex digits into raw bytes. toHex() gives lower case, so the tests pass both sides
// through it or write their literals in lower case.
QByteArray hex(const char* h) {
    return QByteArray::fromHex(h);
}

// Byte 0 is the exponent plus 129. The other five hold the fraction, lowest byte first, and the
// top bit of the last byte is the sign.
QByteArray realBytes(double v) {
    const EnvelopeReal r = toEnvelopeReal(v);
    return QByteArray(reinterpret_cast<const char*>(r.data()), 6);
}

// Needs at least six bytes in b; the rows and the literals here all have six.
double realOf(const QByteArray& b) {
    EnvelopeReal r{};
    for (int i = 0; i < 6; ++i)
        r[size_t(i)] = uint8_t(b[i]);
    return fromEnvelopeReal(r);
}

// Arial at a height, as a fresh dialog makes it.
QByteArray arialRecord(int height) {
    // The record is 50 bytes: 18 bytes of numbers and flags, then a face name field of 32.
    QByteArray b;
    // Low byte first, so 75 becomes 4B 00.
    b.append(char(height & 0xFF)).append(char((height >> 8) & 0xFF));
    b.append(6, '\0');                       // width, escapement, orientation
    // Also low byte first: 0x0190 is 400.
    b.append(char(0x90)).append(char(0x01)); // weight 400
    b.append(4, '\0');                       // italic, underline, strike-out, charset
    b.append(char(7)).append(char(2)).append(char(2)).append(char(2));
    // The name is padded with zeros to the full 32 bytes, 5 + 27, because the file is compared
    // byte for byte.
    b.append("Arial", 5).append(27, '\0');
    return b;
}

// The file a first OK writes at 300 dpi printer, 96 dpi screen.
QByteArray defaultFile() {
    // The fonts come addressee first, but the positions come return address first. Offsets are 0
    // and 50 for the fonts, 100 and 106 for the return x and y, 112 and 118 for the addressee's:
    // 124 bytes in all.
    return arialRecord(75) + arialRecord(38) + hex("7ECDCCCCCC4C") + hex("7ECDCCCCCC4C") +
           hex("820000000020") + hex("810000000040");
}

} // namespace

// The expected bytes are built by hand in the helpers above and not by the tested code, so a
// mistake made alike in writing and reading would still show.
class TestEnvelopeOptions : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void real_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("0") << 0.0 << hex("000000000000");
        // Rounded to the nearest: the last fraction byte is CD, not CC.
        QTest::newRow("0.2") << 0.2 << hex("7ECDCCCCCC4C");
        // 1.5 is 1.5 * 2^0, so the exponent byte is 129 = 0x81. The fraction 0.5 sets the highest
        // of the 39 fraction bits, which is 0x40 in the last byte.
        QTest::newRow("1.5") << 1.5 << hex("810000000040");
        // 2.5 is 1.25 * 2^1: exponent byte 0x82, and the fraction 0.25 gives 0x20. 10 below is
        // 1.25 * 2^3, so only the exponent byte differs.
        QTest::newRow("2.5") << 2.5 << hex("820000000020");
        QTest::newRow("10") << 10.0 << hex("840000000020");
        // The same as 1.5 with the sign bit added: 0x40 + 0x80 = 0xC0.
        QTest::newRow("-1.5") << -1.5 << hex("8100000000C0");
        // All fraction bits set rounds up into the next power of two.
        QTest::newRow("just below 2") << 2.0 - std::ldexp(1.0, -45) << hex("820000000000");
    }
    void real() {
        QFETCH(double, value);
        QFETCH(QByteArray, bytes);
        QCOMPARE(realBytes(value).toHex(), bytes.toHex());
        // The last row was rounded up when written, so it reads back as 2. QCOMPARE allows doubles
        // a relative difference of about 1e-12, just more than the 2^-40 (9.1e-13) that rounding
        // to 39 fraction bits can cost.
        QCOMPARE(realOf(bytes), value == 2.0 - std::ldexp(1.0, -45) ? 2.0 : value);
    }

    void realReadBack() {
        // Every position the edits can hold survives a round trip unchanged.
        for (int tenths = 0; tenths <= 100; ++tenths) {
            // Dividing a whole count gives the double nearest to each tenth. Adding 0.1 again and
            // again would pile up errors.
            const double v = tenths / 10.0;
            QCOMPARE(EnvelopeOptions::formatPosition(realOf(realBytes(v))),
                     EnvelopeOptions::formatPosition(v));
            // Half a unit of the last fraction bit is at most v * 2^-40. For 0 the bound is 0 too,
            // so zero must come back exactly.
            QVERIFY(qAbs(realOf(realBytes(v)) - v) <= std::ldexp(v, -40));
        }
    }

    void realExtremes() {
        // The largest value: 2^126 times almost 2; tiny values become 0.
        QVERIFY(realOf(hex("FFFFFFFFFF7F")) > std::ldexp(1.0, 126));
        // Too large a value becomes the largest one, with every exponent and fraction bit set and
        // the sign bit clear.
        QCOMPARE(realBytes(1e300).toHex(), QByteArray("ffffffffff7f"));
        QCOMPARE(realBytes(1e-300).toHex(), QByteArray("000000000000"));
    }

    // In the rows that must parse, the fallback differs from the expected value, so returning the
    // fallback by mistake cannot pass.
    void parsePosition_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<double>("fallback");
        QTest::addColumn<double>("expected");
        QTest::newRow("in range") << QByteArray("3.7") << 2.5 << 3.7;
        QTest::newRow("10 is accepted") << QByteArray("10") << 2.5 << 10.0;
        QTest::newRow("12 is above 10") << QByteArray("12") << 2.5 << 2.5;
        // Zero is inside the range and must not be mistaken for a failed conversion.
        QTest::newRow("0") << QByteArray("0") << 0.2 << 0.0;
        QTest::newRow("no leading digit") << QByteArray(".5") << 0.2 << 0.5;
        QTest::newRow("trailing point") << QByteArray("5.") << 0.2 << 5.0;
        QTest::newRow("empty") << QByteArray("") << 1.5 << 1.5;
        QTest::newRow("point only") << QByteArray(".") << 1.5 << 1.5;
        // The text is refused as a whole; its readable start, 1.2, is not used.
        QTest::newRow("two points") << QByteArray("1.2.") << 1.5 << 1.5;
        QTest::newRow("not a number") << QByteArray("abc") << 0.2 << 0.2;
    }
    void parsePosition() {
        QFETCH(QByteArray, text);
        QFETCH(double, fallback);
        QFETCH(double, expected);
        QCOMPARE(EnvelopeOptions::parsePosition(text, fallback), expected);
    }

    // Always one decimal, also for whole numbers, so 10 gives "10.0".
    void formatPosition() {
        QCOMPARE(EnvelopeOptions::formatPosition(0.2), QByteArray("0.2"));
        QCOMPARE(EnvelopeOptions::formatPosition(2.5), QByteArray("2.5"));
        QCOMPARE(EnvelopeOptions::formatPosition(10), QByteArray("10.0"));
    }

    void defaultFonts() {
        // 12 and 24 points on a 300 dpi printer against a 96 dpi screen:
        // 37.5 rounds to 38.
        QCOMPARE(EnvelopeOptions::defaultFont(12, 300, 96).toBytes(), arialRecord(38));
        QCOMPARE(EnvelopeOptions::defaultFont(24, 300, 96).toBytes(), arialRecord(75));
        // 12 * 600 / 120 = 60, with no rounding. It shows that both resolutions take part in the
        // result.
        QCOMPARE(EnvelopeOptions::defaultFont(12, 600, 120).height, 60);
    }

    void writesDefaults() {
        EnvelopeOptions o;
        o.setDefaults(300, 96);
        QCOMPARE(o.toFileBytes().size(), EnvelopeOptions::kFileSize);
        QCOMPARE(o.toFileBytes().toHex(), defaultFile().toHex());
    }

    // Each changed value is exact in a 6-byte real, so nothing is lost to rounding. The addressee
    // position uses both ends of the range, 10 and 0, and 0.75 shows that the file is not bound to
    // the one decimal of the edits.
    void readsBack() {
        EnvelopeOptions o;
        o.setDefaults(300, 96);
        o.returnPosition = {1.0, 0.75};
        o.addresseePosition = {10.0, 0.0};
        o.addresseeFont.height = -100;
        o.addresseeFont.italic = 1;
        o.addresseeFont.setFaceName("Times New Roman");
        EnvelopeOptions back;
        back.fromFileBytes(o.toFileBytes(), 300, 96);
        QCOMPARE(back.returnPosition, o.returnPosition);
        QCOMPARE(back.addresseePosition, o.addresseePosition);
        QCOMPARE(back.addresseeFont, o.addresseeFont);
        QCOMPARE(back.returnFont, o.returnFont);
    }

    // What a damaged or foreign file gives, item by item.
    void checkedRead_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<double>("returnX");
        QTest::addColumn<double>("addresseeX");
        QTest::addColumn<int>("addresseeHeight");
        QTest::addColumn<QByteArray>("addresseeFace");

        const QByteArray good = defaultFile();
        // Only a file of exactly 124 bytes is read. This row and the next two have 0, 123 and 125
        // bytes and get the defaults throughout.
        QTest::newRow("empty") << QByteArray() << 0.2 << 2.5 << 75 << QByteArray("Arial");
        QTest::newRow("cut short") << good.left(123) << 0.2 << 2.5 << 75 << QByteArray("Arial");
        QTest::newRow("one byte more") << good + '\0' << 0.2 << 2.5 << 75 << QByteArray("Arial");

        // Offsets 100 and 112 are the two x values. The y values stay as they were, and each bad x
        // gets its own default.
        QByteArray far = good;
        far.replace(100, 6, hex("FFFFFFFFFF7F")); // 2^126 inches
        far.replace(112, 6, hex("810000000080")); // -1
        QTest::newRow("positions outside 0..10") << far << 0.2 << 2.5 << 75 << QByteArray("Arial");

        QByteArray zero = good;
        // Bytes 0 and 1 are the addressee font's height, low byte first. The rows below change the
        // same two: FF 7F is 32767 and 00 80 is -32768.
        zero[0] = 0;
        zero[1] = 0;
        QTest::newRow("height 0") << zero << 0.2 << 2.5 << 75 << QByteArray("Arial");
        QByteArray huge = good;
        huge[0] = char(0xFF);
        huge[1] = char(0x7F);
        QTest::newRow("height 32767") << huge << 0.2 << 2.5 << 75 << QByteArray("Arial");
        QByteArray hugeNegative = good;
        hugeNegative[0] = 0;
        hugeNegative[1] = char(0x80);
        QTest::newRow("height -32768") << hugeNegative << 0.2 << 2.5 << 75 << QByteArray("Arial");
        QByteArray negative = good;
        // 0xFF9C is 65436, and 65436 - 65536 = -100. A negative height is valid, so a check for
        // positive heights only would break this row.
        negative[0] = char(0x9C); // -100: a character height
        negative[1] = char(0xFF);
        QTest::newRow("height -100 is kept")
            << negative << 0.2 << 2.5 << -100 << QByteArray("Arial");

        QByteArray unterminated = good;
        // The face field starts at 18, after the numbers and flags. All 32 bytes are filled, so
        // the reader has to give up the last one for the terminator and 31 letters remain.
        unterminated.replace(18, 32, QByteArray(32, 'W'));
        QTest::newRow("face without a terminator")
            << unterminated << 0.2 << 2.5 << 75 << QByteArray(31, 'W');
    }
    void checkedRead() {
        QFETCH(QByteArray, file);
        QFETCH(double, returnX);
        QFETCH(double, addresseeX);
        QFETCH(int, addresseeHeight);
        QFETCH(QByteArray, addresseeFace);
        EnvelopeOptions o;
        // Neither a default nor a value from any row. It shows that a refused item is set to its
        // default and not just left alone.
        o.returnPosition = {9, 9};
        o.fromFileBytes(file, 300, 96);
        QCOMPARE(o.returnPosition.x, returnX);
        QCOMPARE(o.returnPosition.y, 0.2);
        QCOMPARE(o.addresseePosition.x, addresseeX);
        QCOMPARE(o.addresseePosition.y, 1.5);
        QCOMPARE(o.addresseeFont.height, addresseeHeight);
        QCOMPARE(o.addresseeFont.faceName(), addresseeFace);
        QCOMPARE(o.addresseeFont.face[FontRecord::kFaceSize - 1], '\0');
        // No row damages the return font at bytes 50 to 99, so its height is 38 whether it was
        // read or defaulted.
        QCOMPARE(o.returnFont.height, 38);
    }

    void fileOnDisk() {
        QTemporaryDir dir;
        const QString path = dir.filePath("env.opt");
        EnvelopeOptions o;
        // load() reports nothing; a missing file is the normal case before the first OK.
        o.load(path, 300, 96); // missing: the defaults, silently
        QCOMPARE(o.toFileBytes(), defaultFile());
        o.addresseePosition = {4.0, 2.0};
        QVERIFY(o.save(path));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.size(), qint64(EnvelopeOptions::kFileSize));
        EnvelopeOptions back;
        back.load(path, 300, 96);
        QCOMPARE(back.addresseePosition, (EnvelopePoint{4.0, 2.0}));

        // A folder in the file's place cannot be replaced: the write fails
        // and nothing is left behind.
        QVERIFY(QDir(dir.path()).mkdir("blocked"));
        QVERIFY(!o.save(dir.filePath("blocked")));
        // The filter lists files only, so the folder "blocked" does not appear, but a half-written
        // file left by save() would.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"env.opt"});
    }
};

QTEST_GUILESS_MAIN(TestEnvelopeOptions)
#include "tst_envelopeoptions.moc"
