// The one way into a file: only a regular file is read, whatever else stands
// under the name is turned away at once, and reading ends at the size the
// file had when it was opened, or at its reader's limit.

#include "core/InputFile.h"
#include "tests/support/FileNodes.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

using namespace vb;
using namespace vb::test;

// Lets FileNode travel in a QVariant, which the addColumn and QFETCH calls below need. The macro
// specialises a Qt template, so it stands outside every namespace and spells the type out in full.
Q_DECLARE_METATYPE(vb::test::FileNode)

namespace {

// A failed check in here marks the test as failed but returns only from this helper, so the
// calling test still runs on.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
}

// Bytes with lines of many lengths, some without an end.
QByteArray sample() {
    QByteArray b;
    // Line lengths run from 0 to 36 and start over, and every fifth line ends in CR LF: i = 0
    // gives an empty line with "\r\n", i = 1 gives "b\n". With the tail that makes 57553 bytes.
    for (int i = 0; i < 3000; ++i) {
        b += QByteArray(i % 37, char('a' + i % 26));
        b += i % 5 == 0 ? "\r\n" : "\n";
    }
    return b + "tail";
}

} // namespace

class TestInputFile : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void onlyARegularFileIsRead_data() {
        QTest::addColumn<FileNode>("node");
        QTest::addColumn<int>("kind");
        // The kind travels as an int, so InputFile::Kind needs no metatype of its own.
        for (const auto& [name, node] : kFileNodes)
            QTest::newRow(name) << node
                                << int(node == FileNode::Folder ? InputFile::Kind::Folder
                                                                : InputFile::Kind::Other);
    }
    void onlyARegularFileIsRead() {
        QFETCH(FileNode, node);
        QFETCH(int, kind);
        QTemporaryDir dir;
        const QString path = dir.filePath("LIST1.cmb");
        QString why;
        if (!makeNode(path, node, &why))
            QSKIP(qPrintable(why));
        // Taken before the file is touched and compared at the end, so that looking at a node is
        // shown to leave it as it was.
        const QByteArray before = describeNode(path);
        // Started only once the node stands, so the second allowed covers the opening, kindOf and
        // the read. A plain open of a pipe, for one, would wait for a writer.
        QElapsedTimer t;
        t.start();
        InputFile f(path, InputFile::kSettingsLimit);
        QVERIFY(!f.isOpen());
        QCOMPARE(int(f.kind()), kind);
        QCOMPARE(int(InputFile::kindOf(path)), kind);
        QCOMPARE(f.read(16), QByteArray());
        QVERIFY(t.elapsed() < 1000);
        QCOMPARE(describeNode(path), before);
    }

    void whatIsNotThere_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("kind");
        QTest::newRow("missing") << "none.opt" << int(InputFile::Kind::Missing);
        QTest::newRow("dangling link") << "dangling" << int(InputFile::Kind::Missing);
        QTest::newRow("empty name") << "" << int(InputFile::Kind::Missing);
    }
    void whatIsNotThere() {
        QFETCH(QString, name);
        QFETCH(int, kind);
        QTemporaryDir dir;
        // The target is relative, so it is looked up in the link's own folder, where nothing named
        // "gone" is ever made.
        QVERIFY(QFile::link("gone", dir.filePath("dangling")));
        // An empty name is passed on as it is, because filePath would turn it into the path of the
        // folder itself.
        const QString path = name.isEmpty() ? name : dir.filePath(name);
        InputFile f(path, 100);
        QVERIFY(!f.isOpen());
        QCOMPARE(int(f.kind()), kind);
    }

    void aFileNotOursToRead() {
        if (::geteuid() == 0)
            QSKIP("root reads every file");
        QTemporaryDir dir;
        const QString path = dir.filePath("quorvan.opt");
        writeFile(path, "options");
        QVERIFY(QFile::setPermissions(path, QFile::WriteOwner));
        InputFile f(path, 100);
        QVERIFY(!f.isOpen());
        // The kind still tells a file that may not be read from one that is missing; only isOpen
        // is false in both cases.
        QCOMPARE(f.kind(), InputFile::Kind::Regular);
    }

    // A regular file, also through a link, reads as any file does: whole
    // reads, lines, peeks and seeks give what a buffer of the same bytes gives.
    void readsAsAFileDoes_data() {
        QTest::addColumn<bool>("throughLink");
        QTest::newRow("file") << false;
        QTest::newRow("link to a file") << true;
    }
    void readsAsAFileDoes() {
        QFETCH(bool, throughLink);
        QTemporaryDir dir;
        const QByteArray bytes = sample();
        writeFile(dir.filePath("modems.inf"), bytes);
        if (throughLink)
            QVERIFY(QFile::link("modems.inf", dir.filePath("link.inf")));
        // The limit has to be above the sample's size, or the size check below would fail.
        InputFile f(dir.filePath(throughLink ? "link.inf" : "modems.inf"),
                    InputFile::kSettingsLimit);
        QVERIFY(f.isOpen());
        QCOMPARE(f.kind(), InputFile::Kind::Regular);
        QCOMPARE(f.size(), bytes.size());
        QBuffer ref;
        ref.setData(bytes);
        QVERIFY(ref.open(QIODevice::ReadOnly));
        // Both devices take the same step and must then agree on the position. The first round
        // goes: a line of 2 bytes, a peek, a read of 2 to position 4, back 3 to position 1, one
        // character to position 2. Reads grow by 5 a round while the way back stays under 50, so
        // the loop gets to the end.
        for (int step = 0; !ref.atEnd(); ++step) {
            switch (step % 5) {
            case 0:
                QCOMPARE(f.readLine(200), ref.readLine(200));
                break;
            case 1:
                // A peek must not move the position, which the comparison after the switch checks.
                QCOMPARE(f.peek(300), ref.peek(300));
                break;
            case 2:
                QCOMPARE(f.read(step % 997), ref.read(step % 997));
                break;
            case 3: {
                // Back a little, into what was read before.
                const qint64 back = std::max<qint64>(0, ref.pos() - step % 50);
                QVERIFY(f.seek(back) && ref.seek(back));
                break;
            }
            case 4: {
                char a = 0;
                char b = 0;
                QCOMPARE(f.getChar(&a), ref.getChar(&b));
                QCOMPARE(a, b);
                break;
            }
            }
            QCOMPARE(f.pos(), ref.pos());
        }
        // Only the buffer's end stops the loop, so the file has to report its own end at the same
        // position.
        QVERIFY(f.atEnd());
        QVERIFY(f.seek(0));
        QCOMPARE(f.readAll(), bytes);
    }

    void readingEndsAtTheLimit_data() {
        QTest::addColumn<qint64>("limit");
        QTest::addColumn<qint64>("readable");
        QTest::addColumn<bool>("cut");
        QTest::newRow("shorter than the limit") << qint64(5000) << qint64(100) << false;
        QTest::newRow("as long as the limit") << qint64(100) << qint64(100) << false;
        QTest::newRow("longer than the limit") << qint64(40) << qint64(40) << true;
        // A limit of zero still opens the file; it is merely cut before its first byte.
        QTest::newRow("no bytes at all") << qint64(0) << qint64(0) << true;
    }
    void readingEndsAtTheLimit() {
        QFETCH(qint64, limit);
        QFETCH(qint64, readable);
        QFETCH(bool, cut);
        QTemporaryDir dir;
        const QByteArray bytes = sample().left(100);
        writeFile(dir.filePath("in.txt"), bytes);
        InputFile f(dir.filePath("in.txt"), limit);
        QVERIFY(f.isOpen());
        QCOMPARE(f.isCut(), cut);
        QCOMPARE(f.size(), readable);
        QCOMPARE(f.readAll(), bytes.left(readable));
        QVERIFY(f.atEnd());
        QVERIFY(f.seek(0));
        // Asks for more than any row may give, after a seek to the start: the limit is a place in
        // the file, not a count of bytes handed out, so the same bytes come again.
        QCOMPARE(f.read(1000), bytes.left(readable));
    }

    // What another program adds while the file is read is not read.
    void aGrowingFileEndsWhereItStood() {
        QTemporaryDir dir;
        const QString path = dir.filePath("in.txt");
        writeFile(path, "first part\n");
        InputFile f(path, InputFile::kImportLimit);
        QVERIFY(f.isOpen());
        QFile more(path);
        QVERIFY(more.open(QIODevice::Append));
        more.write(QByteArray(100000, 'x'));
        // Closing flushes what was added, so the file has really grown before it is read.
        more.close();
        QCOMPARE(f.readAll(), QByteArray("first part\n"));
    }

    // A file another program cuts short while it is read simply ends sooner.
    void aShrinkingFileEndsSooner() {
        QTemporaryDir dir;
        const QString path = dir.filePath("in.txt");
        writeFile(path, QByteArray(100000, 'y'));
        InputFile f(path, InputFile::kImportLimit);
        QVERIFY(f.isOpen());
        // Cut after the opening and before the first read, so the size noted then is 100000 while
        // 10 bytes are left. The read must end there, neither failing nor filling up the rest.
        QVERIFY(::truncate(QFile::encodeName(path).constData(), 10) == 0);
        QCOMPARE(f.readAll(), QByteArray(10, 'y'));
    }
};

QTEST_GUILESS_MAIN(TestInputFile)
#include "tst_inputfile.moc"
