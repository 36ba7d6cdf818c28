// Drive letters and serial ports mapped onto folders and devices.

#include "platform/DriveMap.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace vb;

// Checks DriveMap against a real directory tree in a temporary folder, with symbolic links
// standing for drives and ports. The tree is built once, before the other slots run, and they only
// query it, so their order does not matter. Queries go through a new DriveMap, which is given the
// home folder and the folder of links. Expected paths are stored relative to the temporary root,
// because its name is known only at run time.
class TestDriveMap : public QObject {
    Q_OBJECT

    QTemporaryDir m_root;
    QString home() const { return m_root.path() + "/home"; }
    QString devices() const { return m_root.path() + "/dosdevices"; }
    QString disk() const { return m_root.path() + "/disk"; }
    DriveMap map() const { return DriveMap(home(), devices()); }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_root.isValid());
        QDir d(m_root.path());
        QVERIFY(d.mkpath("home/VellBook/Help"));
        QVERIFY(d.mkpath("disk/nested/deeper"));
        QVERIFY(d.mkpath("dosdevices"));
        QVERIFY(QFile::link(disk(), devices() + "/d:"));
        QVERIFY(QFile::link(disk() + "/nested", devices() + "/e:"));
        // The target is never created. F: therefore has a folder but cannot be entered, which
        // keeps the answers of folder and canEnter apart.
        QVERIFY(QFile::link(m_root.path() + "/gone", devices() + "/f:"));
        // The device does not have to exist: comPort is only asked for the path behind the link.
        QVERIFY(QFile::link("/dev/ttyUSB7", devices() + "/com2"));
    }

    void folders_data() {
        QTest::addColumn<char>("letter");
        QTest::addColumn<QString>("folder"); // relative to the temporary root; "-" unmapped
        QTest::addColumn<bool>("enterable");
        QTest::newRow("C is home") << 'C' << "home" << true;
        QTest::newRow("lower case letter") << 'c' << "home" << true;
        QTest::newRow("D from its link") << 'D' << "disk" << true;
        QTest::newRow("E inside D") << 'E' << "disk/nested" << true;
        QTest::newRow("dangling link") << 'F' << "gone" << false;
        QTest::newRow("unmapped") << 'G' << "-" << false;
        QTest::newRow("not a letter") << '1' << "-" << false;
    }
    void folders() {
        QFETCH(char, letter);
        QFETCH(QString, folder);
        QFETCH(bool, enterable);
        const auto f = map().folder(letter);
        if (folder == "-")
            QVERIFY(!f);
        else
            QCOMPARE(f.value_or("?"), m_root.path() + "/" + folder);
        QCOMPARE(map().canEnter(letter), enterable);
    }

    // Uses a device folder of its own, since a c: link in the shared one would move C: away from
    // home for the other slots.
    void linkReplacesHomeAsC() {
        QTemporaryDir other;
        QVERIFY(QDir().mkpath(other.path() + "/dev"));
        QVERIFY(QFile::link(disk(), other.path() + "/dev/c:"));
        const DriveMap m(home(), other.path() + "/dev");
        QCOMPARE(m.folder('C').value_or("?"), disk());
        QCOMPARE(m.enterableDrives(), QList<char>{'C'});
    }

    void enterableDrives() { QCOMPARE(map().enterableDrives(), (QList<char>{'C', 'D', 'E'})); }

    void toNative_data() {
        QTest::addColumn<QByteArray>("dos");
        QTest::addColumn<QString>("native"); // relative to the root; "-" refused
        QTest::newRow("drive alone") << QByteArray("C:") << "home";
        QTest::newRow("drive root") << QByteArray("C:\\") << "home";
        QTest::newRow("existing, other case")
            << QByteArray("C:\\VELLBOOK\\HELP\\") << "home/VellBook/Help";
        // Existing folders are matched without regard to case, so VELLBOOK becomes VellBook. NEW
        // matches nothing and is passed on as typed.
        QTest::newRow("new folder keeps its case")
            << QByteArray("C:\\VELLBOOK\\NEW") << "home/VellBook/NEW";
        QTest::newRow("other drive") << QByteArray("d:\\Nested\\DEEPER") << "disk/nested/deeper";
        // Followed literally, this would leave home and reach the disk folder, which does exist.
        // The refusal thus comes from the part itself, not from a missing folder.
        QTest::newRow("parent part") << QByteArray("C:\\..\\disk") << "-";
        QTest::newRow("dot part") << QByteArray("C:\\.\\x") << "-";
        // Split at backslashes, a/../../b is a single part, yet the host would read its slashes as
        // separators and climb out of home.
        QTest::newRow("slash in a part") << QByteArray("C:\\a/../../b") << "-";
        QTest::newRow("empty part") << QByteArray("C:\\a\\\\b") << "-";
        // One closing backslash is accepted, as for the drive root above; the second one makes an
        // empty part.
        QTest::newRow("empty part at the root") << QByteArray("C:\\\\") << "-";
        QTest::newRow("relative to the drive") << QByteArray("C:VELLBOOK") << "-";
        QTest::newRow("no drive") << QByteArray("\\VELLBOOK\\") << "-";
        QTest::newRow("unmapped drive") << QByteArray("Q:\\X\\") << "-";
        QTest::newRow("control character") << QByteArray("C:\\a\tb") << "-";
    }
    void toNative() {
        QFETCH(QByteArray, dos);
        QFETCH(QString, native);
        const auto n = map().toNative(dos);
        if (native == "-")
            QVERIFY2(!n, qPrintable(n.value_or("")));
        else
            QCOMPARE(n.value_or("?"), m_root.path() + "/" + native);
    }

    void toDos_data() {
        QTest::addColumn<QString>("native"); // relative to the root
        QTest::addColumn<QByteArray>("dos");
        QTest::newRow("home") << "home" << QByteArray("C:");
        QTest::newRow("below home") << "home/VellBook/Help" << QByteArray("C:\\VellBook\\Help");
        // D:\nested\deeper would name the same folder. The drive whose folder lies closest to the
        // path is taken, which gives E:\deeper.
        QTest::newRow("deepest drive wins") << "disk/nested/deeper" << QByteArray("E:\\deeper");
        QTest::newRow("outside every drive") << "dosdevices" << QByteArray();
    }
    void toDos() {
        QFETCH(QString, native);
        QFETCH(QByteArray, dos);
        const auto d = map().toDos(m_root.path() + "/" + native);
        QCOMPARE(d.value_or(QByteArray()), dos);
    }

    // Without a link, port n falls back to /dev/ttyS(n-1), so 1 gives ttyS0 and 4 gives ttyS3. The
    // com2 link takes precedence for port 2. The numbers 0 and 5 lie just outside the range and
    // give no value.
    void comPorts() {
        QCOMPARE(map().comPort(1).value_or("?"), QString("/dev/ttyS0"));
        QCOMPARE(map().comPort(2).value_or("?"), QString("/dev/ttyUSB7"));
        QCOMPARE(map().comPort(4).value_or("?"), QString("/dev/ttyS3"));
        QVERIFY(!map().comPort(0));
        QVERIFY(!map().comPort(5));
    }

    void freeSpaceOfMappedDrivesOnly() {
        QVERIFY(map().freeSpace('C').value_or(0) > 0);
        QVERIFY(!map().freeSpace('G'));
        // F: is mapped, but its folder is gone, so there is no file system to measure.
        QVERIFY(!map().freeSpace('F'));
    }
};

QTEST_GUILESS_MAIN(TestDriveMap)
#include "tst_drivemap.moc"
