// The program from its package, started as the desktop's menu starts it:
// unpacked with dpkg -x into a root of its own, the entry's Exec line run
// with an empty home folder. It makes ~/VELLBOOK, shows the book, reads the
// modem list the package ships, and Alt+X saves the book there; the next
// start finds it. A VELLBOOK that is not a folder is reported, and the
// program ends without touching it.

#include "PackageTools.h"
#include "tests/e2e/ExpectedFiles.h"
#include "tests/e2e/ProgramSession.h"

using namespace vb::test;

namespace {

const QString kTraces = QStringLiteral("vellbook.toc.debug=true;vellbook.modem.debug=true");

void press(const QString& window, const QStringList& keys) {
    QTest::qWait(250);
    xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
    xdotool(QStringList{QStringLiteral("key"), QStringLiteral("--clearmodifiers")} + keys);
}

} // namespace

class TestFromPackage : public QObject {
    Q_OBJECT
    QTemporaryDir m_root;
    QTemporaryDir m_xdg;
    QString m_program;
    QStringList m_args;

    QString unpacked(const QString& path) const { return QDir(m_root.path()).filePath(path); }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY2(!qEnvironmentVariable("DISPLAY").isEmpty(), "run under xvfb-run");
        QVERIFY2(QFile::exists(packagePath()), "VB_DEB names the package the build made");
        QVERIFY(unpack(m_root));
        // The desktop's folders are the test's own, and not in the home folder,
        // which starts empty.
        for (const char* v : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
            qputenv(v, QFile::encodeName(m_xdg.filePath(QString::fromLatin1(v))));
        const QDir apps(unpacked(QStringLiteral("usr/share/applications")));
        const QStringList entries = apps.entryList({QStringLiteral("*.desktop")});
        QCOMPARE(entries.size(), 1);
        QFile entry(apps.filePath(entries.front()));
        QVERIFY(entry.open(QIODevice::ReadOnly));
        QString exec;
        for (const QByteArray& line : entry.readAll().split('\n'))
            if (line.startsWith("Exec="))
                exec = QString::fromUtf8(line.mid(5));
        const QStringList words = exec.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        QVERIFY(!words.isEmpty());
        // Found on the PATH as the package installs it.
        m_program = unpacked(QStringLiteral("usr/bin/") + words.front());
        m_args = words.mid(1);
        QVERIFY2(QFileInfo(m_program).isExecutable(), qPrintable(m_program));
    }

    void startedFromTheMenuKeepsTheBookInVellbook() {
        QTemporaryDir home;
        useHomeOnly(home.path());
        std::unique_ptr<QTemporaryDir> runtime(makeRuntime());
        const QString folder = home.filePath(QStringLiteral("VELLBOOK"));
        {
            ProgramSession s(m_program, m_args, home.path(), runtime->path(), kTraces);
            const QString warning = waitForWindow(QStringLiteral("^WARNING$"));
            QVERIFY2(!warning.isEmpty(), "the new folder has no book yet");
            keys(warning, QStringLiteral("Return"));
            const QString book = waitForWindow(QStringLiteral("^Vellumark Book - "));
            QVERIFY(!book.isEmpty());
            QCOMPARE(xdotool({QStringLiteral("getwindowname"), book}).value(0),
                     QStringLiteral("Vellumark Book - ") + QDir(folder).filePath("DATA.dat"));
            QVERIFY(!s.waitForScreen(QStringLiteral("first=0 pages=1,2")).isEmpty());

            // The folder has no modem list: the package's is offered. Configure
            // Modem comes after the four lists and the three radio groups.
            keys(book, QStringLiteral("alt+t"));
            const QString options = waitForWindow(QStringLiteral("^Options$"));
            QVERIFY(!options.isEmpty());
            press(options, QStringList(7, QStringLiteral("Tab")) << QStringLiteral("space"));
            const auto list = s.waitFor(QStringLiteral("modem list (.*) entries (\\d+)"));
            QCOMPARE(list.captured(1),
                     unpacked(QStringLiteral("usr/share/vellumark-book/modems.inf")));
            QVERIFY2(list.captured(2).toInt() > 1, "Custom and the listed modems");
            const QString modem = waitForWindow(QStringLiteral("^Configure Modem$"));
            QVERIFY(!modem.isEmpty());
            keys(modem, QStringLiteral("Escape"));
            QTRY_VERIFY(windows(QStringLiteral("^Configure Modem$")).isEmpty());
            keys(options, QStringLiteral("Escape"));
            QTRY_VERIFY(windows(QStringLiteral("^Options$")).isEmpty());

            keys(book, QStringLiteral("alt+x"));
            QVERIFY(s.waitForEnd());
        }
        QCOMPARE(
            QDir(home.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
            QStringList{QStringLiteral("VELLBOOK")});
        for (const auto& [name, bytes] : firstExitFiles())
            QCOMPARE(readAll(QDir(folder).filePath(name)), bytes);

        // The next start opens that book: no word of a missing one.
        ProgramSession again(m_program, m_args, home.path(), runtime->path(), kTraces);
        const QString book = waitForWindow(QStringLiteral("^Vellumark Book - "));
        QVERIFY(!book.isEmpty());
        QVERIFY(!again.waitForScreen(QStringLiteral("first=0 pages=1,2")).isEmpty());
        QVERIFY(windows(QStringLiteral("^WARNING$")).isEmpty());
        keys(book, QStringLiteral("alt+x"));
        QVERIFY(again.waitForEnd());
        QCOMPARE(readAll(QDir(folder).filePath("DATA.dat")), emptyBookFile());
    }

    void aFileNamedVellbookIsReported() {
        QTemporaryDir home;
        useHomeOnly(home.path());
        std::unique_ptr<QTemporaryDir> runtime(makeRuntime());
        const QString folder = home.filePath(QStringLiteral("VELLBOOK"));
        QFile in(folder);
        QVERIFY(in.open(QIODevice::WriteOnly));
        in.write("not a folder");
        in.close();

        ProgramSession s(m_program, m_args, home.path(), runtime->path(), kTraces);
        const QString error = waitForWindow(QStringLiteral("^ERROR$"));
        QVERIFY2(!error.isEmpty(), "the menu's user is told");
        keys(error, QStringLiteral("Return"));
        QVERIFY(s.process().waitForFinished(15000));
        QCOMPARE(s.process().exitCode(), 1);
        const QString said = QString::fromLocal8Bit(s.process().readAllStandardError());
        QVERIFY2(
            said.contains(
                QStringLiteral("vellbook: %1 is not a folder, so the book cannot be kept in it\n")
                    .arg(folder)),
            qPrintable(said));
        QVERIFY(windows(QStringLiteral("^Vellumark Book")).isEmpty());
        QCOMPARE(readAll(folder), QByteArray("not a folder"));
    }

private:
    static void useHomeOnly(const QString& home) { qputenv("HOME", QFile::encodeName(home)); }
};

QTEST_MAIN(TestFromPackage)
#include "tst_fromdeb.moc"
