// The search for an earlier installation across the mapped drives.

#include "install/InstallationFinder.h"
#include "tests/install/SzddFixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace vb;
using namespace vb::test;

class TestInstallationFinder : public QObject {
    Q_OBJECT

    QTemporaryDir m_root;
    QString path(const QString& rel) const { return m_root.path() + "/" + rel; }
    void put(const QString& rel) {
        QVERIFY(QDir().mkpath(QFileInfo(path(rel)).path()));
        QVERIFY(writePlain(path(rel), "program"));
    }
    DriveMap map() const { return DriveMap(path("c"), path("dev")); }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(QDir().mkpath(path("dev")));
        QVERIFY(QFile::link(path("d"), path("dev/d:")));
        QVERIFY(QFile::link(path("e"), path("dev/e:")));
        QVERIFY(QFile::link(path("a"), path("dev/a:")));
        // C: holds the program deep down, after a folder that sorts first.
        put("c/AAA/other");
        put("c/MMM/X/prog");
        put("c/ZZZ/prog");
        // A folder with an extension is never entered; a symbolic link neither.
        put("c/AB.DIR/prog");
        QVERIFY(QFile::link(path("c/ZZZ"), path("c/ABLINK")));
        // A link back to the drive's root does not make the search go round.
        QVERIFY(QFile::link(path("c"), path("c/LOOP")));
        put("d/BOOK/prog");
        put("e/prog");
        put("a/prog");
        put("c/only-in-the-floppy-is-none");
        put("d/D/unique");
        put("e/E/unique");
        // Deeper than a directory can be recorded.
        QString deep = "c/DEEP";
        for (int i = 0; i < 12; ++i)
            deep += "/ABCDEFGH";
        put(deep + "/deepprog");
        // Folders that could not be typed as a target are passed over.
        put("c/A,B/named");
        put("c/BAD\tONE/named");
        put("c/LONGFOLDER/named");
        put("c/MY BOOK/named");
        put("c/ZZZ/INNER/named");
        put("c/NAMEDX/SUB\x01/only");
    }

    void depthFirstInListingOrder() {
        const DriveMap drives = map();
        const InstallationFinder f(drives);
        QCOMPARE(f.findOnDrive('C', "prog").value_or("-"), QByteArray("C:\\MMM\\X\\"));
        QCOMPARE(f.findOnDrive('E', "prog").value_or("-"), QByteArray("E:\\"));
    }

    void installerDriveFirst_data() {
        QTest::addColumn<QString>("installer");
        QTest::addColumn<QByteArray>("program");
        QTest::addColumn<QByteArray>("found");
        QTest::newRow("from C") << "c" << QByteArray("prog") << QByteArray("C:\\MMM\\X\\");
        QTest::newRow("from D") << "d/BOOK" << QByteArray("prog") << QByteArray("D:\\BOOK\\");
        QTest::newRow("from E") << "e" << QByteArray("prog") << QByteArray("E:\\");
        QTest::newRow("outside every drive")
            << "dev" << QByteArray("prog") << QByteArray("C:\\MMM\\X\\");
        // The floppy A: is never searched, even when the installer runs from it.
        QTest::newRow("from A") << "a" << QByteArray("prog") << QByteArray("C:\\MMM\\X\\");
        QTest::newRow("other drives in order")
            << "c" << QByteArray("unique") << QByteArray("D:\\D\\");
        QTest::newRow("own drive before the others")
            << "e" << QByteArray("unique") << QByteArray("E:\\E\\");
        QTest::newRow("nowhere") << "c" << QByteArray("absent") << QByteArray("-");
        QTest::newRow("too deep to record") << "c" << QByteArray("deepprog") << QByteArray("-");
        QTest::newRow("a path is no program") << "c" << QByteArray("ZZZ/prog") << QByteArray("-");
        QTest::newRow("unusable folders passed over")
            << "c" << QByteArray("named") << QByteArray("C:\\ZZZ\\INNER\\");
        QTest::newRow("control character below") << "c" << QByteArray("only") << QByteArray("-");
    }
    void installerDriveFirst() {
        QFETCH(QString, installer);
        QFETCH(QByteArray, program);
        QFETCH(QByteArray, found);
        const DriveMap drives = map();
        const InstallationFinder f(drives);
        QCOMPARE(f.find(program, path(installer)).value_or("-"), found);
    }
};

QTEST_GUILESS_MAIN(TestInstallationFinder)
#include "tst_installationfinder.moc"
