// The read-only files the program ships (the modem list): the working
// folder's own, in whatever state, comes before the one beside the program.

#include "core/FileLookup.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace vb;

namespace {

void writeFile(const QString& path) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("Modems\r\n");
}

} // namespace

class TestFileLookup : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void starterFileWhenTheFolderHasNone_data() {
        QTest::addColumn<QString>("own");      // what the working folder holds
        QTest::addColumn<bool>("shipped");     // the starter folder holds one
        QTest::addColumn<QString>("expected"); // the working folder's name, or "shipped"
        QTest::newRow("its own") << "modems.inf" << true << "modems.inf";
        QTest::newRow("its own from a DOS disk") << "MODEMS.INF" << true << "MODEMS.INF";
        QTest::newRow("its own link to nothing") << "dangling" << true << "modems.inf";
        QTest::newRow("none: the shipped one") << "" << true << "shipped";
        QTest::newRow("none anywhere") << "" << false << "modems.inf";
    }
    void starterFileWhenTheFolderHasNone() {
        QFETCH(QString, own);
        QFETCH(bool, shipped);
        QFETCH(QString, expected);
        QTemporaryDir work;
        QTemporaryDir starter;
        if (own == "dangling")
            QVERIFY(QFile::link(work.filePath("gone"), work.filePath("modems.inf")));
        else if (!own.isEmpty())
            writeFile(work.filePath(own));
        if (shipped)
            writeFile(starter.filePath("modems.inf"));
        const QString found =
            expected == "shipped" ? starter.filePath("modems.inf") : work.filePath(expected);
        QCOMPARE(lookUpStarterFile(work.path(), starter.path(), "modems.inf"), found);
        // Without a starter folder the working folder is all there is.
        QCOMPARE(lookUpStarterFile(work.path(), QString(), "modems.inf"),
                 expected == "shipped" ? work.filePath("modems.inf") : found);
    }
};

QTEST_GUILESS_MAIN(TestFileLookup)
#include "tst_filelookup.moc"
