// The whole program, as a user starts it: first in an empty directory (one
// warning, Exit, every file written byte for byte), then on a book of 57
// records (paging with Last and PageUp, a second copy refused, SIGTERM saves).

#include "ExpectedFiles.h"
#include "WholeProgram.h"
#include "core/BookFile.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace vb;
using namespace vb::test;

namespace {

// A book of n people working for n made-up firms; last is the company on its
// last position.
QByteArray bookOf(int n, QByteArray* last = nullptr) {
    static const char* const firms[] = {"Harbor", "Maple",  "Summit", "Orchard", "Granite",
                                        "Beacon", "Willow", "Cedar",  "Falcon",  "Juniper"};
    static const char* const kinds[] = {"Bakery", "Books",    "Clinic",
                                        "Garage", "Hardware", "Studio"};
    SequenceCounter seq;
    RecordList list;
    for (int i = 0; i < n; ++i) {
        auto rec = std::make_unique<AddressRecord>(seq.next());
        const QByteArray company = QByteArray(firms[i % 10]) + ' ' + kinds[i % 6] + ' ' +
                                   QByteArray::number(i).rightJustified(2, '0');
        const QByteArray first = "Person" + QByteArray::number(i);
        for (const QByteArray& t :
             {company, first, QByteArray("Smith"), QByteArray(), QByteArray(), QByteArray("Oslo")})
            rec->append(t);
        for (int k = 6; k < 19; ++k)
            rec->append({});
        list.file(std::move(rec));
    }
    if (last)
        *last = list.at(list.count() - 1).text(0);
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    BookFile::write(out, list, SortKey{});
    return out.data();
}

} // namespace

class TestWholeProgram : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        QVERIFY2(QFile::exists(qEnvironmentVariable("VELLBOOK")), "VELLBOOK names the program");
        QVERIFY2(!qEnvironmentVariable("DISPLAY").isEmpty(), "run under xvfb-run");
    }

    void firstRunInAnEmptyDirectory() {
        QTemporaryDir dir;
        std::unique_ptr<QTemporaryDir> runtime(makeRuntime());
        Session s(dir.path(), runtime->path());

        const QString warning = waitForWindow(QStringLiteral("^WARNING$"));
        QVERIFY2(!warning.isEmpty(), "the missing book is reported");
        QCOMPARE(windows(QStringLiteral("^WARNING$")).size(), 1);
        keys(warning, QStringLiteral("Return"));

        const QString book = waitForWindow(QStringLiteral("^Vellumark Book - "));
        QVERIFY(!book.isEmpty());
        QCOMPARE(run({QStringLiteral("getwindowname"), book}).value(0),
                 QStringLiteral("Vellumark Book - ") + QDir(dir.path()).filePath("DATA.dat"));
        QVERIFY(
            !s.waitForScreen(QStringLiteral("first=0 pages=1,2 pgup=0 pgdn=0 filled=0")).isEmpty());
        QVERIFY(windows(QStringLiteral("^WARNING$")).isEmpty());

        keys(book, QStringLiteral("alt+x"));
        QVERIFY(s.waitForEnd());
        QStringList expected;
        for (const auto& [name, bytes] : vb::test::firstExitFiles()) {
            QCOMPARE(readAll(dir.filePath(name)), bytes);
            expected << name;
        }
        expected.sort();
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files, QDir::Name), expected);
    }

    void bookOf57Records() {
        QTemporaryDir dir;
        std::unique_ptr<QTemporaryDir> runtime(makeRuntime());
        QByteArray lastCompany;
        const QByteArray original = bookOf(57, &lastCompany);
        {
            QFile f(dir.filePath("DATA.dat"));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(original);
        }
        Session s(dir.path(), runtime->path());
        const QString book = waitForWindow(QStringLiteral("^Vellumark Book - "));
        QVERIFY(!book.isEmpty());
        QVERIFY(!s.waitForScreen(QStringLiteral("first=0 pages=1,2 pgup=0 pgdn=1 filled=28"))
                     .isEmpty());

        // A second copy is refused and leaves the first alone.
        {
            QTemporaryDir other;
            Session second(other.path(), runtime->path());
            const QString info = waitForWindow(QStringLiteral("^INFO$"));
            QVERIFY2(!info.isEmpty(), "the second copy says why it ends");
            keys(info, QStringLiteral("Return"));
            QVERIFY(second.waitForEnd());
            QVERIFY(QDir(other.path()).entryList(QDir::Files).isEmpty());
        }

        keys(book, QStringLiteral("alt+a")); // Last
        QVERIFY(
            !s.waitForScreen(QStringLiteral("first=56 pages=5,6 pgup=1 pgdn=0 filled=1 top=\"") +
                             QString::fromLatin1(lastCompany) + QStringLiteral("\""))
                 .isEmpty());
        keys(book, QStringLiteral("Prior")); // PageUp
        QVERIFY(!s.waitForScreen(QStringLiteral("first=28 pages=3,4 pgup=1 pgdn=1 filled=28"))
                     .isEmpty());

        // Ending the session (SIGTERM) saves as Exit does.
        s.process().terminate();
        QVERIFY(s.waitForEnd());
        QCOMPARE(readAll(dir.filePath("DATA.dat")), original);
        QCOMPARE(readAll(dir.filePath("DATA.$$$")), original);
        QCOMPARE(readAll(dir.filePath("color.lst")), vb::test::defaultColorFile());
        QCOMPARE(readAll(dir.filePath("quorvan.opt")), vb::test::defaultOptionsFile());
        QVERIFY(readAll(dir.filePath("LIST1.cmb")).contains("Oslo"));
    }
};

QTEST_GUILESS_MAIN(TestWholeProgram)
#include "tst_book.moc"
