// The target directory: which texts are refused, and making the folders.

#include "install/TargetCheck.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace vb;
using Verdict = TargetCheck::Verdict;
using Creation = TargetCheck::Creation;

// Checks the two halves of TargetCheck separately: check() judges a typed text and the room on its
// drive, create() makes the target and the sections' folders. A temporary folder plays drive C,
// and no other letter used here is mapped. It is not emptied between tests, so each test that
// makes folders uses names of its own.
class TestTargetCheck : public QObject {
    Q_OBJECT

    QTemporaryDir m_home;
    // Returned by value and built anew for each call. All these maps point at the same folder, so
    // what one call creates the next one sees.
    DriveMap map() const { return DriveMap(m_home.path(), m_home.path() + "/no-devices"); }

private Q_SLOTS:
    // Adds the final backslash only when it is missing, so normalizing twice changes nothing.
    void normalized() {
        QCOMPARE(TargetCheck::normalized("C:\\A"), QByteArray("C:\\A\\"));
        QCOMPARE(TargetCheck::normalized("C:\\A\\"), QByteArray("C:\\A\\"));
    }

    void check_data() {
        QTest::addColumn<QByteArray>("typed");
        // Kept as int so that the enum needs no registration as a column type.
        QTest::addColumn<int>("verdict");
        QTest::newRow("default") << QByteArray("C:\\VELLBOOK\\") << int(Verdict::Ok);
        QTest::newRow("no final backslash") << QByteArray("C:\\VELLBOOK") << int(Verdict::Ok);
        QTest::newRow("lower case drive") << QByteArray("c:\\vellbook\\") << int(Verdict::Ok);
        QTest::newRow("nested") << QByteArray("C:\\APPS\\BOOK\\") << int(Verdict::Ok);
        QTest::newRow("drive root") << QByteArray("C:\\") << int(Verdict::Ok);
        // Eight characters are the most a part may have; the rows with nine lie just beyond.
        QTest::newRow("eight characters") << QByteArray("C:\\ABCDEFGH\\") << int(Verdict::Ok);
        // An unknown amount of room does not refuse the text. Such a drive fails later, when
        // create() finds no folder for it.
        QTest::newRow("unmapped drive, room unknown") << QByteArray("Q:\\X\\") << int(Verdict::Ok);

        QTest::newRow("floppy A") << QByteArray("A:\\VELLBOOK\\") << int(Verdict::InvalidDrive);
        QTest::newRow("floppy b") << QByteArray("b:\\VELLBOOK\\") << int(Verdict::InvalidDrive);
        // A digit in first place counts as a bad drive, a backslash there as a bad name.
        QTest::newRow("digit first") << QByteArray("1:\\X\\") << int(Verdict::InvalidDrive);
        QTest::newRow("backslash first") << QByteArray("\\X\\") << int(Verdict::InvalidName);

        QTest::newRow("nine characters")
            << QByteArray("C:\\ABCDEFGHI\\") << int(Verdict::InvalidName);
        QTest::newRow("nine, no final backslash")
            << QByteArray("C:\\ABCDEFGHI") << int(Verdict::InvalidName);
        QTest::newRow("long inner part")
            << QByteArray("C:\\A\\LONGERNAME\\B\\") << int(Verdict::InvalidName);
        QTest::newRow("too short") << QByteArray("C") << int(Verdict::InvalidName);
        QTest::newRow("drive alone is its root") << QByteArray("C:") << int(Verdict::Ok);
        QTest::newRow("no colon") << QByteArray("CX\\BOOK\\") << int(Verdict::InvalidName);
        // The colon must be followed by a backslash, or the folder would depend on the drive's
        // current directory.
        QTest::newRow("relative to the drive")
            << QByteArray("C:BOOK\\") << int(Verdict::InvalidName);
        QTest::newRow("empty part") << QByteArray("C:\\A\\\\B\\") << int(Verdict::InvalidName);
        QTest::newRow("parent part") << QByteArray("C:\\..\\..\\") << int(Verdict::InvalidName);
        QTest::newRow("dot part") << QByteArray("C:\\.\\") << int(Verdict::InvalidName);
        QTest::newRow("space without final backslash")
            << QByteArray("C:\\MY BOOK") << int(Verdict::InvalidName);
        // Each character is set into a part of four, such as AB+C, so the length cannot be the
        // reason for the refusal. The rows are named by character code because a tab or a space
        // would not be readable.
        for (char c : QByteArray(" \"+,;<=>[]|*?/:\t")) {
            QByteArray typed = "C:\\AB" + QByteArray(1, c) + "C\\";
            QTest::addRow("character 0x%02x", int(c)) << typed << int(Verdict::InvalidName);
        }
    }
    void check() {
        QFETCH(QByteArray, typed);
        QFETCH(int, verdict);
        // One byte is asked for, so that the room on the drive does not decide these rows.
        QCOMPARE(int(TargetCheck::check(typed, 1, map())), verdict);
    }

