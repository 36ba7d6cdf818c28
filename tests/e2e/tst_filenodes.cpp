// The whole program with no files where its files should be: a FIFO, a
// socket, a folder or a link to a FIFO under every start-up file, under the
// template files of the Colors and Print dialogs, under env.opt and
// ~/sender.lst, and chosen as the file to import. The window and each dialog
// come up at once as for a file that cannot be opened, Alt+X ends the
// program cleanly with the session's edits saved, and every node is still
// what it was.

#include "BookFiles.h"
#include "Files.h"
#include "ProgramSession.h"
#include "core/BookFile.h"
#include "tests/support/FileNodes.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <QTest>
#include <map>

using namespace vb;
using namespace vb::test;
using namespace vb::test::screen;

Q_DECLARE_METATYPE(vb::test::FileNode)

namespace {

const QStringList kStartUpFiles = {"DATA.dat",  "LIST1.cmb", "LIST2.cmb", "LIST3.cmb",  "LIST4.cmb",
                                   "LIST5.cmb", "LIST6.cmb", "color.lst", "quorvan.opt"};

// A program's window comes up within this; anything that waits for a FIFO
// never does.
constexpr int kAtOnce = 10000;

QByteArray bookOf(const QByteArray& company) {
    SequenceCounter seq;
    RecordList list;
    auto rec = std::make_unique<AddressRecord>(seq.next());
    rec->setTexts({company, "Ann", "", "Main Street 1", "", "Oslo"});
    list.file(std::move(rec));
    return bookBytes(list);
}

QStringList companies(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {"<missing>"};
    SortKey key;
    SequenceCounter seq;
    const auto read = BookFile::read(f, key, seq);
    QStringList out;
    for (int i = 0; read.records && i < read.records->count(); ++i)
        out << QString::fromLatin1(read.records->at(i).text(0));
    return out;
}

// Opens a dialog with a key and waits for it; empty when it did not come up.
QString open(const QString& window, const QString& key, const QString& title) {
    if (!keys(window, key))
        return {};
    return waitForWindow(QStringLiteral("^") + title + QStringLiteral("$"), kAtOnce);
}

// Closes a dialog with a key and waits until it is gone.
bool close(const QString& window, const QString& key, const QString& title) {
    return keys(window, key) &&
           waitForNoWindow(QStringLiteral("^") + title + QStringLiteral("$"), kAtOnce);
}

} // namespace

