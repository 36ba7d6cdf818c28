// Replacing a file: whole or not at all, never over something that is no
// regular file, a link kept a link, the leftovers of a killed save removed,
// and a full disk reported as the failure it is.

#include "core/SafeSave.h"
#include "tests/support/FileNodes.h"
#include "tests/support/SmallDisk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace vb;
using namespace vb::test;

Q_DECLARE_METATYPE(vb::test::FileNode)

namespace {

bool writeText(const QString& file, const QByteArray& text, const SaveFaults& faults = {}) {
    return SafeSave::save(
        file, [&](QIODevice& d) { return d.write(text) == text.size(); }, faults);
}

QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

QStringList entries(const QString& dir) {
    return QDir(dir).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

QString backupOf(const QString& file) {
    return file + QStringLiteral(".bak");
}

} // namespace

class TestSafeSave : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void replacedWholeOrNotAtAll() {
        QTemporaryDir dir;
        const QString file = dir.filePath("color.lst");
        QVERIFY(writeText(file, "old"));
        QVERIFY(!SafeSave::save(file, [](QIODevice& d) {
            d.write("half");
            return false;
        }));
        QCOMPARE(readFile(file), QByteArray("old"));
        QCOMPARE(entries(dir.path()), QStringList{"color.lst"});
    }

    // Whichever write fails, the file keeps every byte it had.
    void everyWriteIsChecked() {
        QTemporaryDir dir;
        const QString file = dir.filePath("sender.lst");
        const QByteArray old = "the old senders";
        QVERIFY(writeText(file, old));
        const QByteArray longer(5000, 'n');
        for (qint64 k = 0; k < longer.size(); k += 499) {
            QVERIFY(!writeText(file, longer, {k, -1}));
            QCOMPARE(readFile(file), old);
            QCOMPARE(entries(dir.path()), QStringList{"sender.lst"});
        }
    }

