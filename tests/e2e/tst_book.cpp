// The whole program, as a user starts it: first in an empty directory (one
// warning, Exit, every file written byte for byte), then on a book of 57
// records (paging with Last and PageUp, a second copy refused, SIGTERM saves),
// and SIGTERM or SIGHUP while a dialog, a message box or the record page is up.

#include "BookFiles.h"
#include "ExpectedFiles.h"
#include "Files.h"
#include "ProgramSession.h"
#include "core/BookFile.h"
#include "tests/support/ScriptedMessages.h"

#include <QBuffer>
#include <QTest>

#include <csignal>

using namespace vb;
using namespace vb::test;
using namespace vb::test::screen;

namespace {

// A message box lies wholly on the frame, centred on it.
bool centredOn(const QRect& box, const QRect& frame) {
    // QRect::center() rounds to whole pixels, so exact equality would be too strict. In a frame
    // 800 wide at x 0 the centre is 399; a box 101 wide at 350 has its centre at 400, one pixel
    // off and still accepted.
    const QPoint d = box.center() - frame.center();
    return frame.contains(box) && qAbs(d.x()) <= 2 && qAbs(d.y()) <= 2;
}

// A book of n people working for n made-up firms; last is the company on its
// last position. The first firm's date may be given in its stored form.
QByteArray bookOf(int n, QByteArray* last = nullptr, const QByteArray& firstDate = {}) {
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
            rec->append(k == 17 && i == 0 ? firstDate : QByteArray());
        list.file(std::move(rec));
    }
    if (last)
        *last = list.at(list.count() - 1).text(0);
    return bookBytes(list);
}

} // namespace