class TestFileNodesProgram : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        QVERIFY2(QFile::exists(qEnvironmentVariable("VELLBOOK")), "VELLBOOK names the program");
        QVERIFY2(!qEnvironmentVariable("DISPLAY").isEmpty(), "run in desktop-session.sh");
        // The program's home, and with it the root of its drive, is the
        // desktop session's.
        m_home.setPath(QDir::homePath());
    }

    // Every start-up file, then the two template files the dialogs read.
    void startUpAndTemplateFiles_data() {
        QTest::addColumn<FileNode>("node");
        QTest::newRow("fifo") << FileNode::Fifo;
        QTest::newRow("socket") << FileNode::Socket;
        QTest::newRow("folder") << FileNode::Folder;
        QTest::newRow("link to a fifo") << FileNode::LinkToFifo;
    }
    void startUpAndTemplateFiles() {
        QFETCH(FileNode, node);
        QTemporaryDir book(m_home.filePath("book-XXXXXX"));
        const QDir dir(book.path());
        for (const QString& name : kStartUpFiles + QStringList{"color_t.lst", "data.rpt"})
            QVERIFY(makeNode(dir.filePath(name), node));
        const std::map<QString, QByteArray> before = describeFolder(dir.path());
        ProgramSession s(dir.path());

        const QString warning = waitForWindow(QStringLiteral("^WARNING$"), kAtOnce);
        QVERIFY2(!warning.isEmpty(), "the book that cannot be opened is reported");
        QVERIFY(keys(warning, QStringLiteral("Return")));
        const QString window = s.frame(kAtOnce);
        QVERIFY(!window.isEmpty());
        QVERIFY(
            !s.waitForScreen(QStringLiteral("first=0 pages=1,2 pgup=0 pgdn=0 filled=0")).isEmpty());

        // Colors, Load: an empty list of templates.
        const QString colors = open(window, QStringLiteral("alt+c"), QStringLiteral("Colors"));
        QVERIFY(!colors.isEmpty());
        const QString colorTemplates =
            open(colors, QStringLiteral("alt+l"), QStringLiteral("LOAD TEMPLATE"));
        QVERIFY(!colorTemplates.isEmpty());
        QVERIFY(close(colorTemplates, QStringLiteral("Escape"), QStringLiteral("LOAD TEMPLATE")));
        QVERIFY(close(colors, QStringLiteral("Escape"), QStringLiteral("Colors")));

        // Print, Load: the same.
        const QString print =
            open(window, QStringLiteral("alt+p"), QStringLiteral("PRINT OPTIONS"));
        QVERIFY(!print.isEmpty());
        const QString reportTemplates =
            open(print, QStringLiteral("alt+l"), QStringLiteral("LOAD TEMPLATE"));
        QVERIFY(!reportTemplates.isEmpty());
        QVERIFY(close(reportTemplates, QStringLiteral("Escape"), QStringLiteral("LOAD TEMPLATE")));
        QVERIFY(close(print, QStringLiteral("Escape"), QStringLiteral("PRINT OPTIONS")));

        // The settings that cannot be written are skipped without a word,
        // and the untouched empty book is not written over anything.
        QVERIFY(keys(window, QStringLiteral("alt+x")));
        QVERIFY(s.waitForEnd());
        QCOMPARE(describeFolder(dir.path()), before);
    }

    // env.opt beside the book and sender.lst in the root of the drive: the
    // envelope dialog opens with the default positions and no senders, and
    // its Cancel asks whether to close although the senders were not saved.
    void envelopeFiles() {
        QTemporaryDir book(m_home.filePath("book-XXXXXX"));
        const QDir dir(book.path());
        QVERIFY(writeFile(dir.filePath("DATA.dat"), bookOf("Arden Books")));
        QVERIFY(makeNode(dir.filePath("env.opt"), FileNode::Fifo));
        QVERIFY(makeNode(m_home.filePath("sender.lst"), FileNode::LinkToFifo));
        const QByteArray senders = describeNode(m_home.filePath("sender.lst"));
        const QByteArray envOpt = describeNode(dir.filePath("env.opt"));
        ProgramSession s(dir.path());
        const QString window = s.frame(kAtOnce);
        QVERIFY(!window.isEmpty());
        QVERIFY(
            !s.waitForScreen(QStringLiteral("first=0 pages=1,2 pgup=0 pgdn=0 filled=1")).isEmpty());
        QVERIFY(keys(window, QStringLiteral("Return"))); // the first summary button: Arden Books
        QVERIFY(!s.waitFor(QStringLiteral("shown detail position=0")).captured().isEmpty());
        const QString dialog = open(window, QStringLiteral("alt+v"), QStringLiteral("Envelopes"));
        QVERIFY2(!dialog.isEmpty(), "the envelope dialog opens");
        QVERIFY(keys(dialog, QStringLiteral("Escape")));
        const QString question = waitForWindow(QStringLiteral("^WARNING$"), kAtOnce);
        QVERIFY2(!question.isEmpty(), "the senders that could not be saved are reported");
        QVERIFY(close(question, QStringLiteral("alt+y"), QStringLiteral("WARNING")));
        QVERIFY(waitForNoWindow(QStringLiteral("^Envelopes$"), kAtOnce));

        // Back to the table of contents, and out.
        QVERIFY(keys(window, QStringLiteral("alt+o")));
        QVERIFY(!s.waitForScreen(QStringLiteral("first=0")).isEmpty());
        QVERIFY(keys(window, QStringLiteral("alt+x")));
        QVERIFY(s.waitForEnd());
        QCOMPARE(describeNode(dir.filePath("env.opt")), envOpt);
        QCOMPARE(describeNode(m_home.filePath("sender.lst")), senders);
        QCOMPARE(companies(dir.filePath("DATA.dat")), QStringList{"Arden Books"});
    }

    // A record imported from a file, then a FIFO chosen as the next file to
    // import: the file dialog says so at once and stays open; the book with
    // the imported record is saved at exit.
    void fifoAsTheImportFile() {
        QTemporaryDir book(m_home.filePath("book-XXXXXX"));
        const QDir dir(book.path());
        QVERIFY(writeFile(dir.filePath("DATA.dat"), bookOf("Arden Books")));
        QVERIFY(writeFile(dir.filePath("in.txt"), "Imported Firm\t\r\n"));
        QVERIFY(makeNode(dir.filePath("pipe.txt"), FileNode::Fifo));
        ProgramSession s(dir.path());
        const QString window = s.frame(kAtOnce);
        QVERIFY(!window.isEmpty());
        QVERIFY(!s.waitFor(QStringLiteral("filled=1 ")).captured().isEmpty());

        const auto chooseImport = [&](const QString& path) -> QString {
            if (!click(window, {746, 90}))
                return {};
            const QString options =
                waitForWindow(QStringLiteral("^Export/Import Options$"), kAtOnce);
            if (options.isEmpty())
                return {};
            const QString files =
                open(options, QStringLiteral("Return"), QStringLiteral("Import From File"));
            if (files.isEmpty())
                return {};
            if (!type(files, path) || !keys(files, QStringLiteral("Return")))
                return {};
            return files;
        };

        // Only the company column: one record.
        QVERIFY(!chooseImport(dir.filePath("in.txt")).isEmpty());
        const QString done = waitForWindow(QStringLiteral("^Information$"), kAtOnce);
        QVERIFY(!done.isEmpty());
        QVERIFY(close(done, QStringLiteral("Return"), QStringLiteral("Information")));
        QVERIFY(!s.waitFor(QStringLiteral("filled=2 ")).captured().isEmpty());

        const QString files = chooseImport(dir.filePath("pipe.txt"));
        QVERIFY(!files.isEmpty());
        const QString refused = waitForWindow(QStringLiteral("^Error$"), kAtOnce);
        QVERIFY2(!refused.isEmpty(), "the FIFO is refused at once");
        QVERIFY(close(refused, QStringLiteral("Return"), QStringLiteral("Error")));
        // The file dialog is still there for another choice.
        QVERIFY(!windows(QStringLiteral("^Import From File$")).isEmpty());
        QVERIFY(close(files, QStringLiteral("Escape"), QStringLiteral("Import From File")));

        QVERIFY(keys(window, QStringLiteral("alt+x")));
        QVERIFY(s.waitForEnd());
        QCOMPARE(describeNode(dir.filePath("pipe.txt")), QByteArray("fifo"));
        QCOMPARE(companies(dir.filePath("DATA.dat")),
                 (QStringList{"Arden Books", "Imported Firm"}));
    }

private:
    QDir m_home;
};

QTEST_GUILESS_MAIN(TestFileNodesProgram)
#include "tst_filenodes.moc"
