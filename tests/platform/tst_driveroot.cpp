// The folder of files kept in the root of the current drive.

#include "platform/DriveRoot.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace vb;

// Checks how a working folder is turned into the root folder of the drive it lies on, and into the
// path of a file kept there. Each row gets a fresh folder tree with a home and one linked drive.
class TestDriveRoot : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void root_data() {
        QTest::addColumn<QString>("working");
        QTest::addColumn<QString>("root");
        QTest::newRow("home itself") << "home"
                                     << "home";
        QTest::newRow("below home") << "home/VELLBOOK/DATA"
                                    << "home";
        QTest::newRow("on drive D:") << "d/books"
                                     << "d";
        // Neither home nor the linked drive contains this folder, so the working folder itself
        // comes back as the root.
        QTest::newRow("on no drive") << "elsewhere/books"
                                     << "elsewhere/books";
    }
    void root() {
        QFETCH(QString, working);
        QFETCH(QString, root);
        QTemporaryDir dir;
        const QDir top(dir.path());
        for (const char* p : {"home/VELLBOOK/DATA", "d/books", "elsewhere/books", "dosdevices"})
            QVERIFY(top.mkpath(p));
        // The link d: makes the folder d a drive root. The expected root is the linked folder, not
        // the path of the link.
        QVERIFY(QFile::link(top.filePath("d"), top.filePath("dosdevices/d:")));
        const DriveMap drives(top.filePath("home"), top.filePath("dosdevices"));
        QCOMPARE(driveRootFolder(drives, top.filePath(working)), top.filePath(root));
        QCOMPARE(driveRootFile(drives, top.filePath(working), "sender.lst"),
                 top.filePath(root + "/sender.lst"));
    }
};

QTEST_GUILESS_MAIN(TestDriveRoot)
#include "tst_driveroot.moc"
