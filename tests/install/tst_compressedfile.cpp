// Files from the disk expanded byte for byte, compressed or not.

#include "install/CompressedFile.h"
#include "tests/install/SzddFixture.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace vb;
using namespace vb::test;

// Checks that CompressedFile gives back byte for byte what mscompress packed or what was stored
// plain, and turns down damaged or unsuitable sources. The rows of a _data method feed the method
// of the same name, which writes a source into m_dir, asks inspect() for the header's facts and
// reads back what expand() wrote. m_dir lasts for the whole run and several names in it are used
// again, so a write has to replace what an earlier row left there. initTestCase() comes first, and
// if it fails Qt Test runs none of the others.
class TestCompressedFile : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

private Q_SLOTS:
    void initTestCase() {
        QVERIFY2(haveCompressor(), "mscompress is needed (scripts/deps.sh installs it)");
        QVERIFY(m_dir.isValid());
    }

    void expandsWhatTheCompressorMade_data() {
        QTest::addColumn<QByteArray>("content");
        // mscompress loses the bytes of files shorter than 16 bytes; make-dist
        // ships those uncompressed.
        QTest::newRow("16 bytes") << QByteArray("0123456789abcdef");
        QTest::newRow("runs") << QByteArray(5000, 'a');
        QTest::newRow("text") << QByteArray("The quick brown fox\r\n").repeated(200);
        QTest::newRow("mixed 4096") << mixedContent(4096, 1);
        QTest::newRow("mixed 70000") << mixedContent(70000, 7);
        // The lambda is called on the spot to build the value: 256 different bytes, then the same
        // 256 twice more, 768 in all. Zero and the bytes above 0x7F must survive, and the later
        // copies can be packed as repeats.
        QTest::newRow("every byte") << [] {
            QByteArray b;
            for (int i = 0; i < 256; ++i)
                b.append(char(i));
            return b.repeated(3);
        }();
    }
    void expandsWhatTheCompressorMade() {
        QFETCH(QByteArray, content);
        // The row's name goes into the file name, so each row packs to a file of its own.
        const QString packed = QString("case%1.da_").arg(QTest::currentDataTag());
        QVERIFY(writeCompressed(m_dir.path(), packed, content, 't'));
        const auto info = CompressedFile::inspect(m_dir.path() + "/" + packed);
        QVERIFY(info);
        QVERIFY(info->compressed);
        QCOMPARE(info->missing, 't');
        QCOMPARE(info->length, qint64(content.size()));
        // All rows share this output. The text row gives 4200 bytes after the 5000 of the runs
        // row, so expand() has to cut off an older, longer file or the comparison below fails.
        const QString out = m_dir.path() + "/out";
        QVERIFY(CompressedFile::expand(m_dir.path() + "/" + packed, out));
        QCOMPARE(readAll(out), content);
    }

    // Both header forms, each with a back reference to the first byte it
    // wrote: the forms start writing at different places of the window.
    void headerForms_data() {
        QTest::addColumn<QByteArray>("packed");
        QTest::addColumn<char>("missing");
        // The size is passed because the bytes hold zeros, where a plain C string would end. The
        // literal is split before each A because a hex escape swallows every hex digit that
        // follows, and A is one.
        QTest::newRow("SZDD") << QByteArray("SZDD\x88\xF0\x27\x33"
                                            "Ax\x04\0\0\0\x01"
                                            "A\xF0\xF0",
                                            18)
                              << 'x';
        // No lost character is recorded in this form, so 0 is expected. The back reference starts
        // with EE where the SZDD row has F0, for the other starting place in the window.
        QTest::newRow("QBasic") << QByteArray("SZ \x88\xF0\x27\x33\xD1\x04\0\0\0\x01"
                                              "A\xEE\xF0",
                                              16)
                                << char(0);
    }
    void headerForms() {
        QFETCH(QByteArray, packed);
        QFETCH(char, missing);
        QVERIFY(writePlain(m_dir.path() + "/form_", packed));
        const auto info = CompressedFile::inspect(m_dir.path() + "/form_");
        QVERIFY(info && info->compressed);
        QCOMPARE(info->missing, missing);
        // One literal A and three more from the back reference make the 4 bytes. A wrong starting
        // place would copy something other than that A.
        QCOMPARE(info->length, 4);
        QVERIFY(CompressedFile::expand(m_dir.path() + "/form_", m_dir.path() + "/fout"));
        QCOMPARE(readAll(m_dir.path() + "/fout"), QByteArray("AAAA"));
    }

    void plainFilesAreCopied_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("shorter than a header") << QByteArray("SZ");
        // Only the fourth byte differs from the magic, so a check of the first three would take
        // this for a compressed file.
        QTest::newRow("almost the magic") << QByteArray("SZDX and more bytes here");
        QTest::newRow("big") << mixedContent(200000, 3);
    }
    void plainFilesAreCopied() {
        QFETCH(QByteArray, content);
        const QString in = m_dir.path() + "/plain";
        QVERIFY(writePlain(in, content));
        const auto info = CompressedFile::inspect(in);
        QVERIFY(info);
        QVERIFY(!info->compressed);
        QCOMPARE(info->length, qint64(content.size()));
        QVERIFY(CompressedFile::expand(in, m_dir.path() + "/copy"));
        QCOMPARE(readAll(m_dir.path() + "/copy"), content);
    }

    void cutCompressedFileFails() {
        const QByteArray content = mixedContent(20000, 5);
        QVERIFY(writeCompressed(m_dir.path(), "whole_", content, 'x'));
        const QByteArray packed = readAll(m_dir.path() + "/whole_");
        // The header survives the cut and still promises 20000 bytes, so the failure has to be
        // noticed when the data runs out.
        QVERIFY(writePlain(m_dir.path() + "/cut_", packed.left(packed.size() / 2)));
        QVERIFY(!CompressedFile::expand(m_dir.path() + "/cut_", m_dir.path() + "/cutout"));
        // A header alone is no file either.
        QVERIFY(writePlain(m_dir.path() + "/header_", packed.left(10)));
        // Ten bytes reach past the magic and the lost character at offset 9 but stop before the
        // length, which starts at offset 10, so even inspect() has nothing to report.
        QVERIFY(!CompressedFile::inspect(m_dir.path() + "/header_"));
        QVERIFY(!CompressedFile::expand(m_dir.path() + "/header_", m_dir.path() + "/hout"));
    }

    void lengthMustMatchTheHeader() {
        const QByteArray content = mixedContent(300, 9);
        QVERIFY(writeCompressed(m_dir.path(), "len_", content, 'x'));
        QByteArray packed = readAll(m_dir.path() + "/len_");
        // One byte less than the header's truth leaves data over, one more runs out of data; both
        // must fail. For 300 the lengths written are 299 (2B 01, low byte first) and 301 (2D 01).
        // The two upper bytes stay zero.
        for (int delta : {-1, +1}) {
            QByteArray wrong = packed;
            const int length = int(content.size()) + delta;
            wrong[10] = char(length & 0xFF);
            wrong[11] = char((length >> 8) & 0xFF);
            QVERIFY(writePlain(m_dir.path() + "/wrong_", wrong));
            QVERIFY(!CompressedFile::expand(m_dir.path() + "/wrong_", m_dir.path() + "/wout"));
        }
    }

    // Nothing is written past the length the header gives, however much the
    // content would expand to.
    void stopsAtTheHeadersLength() {
        const QByteArray content(200000, 'z');
        QVERIFY(writeCompressed(m_dir.path(), "big_", content, 'x'));
        QByteArray packed = readAll(m_dir.path() + "/big_");
        packed[10] = char(1000 & 0xFF);
        packed[11] = char(1000 >> 8);
        // The real length, 200000, is 0x30D40, so byte 12 holds 3. Left alone, it would make the
        // claim 197608 instead of 1000.
        packed[12] = packed[13] = 0;
        QVERIFY(writePlain(m_dir.path() + "/claims1000_", packed));
        const QString out = m_dir.path() + "/bout";
        QVERIFY(!CompressedFile::expand(m_dir.path() + "/claims1000_", out));
        // QFileInfo gives size 0 for a file that does not exist, so expand() may either remove the
        // partial output or leave up to 1000 bytes of it.
        QVERIFY(QFileInfo(out).size() <= 1000);
    }

    void onlyRegularFilesInsideTheFolder_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("read");
        QTest::newRow("FIFO") << "fifo" << false;
        QTest::newRow("device") << "device" << false;
        QTest::newRow("directory") << "directory" << false;
        QTest::newRow("socket") << "socket" << false;
        QTest::newRow("link out of the folder") << "outward" << false;
        QTest::newRow("link inside the folder") << "inward" << true;
    }
    void onlyRegularFilesInsideTheFolder() {
        QFETCH(QString, kind);
        QFETCH(bool, read);
        // A new folder for each row, because makeNonFile() cannot create its object where one
        // already exists.
        QTemporaryDir disk;
        const QString source = disk.path() + "/file_";
        const QByteArray secret = "a key of the user's";
        QVERIFY(writePlain(m_dir.path() + "/secret", secret));
        QVERIFY(writePlain(disk.path() + "/real", secret));
        // The inward link holds the bare name "real", which resolves against the folder of the
        // link itself; the outward one holds a full path into m_dir.
        QVERIFY(makeNonFile(kind, source, m_dir.path() + "/secret", "real"));
        const QString out = m_dir.path() + "/rout";
        QFile::remove(out);
        // Opening a FIFO for reading normally blocks until a writer appears, so inspect() must
        // find out the kind of file without waiting on it.
        QCOMPARE(CompressedFile::inspect(source).has_value(), read);
        QCOMPARE(CompressedFile::expand(source, out), read);
        if (read)
            QCOMPARE(readAll(out), secret);
    }

    void missingSourceFails() {
        QVERIFY(!CompressedFile::inspect(m_dir.path() + "/absent"));
        QVERIFY(!CompressedFile::expand(m_dir.path() + "/absent", m_dir.path() + "/aout"));
    }

    void unwritableDestinationFails() {
        QVERIFY(writeCompressed(m_dir.path(), "ok_", "content", 'k'));
        QVERIFY(!CompressedFile::expand(m_dir.path() + "/ok_", m_dir.path() + "/no/such/dir/f"));
        QVERIFY(writePlain(m_dir.path() + "/p", "content"));
        QVERIFY(!CompressedFile::expand(m_dir.path() + "/p", m_dir.path() + "/no/such/dir/f"));
    }
};

// No window is needed, so the guiless main with its QCoreApplication runs without a display. The
// moc output follows because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestCompressedFile)
#include "tst_compressedfile.moc"
