// The little-endian primitives every file of the program is made of.

#include "core/StreamReader.h"
#include "core/StreamWriter.h"

#include <QBuffer>
#include <QTest>

using namespace vb;

// Checks StreamWriter and StreamReader against hand-written byte strings held in a QBuffer. Two
// slots pin the same layout from both sides, one writing it and one reading it back; the others
// cover reads that run short, a very long text and a device that refuses writes. Each slot makes
// its own buffer and stream, so they share no state and can run in any order.
class TestStream : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void writesLittleEndian() {
        QBuffer buf;
        buf.open(QIODevice::WriteOnly);
        {
            StreamWriter out(buf);
            out.writeByte(0xAB);
            out.writeWord(0xFE20);
            out.writeInt16(-2);
            out.writeDword(0x01020304);
            out.writeCountedText("Hi");
            out.writeCountedText("");
            out.writeByteText("Sig");
            out.writeListHeader({3, 19, 5});
            QVERIFY(out.flush());
        }
        // 0xFE20 comes out as 20 FE and -2 as FE FF. A counted text starts with a two-byte length,
        // a byte text with a one-byte length, and an empty counted text is just 00 00. The size 25
        // is given because the literal contains zero bytes, at which a plain literal would end.
        QCOMPARE(buf.data(), QByteArray("\xAB\x20\xFE\xFE\xFF\x04\x03\x02\x01"
                                        "\x02\x00Hi\x00\x00\x03Sig\x03\x00\x13\x00\x05\x00",
                                        25));
    }

    void readsBack() {
        QByteArray bytes(
            "\xAB\x20\xFE\xFE\xFF\x04\x03\x02\x01\x02\x00Hi\x03Sig\x03\x00\x13\x00\x05\x00", 23);
        QBuffer buf(&bytes);
        buf.open(QIODevice::ReadOnly);
        StreamReader in(buf);
        QCOMPARE(in.readByte(), 0xAB);
        QCOMPARE(in.readWord(), 0xFE20);
        QCOMPARE(in.readInt16(), -2);
        QCOMPARE(in.readDword(), 0x01020304u);
        QCOMPARE(in.readCountedText(), QByteArray("Hi"));
        QCOMPARE(in.readByteText(), QByteArray("Sig"));
        const ListHeader h = in.readListHeader();
        QCOMPARE(h.count, 3);
        QCOMPARE(h.capacity, 19);
        QCOMPARE(h.delta, 5);
        QVERIFY(in.ok());
        QVERIFY(in.atEnd());
    }

    // Once a read runs short every later read yields zeros until the error is cleared.
    void errorIsSticky() {
        // The literal is split because a hex escape takes in all hex digits that follow it: \x00ab
        // in one piece would be a single escape.
        QByteArray bytes("\x02\x00"
                         "ab\x07",
                         5);
        QBuffer buf(&bytes);
        buf.open(QIODevice::ReadOnly);
        StreamReader in(buf);
        QCOMPARE(in.readCountedText(), QByteArray("ab"));
        QVERIFY(in.ok());
        QCOMPARE(in.readWord(), 0); // one byte left
        QVERIFY(!in.ok());
        // This zero comes from the error, not from the data: the byte after the text is 07.
        QCOMPARE(in.readByte(), 0);
        QCOMPARE(in.readCountedText(), QByteArray());
        QVERIFY(!in.ok());
        in.clearError();
        QVERIFY(in.seek(0));
        QCOMPARE(in.readWord(), 2);
        QVERIFY(in.ok());
    }

    void shortTextFailsAndYieldsNothing() {
        QByteArray bytes("\x09\x00"
                         "abc",
                         5);
        QBuffer buf(&bytes);
        buf.open(QIODevice::ReadOnly);
        StreamReader in(buf);
        // The length says 9 but only 3 bytes follow; the reader gives back nothing rather than the
        // partial abc.
        QCOMPARE(in.readCountedText(), QByteArray());
        QVERIFY(!in.ok());
        QCOMPARE(in.readWord(), 0);
    }

    void longTextsCrossTheReadAhead() {
        QByteArray big(200000, 'x');
        QBuffer buf;
        buf.open(QIODevice::WriteOnly);
        {
            StreamWriter out(buf);
            // 65535 is the greatest length a two-byte count can hold.
            out.writeCountedText(big.left(65535));
            // Reading this word back shows that the position is right after the long text. Without
            // a flush() here, the test relies on the end of the writer's scope to bring the bytes
            // to the buffer.
            out.writeWord(0x1234);
        }
        buf.close();
        buf.open(QIODevice::ReadOnly);
        StreamReader in(buf);
        QCOMPARE(in.readCountedText().size(), 65535);
        QCOMPARE(in.readWord(), 0x1234);
        QVERIFY(in.ok());
    }

    // A device that refuses writes makes the writer fail, and it stays failed.
    void writeFailureIsSticky() {
        QBuffer buf;
        buf.open(QIODevice::ReadOnly);
        StreamWriter out(buf);
        out.writeWord(1);
        QVERIFY(!out.flush());
        out.writeWord(2);
        QVERIFY(!out.flush());
    }
};

QTEST_APPLESS_MAIN(TestStream)
#include "tst_stream.moc"