    void roomOnTheDrive() {
        // value() throws if the map cannot tell the free space, which ends the test instead of
        // comparing with a made-up number.
        const quint64 free = map().freeSpace('C').value();
        QCOMPARE(TargetCheck::check("C:\\BOOK\\", free / 2, map()), Verdict::Ok);
        // Half of the room and 2^40 bytes too much keep well away from the limit, because the free
        // space of a live file system may change between the two calls.
        QCOMPARE(TargetCheck::check("C:\\BOOK\\", free + (quint64(1) << 40), map()),
                 Verdict::NotEnoughSpace);
        // The drive letter is looked at first, the room before the name.
        QCOMPARE(TargetCheck::check("A:\\BOOK\\", ~quint64(0), map()), Verdict::InvalidDrive);
        // Both faults are present, too little room and a space in the name, and the room is the
        // one reported.
        QCOMPARE(TargetCheck::check("C:\\BAD NAME\\", ~quint64(0), map()), Verdict::NotEnoughSpace);
    }

    void createsEveryFolder() {
        // The second argument lists full directories, not names below the target. Missing parents
        // are made as well: neither NEW nor INNER exists yet.
        const auto r = TargetCheck::create("C:\\NEW\\INNER\\", {"C:\\NEW\\INNER\\HELP\\"}, map());
        QCOMPARE(r.result, Creation::Created);
        QVERIFY(QFileInfo(m_home.path() + "/NEW/INNER/HELP").isDir());
    }

    void existingTarget() {
        QVERIFY(QDir(m_home.path()).mkpath("OLD"));
        // Exists refers to the target alone and is no failure. It lets the session ask the user
        // before it copies.
        const auto r = TargetCheck::create("C:\\OLD\\", {"C:\\OLD\\HELP\\"}, map());
        QCOMPARE(r.result, Creation::Exists);
        QCOMPARE(r.directory, QByteArray("C:\\OLD\\"));
        // The sections' folders are made all the same: the copy needs them.
        QVERIFY(QFileInfo(m_home.path() + "/OLD/HELP").isDir());
    }

    void existingDriveRoot() {
        // The root of a mapped drive is there from the start, so it can only be reported as
        // existing.
        QCOMPARE(TargetCheck::create("C:\\", {}, map()).result, Creation::Exists);
    }

    void fileInTheWay() {
        QFile f(m_home.path() + "/PLAIN");
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        auto r = TargetCheck::create("C:\\PLAIN\\", {}, map());
        QCOMPARE(r.result, Creation::Failed);
        QCOMPARE(r.directory, QByteArray("C:\\PLAIN\\"));
        // The target and the first section folder can be made, the second cannot because PLAIN is
        // a file. The result then names the folder that failed, not the target.
        r = TargetCheck::create("C:\\OK\\", {"C:\\OK\\X\\", "C:\\PLAIN\\SUB\\"}, map());
        QCOMPARE(r.result, Creation::Failed);
        QCOMPARE(r.directory, QByteArray("C:\\PLAIN\\SUB\\"));
    }

    void unmappedDriveFails() {
        QCOMPARE(TargetCheck::create("Q:\\X\\", {}, map()).result, Creation::Failed);
    }

    void sectionFolderCannotLeaveTheDrive() {
        // From SAFE the first .. leads to the drive's root and the second out of it, which would
        // put ESCAPE beside the temporary folder.
        const auto r = TargetCheck::create("C:\\SAFE\\", {"C:\\SAFE\\..\\..\\ESCAPE\\"}, map());
        QCOMPARE(r.result, Creation::Failed);
        // The result alone is not enough: the folder must not have been made before the failure
        // was noticed.
        QVERIFY(!QFileInfo::exists(QFileInfo(m_home.path()).dir().path() + "/ESCAPE"));
    }
};

// Only files and texts are involved, so the test runs without a display.
QTEST_GUILESS_MAIN(TestTargetCheck)
#include "tst_targetcheck.moc"