    void linkedFileStaysALink_data() {
        QTest::addColumn<bool>("exists");
        QTest::newRow("to a file") << true;
        QTest::newRow("to a file not there yet") << false;
    }
    void linkedFileStaysALink() {
        QFETCH(bool, exists);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir("sync"));
        const QString real = dir.filePath("sync/quorvan.opt");
        if (exists)
            QVERIFY(writeText(real, "old"));
        QVERIFY(QFile::link("sync/quorvan.opt", dir.filePath("quorvan.opt")));
        for (const QByteArray text : {"first", "second"}) {
            QVERIFY(writeText(dir.filePath("quorvan.opt"), text));
            QVERIFY(QFileInfo(dir.filePath("quorvan.opt")).isSymLink());
            QCOMPARE(readFile(real), text);
        }
        QCOMPARE(entries(dir.path()), (QStringList{"quorvan.opt", "sync"}));
    }

    // A FIFO, a socket, a folder or a device under the name, or at the end
    // of its link, is never replaced by a file: the save fails and leaves
    // nothing behind, also with a backup to make.
    void onlyARegularFileIsReplaced_data() {
        QTest::addColumn<FileNode>("node");
        QTest::addColumn<bool>("withBackup");
        for (const auto& [name, node] : kFileNodes) {
            QTest::addRow("%s", name) << node << false;
            QTest::addRow("%s, with a backup", name) << node << true;
        }
    }
    void onlyARegularFileIsReplaced() {
        QFETCH(FileNode, node);
        QFETCH(bool, withBackup);
        QTemporaryDir dir;
        const QString file = dir.filePath("LIST1.cmb");
        QString why;
        if (!makeNode(file, node, &why))
            QSKIP(qPrintable(why));
        const QByteArray before = describeNode(file);
        const QStringList was = entries(dir.path());
        const auto write = [](QIODevice& d) { return d.write("items") == 5; };
        QVERIFY(withBackup ? !SafeSave::saveWithBackup(file, &backupOf, write)
                           : !SafeSave::save(file, write));
        QCOMPARE(describeNode(file), before);
        QCOMPARE(entries(dir.path()), was);
    }

    void aLinkLoopIsRefused() {
        QTemporaryDir dir;
        QVERIFY(QFile::link("b", dir.filePath("a")));
        QVERIFY(QFile::link("a", dir.filePath("b")));
        QVERIFY(!writeText(dir.filePath("a"), "x"));
        QVERIFY(QFileInfo(dir.filePath("a")).isSymLink());
    }

    // A save that was killed before its rename leaves its temporary file;
    // the next save of that file removes it, and nothing that only looks
    // like one.
    void aKilledSaveLeavesNothingForLong() {
        QTemporaryDir dir;
        const QString file = dir.filePath("color.lst");
        QVERIFY(writeText(file, "old"));
        QVERIFY(!writeText(file, "killed", {-1, SafeSave::ReplaceTarget}));
        QStringList left = entries(dir.path());
        left.removeAll("color.lst");
        QCOMPARE(left.size(), 1);
        QVERIFY(QRegularExpression("^\\.color\\.lst\\.[0-9a-f]{8}\\.new$")
                    .match(left.front())
                    .hasMatch());
        QCOMPARE(readFile(dir.filePath(left.front())), QByteArray("killed"));

        const QStringList lookAlikes = {".color.lst.0123abc.new",    ".color.lst.0123abcde.new",
                                        ".color.lst.0123ABCD.new",   ".color.lst.0123abcd.old",
                                        ".color_t.lst.0123abcd.new", "color.lst.0123abcd.new"};
        for (const QString& name : lookAlikes)
            QVERIFY(writeText(dir.filePath(name), "someone else's"));
        QVERIFY(QDir(dir.path()).mkdir(".color.lst.89abcdef.new"));
        QVERIFY(QFile::link("color.lst", dir.filePath(".color.lst.fedcba98.new")));

        QVERIFY(writeText(file, "new"));
        QCOMPARE(readFile(file), QByteArray("new"));
        QStringList expected = lookAlikes;
        expected << "color.lst"
                 << ".color.lst.89abcdef.new"
                 << ".color.lst.fedcba98.new";
        expected.sort();
        QCOMPARE(entries(dir.path()), expected);
    }

    // The leftovers of a linked file lie beside the file it leads to.
    void leftoversGoBesideTheRealFile() {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir("sync"));
        QVERIFY(QFile::link("sync/DATA.dat", dir.filePath("DATA.dat")));
        QVERIFY(!writeText(dir.filePath("DATA.dat"), "killed", {-1, SafeSave::ReplaceTarget}));
        QCOMPARE(entries(dir.filePath("sync")).size(), 1);
        QVERIFY(writeText(dir.filePath("DATA.dat"), "book"));
        QCOMPARE(entries(dir.filePath("sync")), QStringList{"DATA.dat"});
    }

    // On a full disk the save fails and the old file keeps every byte, small
    // writes and large ones alike, also when the writer let a failed write
    // pass unnoticed.
    void aFullDiskIsAFailure_data() {
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("careless");
        QTest::addColumn<bool>("withBackup");
        for (int size : {64, 20000}) {
            QTest::addRow("%d bytes", size) << size << false << false;
            QTest::addRow("%d bytes, careless writer", size) << size << true << false;
            QTest::addRow("%d bytes, with a backup", size) << size << false << true;
        }
    }
    void aFullDiskIsAFailure() {
        QFETCH(int, size);
        QFETCH(bool, careless);
        QFETCH(bool, withBackup);
        SmallDisk disk;
        if (!disk.isMounted())
            QSKIP(qPrintable(disk.whyNot()));
        const QString file = disk.filePath("color_t.lst");
        const QByteArray old(1971, 'o');
        QVERIFY(writeText(file, old));
        QVERIFY(disk.fill());
        const QByteArray bytes(size, 'n');
        const auto write = [&](QIODevice& d) {
            const bool ok = d.write(bytes) == bytes.size();
            return careless || ok;
        };
        QVERIFY(withBackup ? !SafeSave::saveWithBackup(file, &backupOf, write)
                           : !SafeSave::save(file, write));
        QCOMPARE(readFile(file), old);
        QCOMPARE(entries(disk.path()), (QStringList{"color_t.lst", "filler"}));
    }
};

QTEST_GUILESS_MAIN(TestSafeSave)
#include "tst_safesave.moc"
