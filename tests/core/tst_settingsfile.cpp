// Settings files are replaced whole, and a file that is a symbolic link
// keeps being one.

#include "core/SettingsFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace vb;

namespace {

// The callback's result decides whether the save counts, so a short write is reported as failure.
bool writeText(const QString& file, const QByteArray& text) {
    return saveSettingsFile(file, [&](QIODevice& d) { return d.write(text) == text.size(); });
}

// The marker keeps a file that cannot be opened apart from one that is empty.
QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

} // namespace

class TestSettingsFile : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void replacedWholeOrNotAtAll() {
        QTemporaryDir dir;
        const QString file = dir.filePath("color.lst");
        QVERIFY(writeText(file, "old"));
        // The callback writes part of the data and then reports failure; the old content must
        // survive.
        QVERIFY(!saveSettingsFile(file, [](QIODevice& d) {
            d.write("half");
            return false;
        }));
        QCOMPARE(readFile(file), QByteArray("old"));
        // Hidden files are listed too, so a leftover temporary file would show up under any name.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"color.lst"});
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
        // The link target is relative and resolves against the link's own directory, not the
        // working directory.
        QVERIFY(QFile::link("sync/quorvan.opt", dir.filePath("quorvan.opt")));
        // With no target yet, the first pass must create it through the link; the second replaces
        // an existing file in either case.
        for (const QByteArray text : {"first", "second"}) {
            QVERIFY(writeText(dir.filePath("quorvan.opt"), text));
            QVERIFY(QFileInfo(dir.filePath("quorvan.opt")).isSymLink());
            // Reads the target directly, proving that the text went there and did not replace the
            // link.
            QCOMPARE(readFile(real), text);
        }
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{"quorvan.opt"});
    }
};

QTEST_GUILESS_MAIN(TestSettingsFile)
#include "tst_settingsfile.moc"
