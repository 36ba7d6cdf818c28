// The whole program with a filter and text files: a book of 40 records is
// filtered down to one City and one Type, exported with quotes and commas,
// and a prepared file is imported; after Exit the book file holds every
// record, hidden ones too, and the pick lists hold the imported values.

#include "BookFiles.h"
#include "ProgramSession.h"

using namespace vb;
using namespace vb::test;

namespace {

const char* const kCities[] = {"Oslo", "Bergen", "Tromso", ""};
const char* const kTypes[] = {"Shop", "Bakery", "Clinic"};

// Record i of the book: its nineteen texts.
std::vector<QByteArray> texts(int i) {
    std::vector<QByteArray> f(19);
    f[0] = "Firm " + QByteArray::number(i).rightJustified(2, '0');
    if (i % 5 == 0)
        f[0] += ", \"Quoted\" Ltd";
    f[1] = "Ann";
    f[5] = kCities[i % 4];
    f[9] = "555-01" + QByteArray::number(i);
    f[14] = kTypes[i % 3];
    f[17] = "2024/03/05";
    f[18] = i % 7 == 0 ? "Call first, ask for \"Bo\"" : "";
    return f;
}

QByteArray bookFile(int n) {
    std::vector<std::vector<QByteArray>> records;
    for (int i = 0; i < n; ++i)
        records.push_back(texts(i));
    return bookBytes(records);
}

// The export of records in this order, every field quoted, commas after each.
QByteArray exported(const std::vector<int>& order) {
    QByteArray out;
    for (int i : order) {
        for (QByteArray t : texts(i))
            out += '"' + t.replace("\"", "\"\"") + "\",";
        out += "\r\n";
    }
    return out;
}

// A left click at a point of a window.
void click(const QString& window, int x, int y) {
    xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), window, QString::number(x),
             QString::number(y), QStringLiteral("click"), QStringLiteral("1")});
}

// Keys pressed one after the other.
void keySequence(const QString& window, std::initializer_list<const char*> names) {
    for (const char* name : names)
        keys(window, QString::fromLatin1(name));
}

// A window that has just appeared takes keys once it is mapped and focused.
QString waitForDialog(const QString& title) {
    const QString id = waitForWindow(QStringLiteral("^") + title + QStringLiteral("$"));
    if (!id.isEmpty())
        QTest::qWait(300);
    return id;
}

// A button's mnemonic clicks it a moment later, as a mouse click would look;
// the next key waits for that.
void press(const QString& window, const char* mnemonic) {
    keys(window, QString::fromLatin1(mnemonic));
    QTest::qWait(250);
}

// Answers the Export/Import Options dialog with Commas and Quotes, then the
// file dialog with a path.
bool chooseFile(const QString& caption, const QString& path) {
    const QString options = waitForDialog(QStringLiteral("Export/Import Options"));
    if (options.isEmpty())
        return false;
    press(options, "alt+m");
    press(options, "alt+q");
    keys(options, QStringLiteral("Return"));
    const QString files = waitForDialog(caption);
    if (files.isEmpty())
        return false;
    typeText(files, path);
    keys(files, QStringLiteral("Return"));
    return true;
}

bool answerInformation() {
    const QString info = waitForDialog(QStringLiteral("Information"));
    if (info.isEmpty())
        return false;
    keys(info, QStringLiteral("Return"));
    return true;
}

} // namespace

