// The command line: what each line asks for, and ~/VELLBOOK made and entered
// for --home-folder, or the reason it cannot be.

#include "book/CommandLine.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace vb;

// Needed for the "action" column: QTest keeps the values in a QVariant. The macro has to stand
// outside any namespace.
Q_DECLARE_METATYPE(vb::CommandLine::Action)

class TestCommandLine : public QObject {
    Q_OBJECT
    QString m_startDir;

private Q_SLOTS:
    // Entering the home folder changes the working directory of the whole process. init() and
    // cleanup() run around each row, so the next one does not start in a temporary directory that
    // is already deleted.
    void init() { m_startDir = QDir::currentPath(); }
    void cleanup() { QDir::setCurrent(m_startDir); }

    void parse_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<CommandLine::Action>("action");
        QTest::addColumn<bool>("homeFolder");
        QTest::addColumn<QString>("error");
        using A = CommandLine::Action;
        // An empty line runs the program in the current directory, with the flag off and no error.
        QTest::newRow("nothing") << QStringList{} << A::Run << false << QString();
        QTest::newRow("home folder") << QStringList{"--home-folder"} << A::Run << true << QString();
        // Repeating the option changes nothing and is no error.
        QTest::newRow("twice") << QStringList{"--home-folder", "--home-folder"} << A::Run << true
                               << QString();
        QTest::newRow("help") << QStringList{"--help"} << A::Help << false << QString();
        QTest::newRow("short help") << QStringList{"-h"} << A::Help << false << QString();
        QTest::newRow("version") << QStringList{"--version"} << A::Version << false << QString();
        // Help wins over version whatever their order.
        QTest::newRow("help before version")
            << QStringList{"--version", "--help"} << A::Help << false << QString();
        // Before Qt has taken its own options, --help still answers.
        QTest::newRow("help among Qt's options")
            << QStringList{"-platform", "offscreen", "--help"} << A::Help << false
            << QString("unknown option -platform");
        // The action is Wrong, yet the flag from the option before the mistake stays set. A caller
        // must look at action() before it acts on homeFolder().
        QTest::newRow("unknown option") << QStringList{"--home-folder", "--home-foldr"} << A::Wrong
                                        << true << QString("unknown option --home-foldr");
        // The first error is kept: --swim does not replace --sink.
        QTest::newRow("first wrong one named") << QStringList{"--sink", "--swim"} << A::Wrong
                                               << false << QString("unknown option --sink");
        // An argument without a leading dash gets a message of its own.
        QTest::newRow("a file") << QStringList{"my.dat"} << A::Wrong << false
                                << QString("unexpected argument my.dat");
        // Options are compared as a whole, so a value after "=" makes the option an unknown one.
        QTest::newRow("an option's value is no option")
            << QStringList{"--home-folder=/tmp"} << A::Wrong << false
            << QString("unknown option --home-folder=/tmp");
    }
    void parse() {
        QFETCH(QStringList, args);
        QFETCH(CommandLine::Action, action);
        QFETCH(bool, homeFolder);
        QFETCH(QString, error);
        // The list starts with the program's name, as it does in a real command line; parse() does
        // not report it as an unexpected argument.
        const CommandLine line = CommandLine::parse(QStringList{"vellbook"} + args);
        QCOMPARE(line.action(), action);
        QCOMPARE(line.homeFolder(), homeFolder);
        QCOMPARE(line.error(), error);
        // Only Help and Version have an answer to print; for Run and Wrong it is empty. An error
        // may come with either Help or Wrong, so error() alone does not tell what to do.
        const QString answer = line.answer();
        QCOMPARE(answer.isEmpty(),
                 action == CommandLine::Action::Run || action == CommandLine::Action::Wrong);
        if (action == CommandLine::Action::Version)
            QVERIFY(answer.startsWith("vellbook (Vellumark Book) "));
    }

    void enterHomeFolder_data() {
        QTest::addColumn<QString>("setUp");
        QTest::addColumn<QString>("error"); // %1 stands for <home>/VELLBOOK
        // The empty set-up matches no branch of the test: the home directory exists and the folder
        // does not.
        QTest::newRow("made on the first start") << "" << QString();
        QTest::newRow("already there") << "folder" << QString();
        QTest::newRow("a link to a folder") << "link to folder" << QString();
        QTest::newRow("a file in the way")
            << "file"
            << "%1 is not a folder, so the book cannot be kept in it";
        // The link's target is never made. The link still occupies the name, so this reads as
        // something in the way and not as a folder to create.
        QTest::newRow("a link to nothing")
            << "dangling link"
            << "%1 is not a folder, so the book cannot be kept in it";
        // Even root cannot make a folder inside a file.
        QTest::newRow("home is a file")
            << "home is a file"
            << "cannot create the folder %1 for the book: Not a directory";
        // This text has no %1, so arg() leaves it as it is.
        QTest::newRow("no home") << "no home"
                                 << "HOME is not set, so there is no home folder to keep "
                                    "the book in";
    }
    void enterHomeFolder() {
        QFETCH(QString, setUp);
        QFETCH(QString, error);
        QTemporaryDir dir;
        QString home = dir.filePath("home");
        QVERIFY(QDir().mkdir(home));
        const QString folder = QDir(home).filePath("VELLBOOK");
        const QString elsewhere = dir.filePath("books");
        if (setUp == "folder") {
            QVERIFY(QDir().mkdir(folder));
            // An empty book that must still be there after the folder is entered.
            QFile book(QDir(folder).filePath("DATA.dat"));
            QVERIFY(book.open(QIODevice::WriteOnly));
        } else if (setUp == "link to folder") {
            QVERIFY(QDir().mkdir(elsewhere));
            QVERIFY(QFile::link(elsewhere, folder));
        } else if (setUp == "file") {
            QFile f(folder);
            QVERIFY(f.open(QIODevice::WriteOnly));
        } else if (setUp == "dangling link") {
            QVERIFY(QFile::link(elsewhere, folder));
        } else if (setUp == "home is a file") {
            // From here on home is a plain file. The folder computed above no longer fits, so the
            // expected message builds its path from home again.
            home = dir.filePath("plain");
            QFile f(home);
            QVERIFY(f.open(QIODevice::WriteOnly));
        } else if (setUp == "no home") {
            home.clear();
        }
        // Taken before the call, since a failed attempt must leave the working directory where it
        // was.
        const QString before = QDir::currentPath();

        const QString why = CommandLine::enterHomeFolder(home);
        if (!error.isEmpty()) {
            QCOMPARE(why, error.arg(QDir(home).filePath("VELLBOOK")));
            QCOMPARE(QDir::currentPath(), before);
            return;
        }
        QCOMPARE(why, QString());
        // Compared as canonical paths: a directory entered through a link may be reported under
        // its real name, and the temporary directory may itself lie behind a link.
        QCOMPARE(QFileInfo(QDir::currentPath()).canonicalFilePath(),
                 QFileInfo(folder).canonicalFilePath());
        // A folder that was there keeps what it holds.
        if (setUp == "folder")
            QVERIFY(QFile::exists("DATA.dat"));
        // The link is followed and not replaced by a folder.
        if (setUp == "link to folder")
            QVERIFY(QFileInfo(folder).isSymLink());
    }
};

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