class TestWholeProgram : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        QVERIFY2(QFile::exists(qEnvironmentVariable("VELLBOOK")), "VELLBOOK names the program");
        QVERIFY2(!qEnvironmentVariable("DISPLAY").isEmpty(), "run in desktop-session.sh");
    }

    void firstRunInAnEmptyDirectory() {
        QTemporaryDir dir;
        ProgramSession s(dir.path());

        const QString warning = waitForWindow(QStringLiteral("^WARNING$"));
        QVERIFY2(!warning.isEmpty(), "the missing book is reported");
        QCOMPARE(windows(QStringLiteral("^WARNING$")).size(), 1);
        QVERIFY(keys(warning, QStringLiteral("Return")));

        const QString book = s.frame();
        QVERIFY(!book.isEmpty());
        QCOMPARE(title(book),
                 QStringLiteral("Vellumark Book - ") + QDir(dir.path()).filePath("DATA.dat"));
        QVERIFY(
            !s.waitForScreen(QStringLiteral("first=0 pages=1,2 pgup=0 pgdn=0 filled=0")).isEmpty());
        QVERIFY(windows(QStringLiteral("^WARNING$")).isEmpty());

        QVERIFY(keys(book, QStringLiteral("alt+x")));
        QVERIFY(s.waitForEnd());
        QStringList expected;
        for (const auto& [name, bytes] : vb::test::firstExitFiles()) {
            QCOMPARE(readAll(dir.filePath(name)), bytes);
            expected << name;
        }
        expected.sort();
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files, QDir::Name), expected);
    }

    // A book that cannot be read outlives runs that change nothing: the
    // damage is reported each time, and nothing is written over it.
    void damagedBookOutlivesTwoRuns() {
        QTemporaryDir dir;
        const QByteArray damaged = bookOf(3).chopped(20);
        QVERIFY(writeFile(dir.filePath("DATA.dat"), damaged));
        QVERIFY(writeFile(dir.filePath("DATA.$$$"), "older book"));
        for (int run = 0; run < 2; ++run) {
            ProgramSession s(dir.path());
            const QString error = waitForWindow(QStringLiteral("^ERROR$"));
            QVERIFY2(!error.isEmpty(), "the damage is reported");
            QVERIFY(keys(error, QStringLiteral("Return")));
            const QString book = s.frame();
            QVERIFY(!book.isEmpty());
            QVERIFY(!s.waitForScreen(QStringLiteral("first=0 ")).isEmpty());
            QVERIFY(keys(book, QStringLiteral("alt+x")));
            QVERIFY(s.waitForEnd());
            QCOMPARE(readAll(dir.filePath("DATA.dat")), damaged);
            QCOMPARE(readAll(dir.filePath("DATA.$$$")), QByteArray("older book"));
        }
    }

    void bookOf57Records() {
        QTemporaryDir dir;
        QByteArray lastCompany;
        const QByteArray original = bookOf(57, &lastCompany);
        QVERIFY(writeFile(dir.filePath("DATA.dat"), original));
        ProgramSession s(dir.path());
        const QString book = s.frame();
        QVERIFY(!book.isEmpty());
        QVERIFY(!s.waitForScreen(QStringLiteral("first=0 pages=1,2 pgup=0 pgdn=1 filled=28"))
                     .isEmpty());

        // A second copy, in the same desktop session, is refused and leaves
        // the first alone.
        {
            QTemporaryDir other;
            ProgramSession second(other.path());
            const QString info = waitForWindow(QStringLiteral("^INFO$"));
            QVERIFY2(!info.isEmpty(), "the second copy says why it ends");
            QVERIFY(keys(info, QStringLiteral("Return")));
            QVERIFY(second.waitForEnd());
            QVERIFY(QDir(other.path()).entryList(QDir::Files).isEmpty());
        }

        QVERIFY(keys(book, QStringLiteral("alt+a"))); // Last
        QVERIFY(
            !s.waitForScreen(QStringLiteral("first=56 pages=5,6 pgup=1 pgdn=0 filled=1 top=\"") +
                             QString::fromLatin1(lastCompany) + QStringLiteral("\""))
                 .isEmpty());
        QVERIFY(keys(book, QStringLiteral("Prior"))); // PageUp
        QVERIFY(!s.waitForScreen(QStringLiteral("first=28 pages=3,4 pgup=1 pgdn=1 filled=28"))
                     .isEmpty());

        // Ending the session (SIGTERM) saves as Exit does.
        QVERIFY(s.terminate());
        QCOMPARE(readAll(dir.filePath("DATA.dat")), original);
        QCOMPARE(readAll(dir.filePath("DATA.$$$")), original);
        QCOMPARE(readAll(dir.filePath("color.lst")), vb::test::defaultColorFile());
        QCOMPARE(readAll(dir.filePath("quorvan.opt")), vb::test::defaultOptionsFile());
        QVERIFY(readAll(dir.filePath("LIST1.cmb")).contains("Oslo"));
    }

    // Messages belong to the frame: centred on it, also once the dialog that
    // led to them has closed.
    void messagesOnTheFrame() {
        QTemporaryDir dir;
        QVERIFY(writeFile(dir.filePath("DATA.dat"), bookOf(3)));
        ProgramSession s(dir.path());
        const QString book = s.frame();
        QVERIFY(!book.isEmpty());
        QVERIFY(!s.waitForScreen(QStringLiteral("first=0 ")).isEmpty());
        const QRect frame = geometry(book);

        for (const QString& typed : {QString(), QStringLiteral("no such text")}) {
            QVERIFY(keys(book, QStringLiteral("alt+s")));
            const QString search = waitForWindow(QStringLiteral("^Search$"));
            QVERIFY(!search.isEmpty());
            QVERIFY(keys(search, QStringLiteral("ctrl+a BackSpace")));
            if (!typed.isEmpty())
                QVERIFY(type(search, typed));
            QVERIFY(keys(search, QStringLiteral("Return")));
            const QString info = waitForWindow(QStringLiteral("^INFORMATION$"));
            QVERIFY2(!info.isEmpty(), qPrintable(typed));
            const QRect box = geometry(info);
            QVERIFY2(centredOn(box, frame), qPrintable(QStringLiteral("%1: box %2,%3 %4x%5")
                                                           .arg(typed)
                                                           .arg(box.x())
                                                           .arg(box.y())
                                                           .arg(box.width())
                                                           .arg(box.height())));
            QVERIFY(keys(info, QStringLiteral("Return")));
            QVERIFY(waitForNoWindow(QStringLiteral("^INFORMATION$")));
        }
        QVERIFY(keys(book, QStringLiteral("alt+x")));
        QVERIFY(s.waitForEnd());
    }

    // The end of the session does not wait for the record page, a dialog
    // or a message box: whatever is up, SIGTERM or SIGHUP saves the book,
    // with an open page stored as typed, and the program ends cleanly.
    void endsFromAnyState_data() {
        QTest::addColumn<QString>("state");
        QTest::addColumn<int>("signal");
        QTest::addColumn<QByteArrayList>("companies");
        // sender.lst a folder: the envelope dialog asks on its way out.
        QTest::addColumn<bool>("sendersStuck");
        const QByteArrayList untouched{"Harbor Bakery 00", "Maple Books 01", "Summit Clinic 02"};
        const QByteArrayList retyped{"Maple Books 01", "New Harbor Bakery 00", "Summit Clinic 02"};
        const QByteArrayList added{"Harbor Bakery 00", "Maple Books 01", "Summit Clinic 02",
                                   "Zeta Works"};
        QTest::newRow("date refused on leaving the page")
            << "Validator" << SIGTERM << retyped << false;
        QTest::newRow("envelopes of a new record") << "Envelopes" << SIGTERM << added << false;
        QTest::newRow("envelopes whose senders cannot be kept")
            << "Envelopes" << SIGHUP << added << true;
        QTest::newRow("calendar over the page") << "Calendar" << SIGHUP << retyped << false;
        QTest::newRow("page being typed in") << "detail" << SIGHUP << retyped << false;
        QTest::newRow("search message over the contents")
            << "INFORMATION" << SIGHUP << untouched << false;
        QTest::newRow("options over the contents") << "Options" << SIGTERM << untouched << false;
    }
    void endsFromAnyState() {
        QFETCH(QString, state);
        QFETCH(int, signal);
        QFETCH(QByteArrayList, companies);
        QFETCH(bool, sendersStuck);
        QTemporaryDir dir;
        // The book's folder is no drive's: it is the root the senders live in.
        QVERIFY(!sendersStuck || QDir(dir.path()).mkdir("sender.lst"));
        // The first firm's date cannot be left as it is.
        const QByteArray original = bookOf(3, nullptr, "1990/10/1");
        QVERIFY(writeFile(dir.filePath("DATA.dat"), original));
        ProgramSession s(dir.path());
        const QString book = s.frame();
        QVERIFY(!book.isEmpty());
        QVERIFY(!s.waitForScreen(QStringLiteral("first=0 ")).isEmpty());

        const auto openFirstRecord = [&] {
            // The first summary button has the focus; on the page the caret
            // stands at the front of the Company Name.
            QVERIFY(keys(book, QStringLiteral("space")));
            QVERIFY(
                !s.waitForScreen(QStringLiteral("detail position=0 company=\"Harbor Bakery 00\""))
                     .isEmpty());
            QVERIFY(type(book, QStringLiteral("New ")));
        };
        QString up = state;
        if (state == QLatin1String("Validator")) {
            openFirstRecord();
            QVERIFY(keys(book, QStringLiteral("alt+o"))); // Table of contents
        } else if (state == QLatin1String("Envelopes")) {
            QVERIFY(keys(book, QStringLiteral("alt+w"))); // New
            QVERIFY(!s.waitForScreen(QStringLiteral("detail position=3 company=\"\"")).isEmpty());
            QVERIFY(type(book, QStringLiteral("Zeta Works")));
            QVERIFY(keys(book, QStringLiteral("alt+v")));
        } else if (state == QLatin1String("Calendar")) {
            openFirstRecord();
            QVERIFY(keys(book, QStringLiteral("alt+n")));
        } else if (state == QLatin1String("detail")) {
            openFirstRecord();
            // Alt+C fills in today's date and shows the page with what was typed.
            QVERIFY(keys(book, QStringLiteral("alt+c")));
            QVERIFY(!s.waitForScreen(QStringLiteral("detail position=0 company=\"New Harbor"))
                         .isEmpty());
            up.clear();
        } else if (state == QLatin1String("INFORMATION")) {
            QVERIFY(keys(book, QStringLiteral("alt+s")));
            const QString search = waitForWindow(QStringLiteral("^Search$"));
            QVERIFY(!search.isEmpty());
            QVERIFY(type(search, QStringLiteral("no such text")));
            QVERIFY(keys(search, QStringLiteral("Return")));
        } else if (state == QLatin1String("Options")) {
            QVERIFY(keys(book, QStringLiteral("alt+t")));
        }
        if (!up.isEmpty()) {
            const QString over = waitForWindow(QLatin1Char('^') + up + QLatin1Char('$'));
            QVERIFY2(!over.isEmpty(), qPrintable(up));
            if (state == QLatin1String("Validator"))
                QVERIFY(centredOn(geometry(over), geometry(book)));
        }

        QVERIFY(::kill(pid_t(s.process().processId()), signal) == 0);
        QVERIFY(s.waitForEnd());
        const QString log = s.log();
        QVERIFY2(!log.contains("Sanitizer") && !log.contains("runtime error"), qPrintable(log));
        // Saved: the book read at start is now the backup.
        QCOMPARE(readAll(dir.filePath("DATA.$$$")), original);
        ScriptedMessages quiet;
        SequenceCounter seq;
        BookFile reread(quiet, seq);
        reread.create(dir.filePath("DATA.dat"));
        quiet.setLenient(true);
        reread.load();
        QByteArrayList saved;
        for (int i = 0; i < reread.records().count(); ++i)
            saved << reread.records().at(i).text(0);
        QCOMPARE(saved, companies);
        if (state == QLatin1String("Validator"))
            QCOMPARE(reread.records().at(1).text(17), QByteArray("1990/10/1"));
    }
};

// The test itself shows no windows and works the program from outside through xdotool, so it needs
// no GUI application object.
QTEST_GUILESS_MAIN(TestWholeProgram)
#include "tst_book.moc"