class TestTextFiles : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        QVERIFY2(QFile::exists(qEnvironmentVariable("VELLBOOK")), "VELLBOOK names the program");
        QVERIFY2(!qEnvironmentVariable("DISPLAY").isEmpty(), "run under xvfb-run");
    }

    void filterExportImport() {
        QTemporaryDir dir;
        std::unique_ptr<QTemporaryDir> runtime(makeRuntime());
        {
            QFile f(dir.filePath("DATA.dat"));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bookFile(40));
        }
        // CR LF and LF lines, a mark, a NUL byte, separators inside quotes.
        const QByteArray prepared =
            "\xef\xbb\xbf\"Imported, "
            "\"\"One\"\"\",\"Bo\",\"\",\"\",\"\",\"Z\xc3\xbcrich\",\"\",\"\",\"\","
            "\"1,2\",\"\",\"\",\"\",\"\",\"Vintner\",\"\",\"\",\"\",\"a\r\nb\",\r\n"
            "\"Imported T" +
            QByteArray(1, '\0') +
            "wo\",\"\",\"\",\"\",\"\",\"Oslo\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"Shop\","
            "\"\","
            "\"\",\"\",\"\",\n";
        const QString importPath = dir.filePath("in.txt");
        {
            QFile f(importPath);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(prepared);
        }
        ProgramSession s(dir.path(), runtime->path());
        const QString book = waitForWindow(QStringLiteral("^Vellumark Book - "));
        QVERIFY(!book.isEmpty());
        QVERIFY(!s.waitForScreen(QStringLiteral("first=0 pages=1,2 pgup=0 pgdn=1 filled=28"))
                     .isEmpty());

        // Export: every record, in the book's order.
        click(book, 44, 90);
        const QString exportPath = dir.filePath("out.txt");
        QVERIFY(chooseFile(QStringLiteral("Export To File"), exportPath));
        QVERIFY(answerInformation());
        std::vector<int> order(40);
        for (int i = 0; i < 40; ++i)
            order[size_t(i)] = i;
        QCOMPARE(readAll(exportPath), exported(order));

        // Only Bergen, and of the types only Shop: records 9, 21 and 33.
        keys(book, QStringLiteral("alt+f"));
        const QString filters =
            waitForWindow(QStringLiteral("^SET FILTERS FOR DISPLAYED RECORDS$"));
        QVERIFY(!filters.isEmpty());
        typeText(filters, QStringLiteral("Bergen"));
        press(filters, "alt+u");
        press(filters, "alt+a");
        // The buttons leave the focus in All Items: back to the list
        // buttons (at the checked one, City), down to Type, which the
        // arrows check, and into its items.
        keySequence(filters, {"shift+Tab", "Down", "Down", "Down", "Tab"});
        typeText(filters, QStringLiteral("Shop"));
        press(filters, "alt+u");
        press(filters, "alt+a");
        keys(filters, QStringLiteral("alt+o"));
        QVERIFY(!s.waitForScreen(
                      QStringLiteral("first=0 pages=1,2 pgup=0 pgdn=0 filled=3 top=\"Firm 09\""))
                     .isEmpty());

        // Import: both records are added and shown.
        click(book, 746, 90);
        QVERIFY(chooseFile(QStringLiteral("Import From File"), importPath));
        QVERIFY(
            !s.waitForScreen(QStringLiteral("first=0 pages=1,2 pgup=0 pgdn=0 filled=5")).isEmpty());
        QVERIFY(answerInformation());
        // The page is shown once more as the button's command ends.
        QVERIFY(
            !s.waitForScreen(QStringLiteral("first=0 pages=1,2 pgup=0 pgdn=0 filled=5")).isEmpty());

        keys(book, QStringLiteral("alt+x"));
        QVERIFY(s.waitForEnd());
        const std::unique_ptr<RecordList> saved = readBook(dir.filePath("DATA.dat"));
        QVERIFY(saved);
        QCOMPARE(saved->count(), 42);
        QCOMPARE(saved->at(0).text(0), QByteArray("Firm 00, \"Quoted\" Ltd"));
        const AddressRecord* one = nullptr;
        const AddressRecord* two = nullptr;
        for (int i = 0; i < saved->count(); ++i) {
            if (saved->at(i).text(0) == "Imported, \"One\"")
                one = &saved->at(i);
            if (saved->at(i).text(0) == "Imported Two")
                two = &saved->at(i);
        }
        QVERIFY(one && two);
        QCOMPARE(one->text(5), QByteArray("Z\xfcrich"));
        QCOMPARE(one->text(9), QByteArray("1,2"));
        QCOMPARE(one->text(17), QByteArray("9999/99/99"));
        QCOMPARE(one->text(18), QByteArray("a\r\nb"));
        QCOMPARE(two->text(14), QByteArray("Shop"));
        QVERIFY(readAll(dir.filePath("LIST1.cmb")).contains("Z\xfcrich"));
        QVERIFY(readAll(dir.filePath("LIST1.cmb")).contains("Bergen"));
        QVERIFY(readAll(dir.filePath("LIST4.cmb")).contains("Vintner"));
    }
};

QTEST_GUILESS_MAIN(TestTextFiles)
#include "tst_textfiles.moc"
