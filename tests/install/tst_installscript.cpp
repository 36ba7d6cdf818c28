// Reading the installation script, the good and the damaged.

#include "install/InstallScript.h"

#include <QTemporaryDir>
#include <QTest>

using namespace vb;
using Error = InstallScript::Error;

namespace {

// A script as lines; CR LF ends every line as on the disk.
QByteArray script(const QList<QByteArray>& lines) {
    // Lines are appended as byte arrays with their length, so a NUL or a lone CR inside one
    // reaches the parser intact.
    QByteArray out;
    for (const QByteArray& l : lines)
        out += l + "\r\n";
    return out;
}

QList<QByteArray> section(const QByteArray& group = "Book", const QByteArray& size = "1000",
                          const QList<QByteArray>& files = {"prog_"},
                          const QByteArray& marker = "<<") {
    QList<QByteArray> s{group, "Book item", "SUB\\", "prog", size};
    s += files;
    s.append(marker);
    return s;
}

QList<QByteArray> head(const QByteArray& kind = "V1.6S") {
    return {kind, "C:\\VELLBOOK\\"};
}

} // namespace

// Feeds InstallScript::parse with texts assembled in memory, so that each case differs from a
// valid script in one place. The helpers head and section supply the valid parts, and script joins
// them into bytes. Good scripts are checked field by field, damaged ones by the error and the line
// number it is reported for. Only the last slot goes through load and the file system.
class TestInstallScript : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readsSections() {
        const auto r = InstallScript::parse(
            script(head() + section("One", "1234", {"a.ex_", "  b.dl_  ", "", "c"}, ">>") +
                   section("Two", "4294967295", {}, "<<") + QList<QByteArray>{"trailing text"}));
        QCOMPARE(r.error, Error::None);
        QVERIFY(r.script);
        const InstallScript& s = *r.script;
        QCOMPARE(s.kind, QByteArray("V1.6S"));
        QCOMPARE(s.defaultDirectory, QByteArray("C:\\VELLBOOK\\"));
        QCOMPARE(s.sections.size(), 2);
        QCOMPARE(s.sections[0].groupName, QByteArray("One"));
        QCOMPARE(s.sections[0].itemTitle, QByteArray("Book item"));
        QCOMPARE(s.sections[0].subdirectory, QByteArray("SUB\\"));
        QCOMPARE(s.sections[0].programFile, QByteArray("prog"));
        QCOMPARE(s.sections[0].size, 1234u);
        // Blanks around a file name are trimmed and the empty line is dropped, so four lines give
        // three files. An empty line does not end the list; only a marker does.
        QCOMPARE(s.sections[0].files, (QList<QByteArray>{"a.ex_", "b.dl_", "c"}));
        QCOMPARE(s.sections[1].size, 4294967295u);
        QVERIFY(s.sections[1].files.isEmpty());
        // The sum is 4294968529, which no longer fits into 32 bits although each size does, so the
        // total needs a wider type.
        QCOMPARE(s.totalSize(), 1234ull + 4294967295ull);
    }

    // The closing marker counts even without a line end after it.
    void unixLineEndsAndNoFinalLineEnd() {
        const auto r = InstallScript::parse("V1.6S\nC:\\X\\\nG\nT\n\np\n5\nf1\n<<");
        QCOMPARE(r.error, Error::None);
        // An empty line means no subdirectory. It stays empty and does not get the backslash that
        // a name without one receives.
        QCOMPARE(r.script->sections[0].subdirectory, QByteArray());
        QCOMPARE(r.script->sections[0].files, QList<QByteArray>{"f1"});
    }

    void subdirectoryGetsItsBackslash() {
        QList<QByteArray> lines = head() + section();
        // Index 4 is the fifth line, the subdirectory: two lines of head, then group and title.
        lines[4] = "HELP";
        QCOMPARE(InstallScript::parse(script(lines)).script->sections[0].subdirectory,
                 QByteArray("HELP\\"));
    }

    void endsAfterEightSections() {
        QList<QByteArray> lines = head();
        for (int i = 0; i < 8; ++i)
            lines += section(QByteArray::number(i), "1", {"f"}, ">>");
        // Whatever follows the eighth section is not read.
        lines += QList<QByteArray>{"garbage"};
        // The eighth section ends with ">>", which would normally call for another. The limit ends
        // the script without an error; were the garbage line read as a group name, the result
        // would be Unterminated.
        const auto r = InstallScript::parse(script(lines));
        QCOMPARE(r.error, Error::None);
        QCOMPARE(r.script->sections.size(), 8);
        QCOMPARE(r.script->sections[7].groupName, QByteArray("7"));
    }

    void kind_data() {
        QTest::addColumn<QByteArray>("kind");
        QTest::addColumn<bool>("offers");
        QTest::newRow("fifth is S") << QByteArray("V1.6S") << true;
        QTest::newRow("fifth is s") << QByteArray("V1.6s") << false;
        // Only the fifth byte counts, and only as a capital S. Here it is x, and the S around it
        // change nothing.
        QTest::newRow("S elsewhere") << QByteArray("SSSSxS") << false;
        QTest::newRow("too short") << QByteArray("SSSS") << false;
    }
    void kind() {
        QFETCH(QByteArray, kind);
        QFETCH(bool, offers);
        // The script is dereferenced unchecked, which works because parse accepts these kinds: an
        // unfamiliar kind is no error, it merely offers no choice.
        QCOMPARE(InstallScript::parse(script(head(kind) + section())).script->offersChoice(),
                 offers);
    }

    void malformed_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("error");
        QTest::addColumn<int>("line");
        // One byte over the limit of 80 that holds for the kind, title, program and file name
        // lines.
        const QByteArray longer81(81, 'x');
        QList<QByteArray> files26;
        for (int i = 0; i < 26; ++i)
            files26.append("f" + QByteArray::number(i));
        QList<QByteArray> files25 = files26.mid(0, 25);

        // Unterminated is reported with the number of lines read before the text ran out: 0 here,
        // 2 after the head alone, 4 after group and title.
        QTest::newRow("empty file") << QByteArray() << int(Error::Unterminated) << 0;
        QTest::newRow("only the head") << script(head()) << int(Error::Unterminated) << 2;
        QTest::newRow("section cut")
            << script(head() + QList<QByteArray>{"G", "T"}) << int(Error::Unterminated) << 4;
        QTest::newRow("no size line") << script(head() + QList<QByteArray>{"G", "T", "", "p"})
                                      << int(Error::Unterminated) << 6;
        QTest::newRow("size empty")
            << script(head() + section("G", "")) << int(Error::BadSize) << 7;
        QTest::newRow("size not a number")
            << script(head() + section("G", "12k")) << int(Error::BadSize) << 7;
        QTest::newRow("size negative")
            << script(head() + section("G", "-5")) << int(Error::BadSize) << 7;
        // This is 2 to the power of 32, one more than the largest size accepted.
        QTest::newRow("size beyond 32 bits")
            << script(head() + section("G", "4294967296")) << int(Error::BadSize) << 7;
        QTest::newRow("size zero")
            << script(head() + section("G", "0")) << int(Error::ZeroSize) << 7;
        // Zero has an error of its own, however many digits it is written with.
        QTest::newRow("size of zeros only")
            << script(head() + section("G", "0000000000000")) << int(Error::ZeroSize) << 7;
        // The value decides, not the number of digits: without its zeros this is the largest size
        // allowed.
        QTest::newRow("size with leading zeros")
            << script(head() + section("G", "000000000004294967295")) << int(Error::None) << 0;
        // The c is no marker and is taken as a third file. Two head lines, five fixed lines and
        // three files make 10 lines, and then the text ends.
        QTest::newRow("no end marker") << script(head() + section("G", "1", {"a", "b"}, "c"))
                                       << int(Error::Unterminated) << 10;
        QTest::newRow("next section cut")
            << script(head() + section("G", "1", {"a"}, ">>") + QList<QByteArray>{"G2"})
            << int(Error::Unterminated) << 10;
        QTest::newRow("26 files") << script(head() + section("G", "1", files26))
                                  << int(Error::TooManyFiles) << 33;
        QTest::newRow("kind too long") << script(QList<QByteArray>{longer81, "C:\\"} + section())
                                       << int(Error::LineTooLong) << 1;
        // The default directory may have 81 bytes, one more than the other long lines. Three for
        // the drive and 79 for the name make 82.
        QTest::newRow("default directory 82")
            << script(QList<QByteArray>{"V1.6S", "C:\\" + QByteArray(79, 'x')} + section())
            << int(Error::LineTooLong) << 2;
        QTest::newRow("group 31") << script(head() + section(QByteArray(31, 'g')))
                                  << int(Error::LineTooLong) << 3;
        QList<QByteArray> longTitle = head() + section();
        longTitle[3] = longer81;
        QTest::newRow("title 81") << script(longTitle) << int(Error::LineTooLong) << 4;
        QList<QByteArray> longProgram = head() + section();
        longProgram[5] = longer81;
        QTest::newRow("program 81") << script(longProgram) << int(Error::LineTooLong) << 6;
        QTest::newRow("file name 81")
            << script(head() + section("G", "1", {longer81})) << int(Error::LineTooLong) << 8;

        // Names the program manager gets: no comma, control character or NUL.
        const auto with = [](int index, const QByteArray& value) {
            QList<QByteArray> lines = head() + section();
            lines[index] = value;
            return script(lines);
        };
        QTest::newRow("comma in the group") << with(2, "Book, two") << int(Error::BadName) << 6;
        QTest::newRow("comma in the title") << with(3, "prog,Other") << int(Error::BadName) << 6;
        QTest::newRow("comma in the program") << with(5, "a,b") << int(Error::BadName) << 6;
        QTest::newRow("comma in the subdirectory") << with(4, "A,B\\") << int(Error::BadName) << 6;
        QTest::newRow("tab in the title") << with(3, "Book\titem") << int(Error::BadName) << 6;
        QTest::newRow("escape in the group") << with(2, "Bo\x1Bok") << int(Error::BadName) << 6;
        // The length is given because a plain literal would end at the NUL and leave "pr", a valid
        // name.
        QTest::newRow("NUL in the program")
            << with(5, QByteArray("pr\0og", 5)) << int(Error::BadName) << 6;
        // A CR ends a line only together with the LF after it. Alone in the middle it stays part
        // of the name and is refused as a control character.
        QTest::newRow("CR in the subdirectory") << with(4, "SUB\rX\\") << int(Error::BadName) << 6;
        // The subdirectory is a folder below the target directory.
        for (const char* bad : {"C:\\ETC\\", "C:", "\\ROOT\\", "A\\..\\B\\", "..\\", ".\\",
                                "A\\\\B\\", "A/B\\", "\\"})
            QTest::newRow(qPrintable(QString("subdirectory %1").arg(bad)))
                << with(4, bad) << int(Error::BadSubdirectory) << 6;
        // A missing final backslash is no error, and a dot within a name is allowed; only parts
        // that are nothing but "." or ".." are refused.
        for (const char* good : {"HELP", "HELP\\DOCS\\", "A.B\\"})
            QTest::newRow(qPrintable(QString("subdirectory %1").arg(good)))
                << with(4, good) << int(Error::None) << 0;

        // The limits themselves are fine.
        QList<QByteArray> atLimits = head() + section(QByteArray(30, 'g'), "1", files25);
        atLimits[3] = QByteArray(80, 't');
        // Three bytes for the drive and 78 for the name give exactly 81.
        atLimits[1] = "C:\\" + QByteArray(78, 'x');
        QTest::newRow("every limit reached") << script(atLimits) << int(Error::None) << 0;
    }
    void malformed() {
        QFETCH(QByteArray, text);
        QFETCH(int, error);
        QFETCH(int, line);
        const auto r = InstallScript::parse(text);
        QCOMPARE(int(r.error), error);
        // A script is returned only when there is no error, so callers do not get a half-read one.
        QCOMPARE(r.script.has_value(), error == int(Error::None));
        QCOMPARE(r.line, line);
    }

    void missingFileIsUnreadable() {
        QTemporaryDir dir;
        const auto r = InstallScript::load(dir.path() + "/FILES.DAT");
        // A file that cannot be read has its own error, distinct from those for damaged content.
        QCOMPARE(r.error, Error::Unreadable);
        QVERIFY(!r.script);
    }
};

QTEST_GUILESS_MAIN(TestInstallScript)
#include "tst_installscript.moc"
