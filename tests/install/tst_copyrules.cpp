// Names on the way from the disk to the target directory.

#include "install/CopyRules.h"

#include <QTest>

using namespace vb;

// Pins down the naming rules of CopyRules as tables of input and expected answer: which files
// count as the user's data, what a compressed name expands to, which names may be created in the
// target folder, and what a replaced program is called. The functions are called directly on byte
// strings and touch no disk, so rows are independent of each other. Expanding and judging are
// separate steps: a caller has to check the expanded name, not just the packed one.
class TestCopyRules : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void dataFiles_data() {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<bool>("kept");
        // The QByteArray is spelled out because Qt Test stores a bare string literal in a row as a
        // QString, which would not match the column's type.
        QTest::newRow("book") << QByteArray("DATA.dat") << true;
        QTest::newRow("name begins with data") << QByteArray("database.txt") << true;
        // The beginning counts in either letter case and needs no extension after it.
        QTest::newRow("lower case data") << QByteArray("data") << true;
        QTest::newRow("report templates") << QByteArray("data.rpt") << true;
        QTest::newRow("pick list") << QByteArray("LIST1.cmb") << true;
        QTest::newRow("colours") << QByteArray("color.lst") << true;
        QTest::newRow("CNT") << QByteArray("help.CNT") << true;
        QTest::newRow("SHR") << QByteArray("a.shr") << true;
        QTest::newRow("CAT") << QByteArray("a.Catalog") << true;
        QTest::newRow("STD") << QByteArray("a.std") << true;
        // Only the first three letters of the extension are compared, so data1 passes as DAT, just
        // as Catalog passes as CAT above.
        QTest::newRow("extension begins DAT") << QByteArray("x.data1") << true;
        QTest::newRow("program") << QByteArray("vellbook") << false;
        QTest::newRow("modem list") << QByteArray("modems.inf") << false;
        QTest::newRow("options are replaced") << QByteArray("quorvan.opt") << false;
        QTest::newRow("DAT not at the extension") << QByteArray("mydat.txt") << false;
        QTest::newRow("data not at the start") << QByteArray("olddata.txt") << false;
        QTest::newRow("help page") << QByteArray("index.html") << false;
    }
    void dataFiles() {
        QFETCH(QByteArray, name);
        QFETCH(bool, kept);
        QCOMPARE(CopyRules::isDataFile(name), kept);
    }

    void expandedNames_data() {
        QTest::addColumn<QByteArray>("compressed");
        QTest::addColumn<char>("missing");
        QTest::addColumn<QByteArray>("expanded");
        QTest::newRow("extension") << QByteArray("DATA.da_") << 't' << QByteArray("DATA.dat");
        QTest::newRow("no extension") << QByteArray("vellboo_") << 'k' << QByteArray("vellbook");
        QTest::newRow("long extension")
            << QByteArray("index.htm_") << 'l' << QByteArray("index.html");
        QTest::newRow("nothing recorded, dot")
            << QByteArray("README._") << char(0) << QByteArray("README");
        QTest::newRow("nothing recorded, appended")
            << QByteArray("notes.txt_") << char(0) << QByteArray("notes.txt");
        // Without the closing underscore the name stays as it is, even though a character was
        // recorded.
        QTest::newRow("not marked") << QByteArray("plain.txt") << 'x' << QByteArray("plain.txt");
        // The recorded character is put in unjudged, so the result can be a path. isSafeName() has
        // to see the expanded name to refuse it.
        QTest::newRow("recorded slash") << QByteArray("evil_") << '/' << QByteArray("evil/");
    }
    void expandedNames() {
        QFETCH(QByteArray, compressed);
        QFETCH(char, missing);
        QFETCH(QByteArray, expanded);
        QCOMPARE(CopyRules::expandedName(compressed, missing), expanded);
    }

    void safeNames_data() {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<bool>("safe");
        QTest::newRow("plain") << QByteArray("DATA.dat") << true;
        QTest::newRow("with space") << QByteArray("read me.txt") << true;
        // 0xE9 is negative where char is signed, so a test for control characters below 0x20 must
        // compare unsigned values or it would refuse accented names.
        QTest::newRow("high byte") << QByteArray("caf\xE9.txt") << true;
        QTest::newRow("empty") << QByteArray() << false;
        QTest::newRow("dot") << QByteArray(".") << false;
        QTest::newRow("dot dot") << QByteArray("..") << false;
        QTest::newRow("slash") << QByteArray("../etc/passwd") << false;
        // Backslash and colon are ordinary characters in a Unix file name, but they are separators
        // in the DOS style paths the install script uses, so they are refused too.
        QTest::newRow("backslash") << QByteArray("..\\AUTOEXEC.BAT") << false;
        QTest::newRow("drive") << QByteArray("C:x") << false;
        QTest::newRow("newline") << QByteArray("a\nb") << false;
        // Delete lies above the printable range, so a check for values below 0x20 alone would let
        // it through.
        QTest::newRow("delete") << QByteArray("a\x7F") << false;
    }
    void safeNames() {
        QFETCH(QByteArray, name);
        QFETCH(bool, safe);
        QCOMPARE(CopyRules::isSafeName(name), safe);
    }

    void oldProgramNames_data() {
        QTest::addColumn<QByteArray>("program");
        QTest::addColumn<QByteArray>("old");
        QTest::newRow("no extension") << QByteArray("vellbook") << QByteArray("vellbook.ex$");
        QTest::newRow("extension") << QByteArray("VELLBOOK.EXE") << QByteArray("VELLBOOK.ex$");
        // The name is cut at its first dot, not its last: a.ex$, not a.b.ex$.
        QTest::newRow("two dots") << QByteArray("a.b.c") << QByteArray("a.ex$");
    }
    void oldProgramNames() {
        QFETCH(QByteArray, program);
        QFETCH(QByteArray, old);
        QCOMPARE(CopyRules::oldProgramName(program), old);
    }
};

QTEST_GUILESS_MAIN(TestCopyRules)
#include "tst_copyrules.moc"
