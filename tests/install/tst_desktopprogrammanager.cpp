// Program groups and items as freedesktop menu files.

#include "install/DesktopProgramManager.h"
#include "install/ProgramGroupLink.h"
#include "tests/install/SzddFixture.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/SmallDisk.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

using namespace vb;
using namespace vb::test;

// Sends program manager commands to DesktopProgramManager and compares the freedesktop files it
// leaves on disk with what they should hold. The tests share one temporary root: initTestCase
// fills its home folder with programs, which the drive map then shows as drive C:, and Qt Test
// runs it before the other slots. Several tests write into the shared data and config folders, so
// those look only at files they name. The tests for failed writes compare complete snapshots and
// therefore use a root or disk of their own.
class TestDesktopProgramManager : public QObject {
    Q_OBJECT

    QTemporaryDir m_root;
    // These three only build paths. initTestCase creates home; data and config are left for the
    // shell to create.
    QString home() const { return m_root.path() + "/home"; }
    QString data() const { return m_root.path() + "/data"; }
    QString config() const { return m_root.path() + "/config"; }

    // Everything desktop-file-validate says, hints included.
    static QString validate(const QStringList& files) {
        QProcess p;
        p.start("desktop-file-validate", files);
        // A program that cannot be started also ends up here, so a missing validator never looks
        // like a clean result.
        if (!p.waitForFinished(20000))
            return "desktop-file-validate did not finish";
        QString out = QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
        // Callers take an empty string as a pass, so a failing exit code without any output is
        // turned into text.
        if (p.exitCode() != 0 && out.isEmpty())
            out = "exit code " + QString::number(p.exitCode());
        return out;
    }

    // Gives the value as stored, with its escapes still in place. The first matching line counts,
    // and the "=" in the comparison keeps a longer key with the same beginning from matching.
    static QString line(const QString& path, const QString& key) {
        for (const QByteArray& l : readAll(path).split('\n')) {
            if (l.startsWith(key.toUtf8() + "="))
                return QString::fromUtf8(l.mid(key.size() + 1));
        }
        // A marker instead of an empty string tells a missing key from an empty value. An
        // unreadable file gives the same marker, since readAll then returns text without any key.
        return "<no " + key + ">";
    }

    // Every file under the folders, by name, with its bytes: the filler of a
    // full disk stands beside them.
    static QMap<QString, QByteArray> filesUnder(const QStringList& folders) {
        QMap<QString, QByteArray> files;
        for (const QString& folder : folders) {
            // Hidden and system entries are listed too, so a temporary file left behind by a
            // failed save would show up as a difference.
            QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System,
                            QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString name = it.next();
                // The full path is the key and the map is sorted, so two snapshots compare equal
                // whatever order the folders were walked in.
                files.insert(name, readAll(name));
            }
        }
        return files;
    }

    // The menu of one group and item, as an earlier installation left it.
    void installOnce(DesktopProgramManager& shell) {
        // A failing QVERIFY returns from this helper only, not from the test that called it. The
        // callers' check for exactly three files afterwards catches an incomplete setup.
        QVERIFY(shell.connect());
        QVERIFY(shell.execute("[CreateGroup(Vellumark Book)]"));
        QVERIFY(shell.execute("[AddItem(C:\\BOOK\\vellbook,Vellumark Book)]"));
    }

private Q_SLOTS:
    void initTestCase() {
        // When this fails in initTestCase, Qt Test runs none of the test functions.
        QVERIFY2(!QStandardPaths::findExecutable("desktop-file-validate").isEmpty(),
                 "desktop-file-validate is needed (scripts/deps.sh installs it)");
        QVERIFY(QDir().mkpath(home() + "/BOOK/HELP"));
        QVERIFY(QDir().mkpath(home() + "/Odd $dir \"100%\""));
        QVERIFY(writePlain(home() + "/BOOK/vellbook", "#!/bin/sh\n"));
        // The program gets its executable bit here and index.html below gets none; groupAndItems
        // expects the first to be started directly and the second through xdg-open.
        QVERIFY(QFile::setPermissions(home() + "/BOOK/vellbook",
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QVERIFY(writePlain(home() + "/BOOK/HELP/index.html", "<html></html>"));
        // Named after the program with .png added, which is where the Icon line expected in
        // groupAndItems points. index.html has no such neighbour and gets no Icon.
        QVERIFY(writePlain(home() + "/BOOK/vellbook.png", "\x89PNG"));
        QVERIFY(writePlain(home() + "/Odd $dir \"100%\"/run`me", "#!/bin/sh\n"));
        QVERIFY(QFile::setPermissions(home() + "/Odd $dir \"100%\"/run`me",
                                      QFile::ReadOwner | QFile::ExeOwner));
    }

    void groupAndItems() {
        // The second folder is never created, so only drive C: has anything behind it.
        const DriveMap drives(home(), m_root.path() + "/none");
        DesktopProgramManager shell(drives, data(), config());
        QVERIFY(shell.connect());
        QVERIFY(shell.execute("[CreateGroup(Vellumark Book)]"));
        QVERIFY(shell.execute("[AddItem(C:\\BOOK\\vellbook,Vellumark Book)]"));
        // The title holds a comma itself: the path ends at the first comma, and all after it,
        // "Help, the manual", is the title.
        QVERIFY(shell.execute("[AddItem(C:\\BOOK\\HELP\\index.html,Help, the manual)]"));
        shell.disconnect();

        // File names are the lower-case texts with other characters turned into hyphens, and the
        // comma and blank in "Help, the manual" give a single one. An item's file name holds group
        // and title, hence the doubled vellumark-book below.
        const QString directory = data() + "/desktop-directories/vellbook-vellumark-book.directory";
        const QString menu = config() + "/menus/applications-merged/vellbook-vellumark-book.menu";
        const QString program =
            data() + "/applications/vellbook-vellumark-book-vellumark-book.desktop";
        const QString help =
            data() + "/applications/vellbook-vellumark-book-help-the-manual.desktop";
        for (const QString& f : {directory, menu, program, help})
            QVERIFY2(QFileInfo::exists(f), qPrintable(f));
        // An empty result means the validator had not even a hint to give.
        QCOMPARE(validate({program, help, directory}), QString());

        QCOMPARE(line(program, "Name"), QString("Vellumark Book"));
        QCOMPARE(line(program, "Exec"), "\"" + home() + "/BOOK/vellbook\"");
        QCOMPARE(line(program, "Path"), home() + "/BOOK");
        QCOMPARE(line(program, "Icon"), home() + "/BOOK/vellbook.png");
        QCOMPARE(line(help, "Icon"), QString("<no Icon>"));
        QCOMPARE(line(program, "Categories"),
                 QString("Office;ContactManagement;X-vellbook-vellumark-book;"));
        // A document opens with the desktop's program for it.
        QCOMPARE(line(help, "Exec"), "xdg-open \"" + home() + "/BOOK/HELP/index.html\"");
        QCOMPARE(line(help, "Name"), QString("Help, the manual"));
        QCOMPARE(line(directory, "Name"), QString("Vellumark Book"));
        const QByteArray menuText = readAll(menu);
        QVERIFY(menuText.contains("<Directory>vellbook-vellumark-book.directory</Directory>"));
        // This category is what joins the two sides: the menu collects the entries whose
        // Categories line, checked above, carries the same X- name.
        QVERIFY(menuText.contains("<Category>X-vellbook-vellumark-book</Category>"));
        QVERIFY(menuText.contains("<Name>Vellumark Book</Name>"));
    }

    void awkwardNamesAreEscaped() {
        const DriveMap drives(home(), m_root.path() + "/none");
        DesktopProgramManager shell(drives, data(), config());
        QVERIFY(shell.connect());
        // Windows-1252 texts reach the menu as UTF-8.
        QVERIFY(shell.execute("[CreateGroup(Caf\xE9 <Tools> & more)]"));
        QVERIFY(shell.execute("[AddItem(C:\\Odd $dir \"100%\"\\run`me,R\xE9sum\xE9)]"));
        const QString entry =
            data() + "/applications/" +
            DesktopProgramManager::desktopFile("Caf\xE9 <Tools> & more", "R\xE9sum\xE9");
        QVERIFY2(QFileInfo::exists(entry), qPrintable(entry));
        QCOMPARE(validate({entry}), QString());
        QCOMPARE(line(entry, "Name"), QString::fromUtf8("R\u00e9sum\u00e9"));
        // Quoted, with $ " ` and \ escaped inside the quotes (and the
        // backslashes escaped again as a desktop entry string), % doubled.
        QCOMPARE(line(entry, "Exec"),
                 "\"" + home() + "/Odd \\\\$dir \\\\\"100%%\\\\\"/run\\\\`me\"");
        const QByteArray menuText =
            readAll(config() + "/menus/applications-merged/" +
                    DesktopProgramManager::menuFile("Caf\xE9 <Tools> & more"));
        QVERIFY(menuText.contains(
            QString::fromUtf8("<Name>Caf\u00e9 &lt;Tools&gt; &amp; more</Name>").toUtf8()));
    }

    void menuIsWellFormedXml_data() {
        QTest::addColumn<QByteArray>("group");
        QTest::addColumn<QString>("name");
        QTest::newRow("markup") << QByteArray("a<b>&'c\"") << QString("a<b>&'c\"");
        // XML 1.0 cannot hold 0x01 or 0x1F even as character references, so these two are dropped,
        // while the tab and 0x7F stay.
        QTest::newRow("controls") << QByteArray("Tab\there\x01\x1F\x7F!")
                                  << QString("Tab\there\x7F!");
        // An XML parser turns a bare CR into LF, so the CR comes back only if it was written as a
        // character reference.
        QTest::newRow("line ends") << QByteArray("one\rtwo\n") << QString("one\rtwo\n");
    }
    void menuIsWellFormedXml() {
        QFETCH(QByteArray, group);
        QFETCH(QString, name);
        QXmlStreamReader xml(DesktopProgramManager::menu(group));
        QStringList names;
        while (!xml.atEnd()) {
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"Name")
                names.append(xml.readElementText());
        }
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        // The first name belongs to the enclosing Applications menu, the second to the group.
        // Exactly two also shows that markup in the group's text added no element.
        QCOMPARE(names, (QStringList{"Applications", name}));
    }

    void commandsTheShellDoesNotKnow_data() {
        QTest::addColumn<QByteArray>("command");
        QTest::newRow("unknown") << QByteArray("[ShowGroup(Book,1)]");
        QTest::newRow("unterminated") << QByteArray("[CreateGroup(Book");
        QTest::newRow("no title") << QByteArray("[AddItem(C:\\BOOK\\vellbook)]");
        QTest::newRow("path off the drives") << QByteArray("[AddItem(Q:\\X\\y,Y)]");
        QTest::newRow("path leaving its drive") << QByteArray("[AddItem(C:\\..\\y,Y)]");
    }
    void commandsTheShellDoesNotKnow() {
        QFETCH(QByteArray, command);
        const DriveMap drives(home(), m_root.path() + "/none");
        DesktopProgramManager shell(drives, data(), config());
        QVERIFY(shell.connect());
        // With a group in place, the AddItem rows are refused for their own defect and not for
        // want of a group.
        QVERIFY(shell.execute("[CreateGroup(Book)]"));
        QVERIFY(!shell.execute(command));
    }

    void itemNeedsAGroup() {
        const DriveMap drives(home(), m_root.path() + "/none");
        DesktopProgramManager shell(drives, data(), config());
        QVERIFY(!shell.execute("[CreateGroup(Book)]")); // not connected
        QVERIFY(shell.connect());
        // Now connected, so the missing group is the reason. Menu files that earlier tests left in
        // the same folders do not count as a group for a new shell.
        QVERIFY(!shell.execute("[AddItem(C:\\BOOK\\vellbook,Book)]"));
    }

    void notRunningWhenTheMenuCannotBeWritten() {
        QTemporaryDir other;
        // No folder can be made below a plain file, so the failure already shows in connect,
        // before any command.
        QVERIFY(writePlain(other.path() + "/data", "a file where a folder belongs"));
        const DriveMap drives(home(), m_root.path() + "/none");
        DesktopProgramManager shell(drives, other.path() + "/data", other.path() + "/config");
        QVERIFY(!shell.connect());
    }

    // A menu file that cannot be written whole stays as it was, and its
    // command fails; the item's new Exec line would tell a half-written file.
    void failedWriteKeepsTheMenu_data() {
        QTest::addColumn<QByteArray>("command");
        // How far a save gets before it fails: 0 stops it at the start, 20 and 40 partway through.
        QTest::addColumn<qint64>("failAfter");
        QTest::newRow("group, nothing written")
            << QByteArray("[CreateGroup(Vellumark Book)]") << qint64(0);
        QTest::newRow("group, cut short")
            << QByteArray("[CreateGroup(Vellumark Book)]") << qint64(20);
        QTest::newRow("item, nothing written")
            << QByteArray("[AddItem(C:\\BOOK\\HELP\\index.html,Vellumark Book)]") << qint64(0);
        QTest::newRow("item, cut short")
            << QByteArray("[AddItem(C:\\BOOK\\HELP\\index.html,Vellumark Book)]") << qint64(40);
    }
    void failedWriteKeepsTheMenu() {
        QFETCH(QByteArray, command);
        QFETCH(qint64, failAfter);
        QTemporaryDir root;
        const DriveMap drives(home(), m_root.path() + "/none");
        DesktopProgramManager shell(drives, root.path() + "/data", root.path() + "/config");
        installOnce(shell);
        const auto before = filesUnder({root.path()});
        // The group's directory and menu files and the item's desktop entry.
        QCOMPARE(before.size(), 3);

        // Set only after installOnce, whose own writes have to succeed.
        shell.setSaveFaults({failAfter, -1});
        QVERIFY(!shell.execute(command));
        // Names and bytes are both compared, so a shortened file, a lost one and a stray extra one
        // all fail here.
        QCOMPARE(filesUnder({root.path()}), before);
    }

    // On a full disk no menu file is cut short and the installer shows the
    // shell's error for each command, as for a shell that refuses them; the
    // installation itself still counts as done, with its files in place.
    void fullDiskKeepsTheMenu() {
        SmallDisk disk;
        if (!disk.isMounted())
            QSKIP(qPrintable(disk.whyNot()));
        // These locals hide the members data() and config() for the rest of the test, so
        // everything is written to the small disk.
        const QString data = disk.filePath("data");
        const QString config = disk.filePath("config");
        const DriveMap drives(home(), m_root.path() + "/none");
        DesktopProgramManager shell(drives, data, config);
        installOnce(shell);
        const auto before = filesUnder({data, config});
        QCOMPARE(before.size(), 3);
        // The disk is filled only once the first installation is complete, so there are whole
        // files to lose.
        QVERIFY(disk.fill());
        QVERIFY(!shell.execute("[AddItem(C:\\BOOK\\HELP\\index.html,Vellumark Book)]"));
        QCOMPARE(filesUnder({data, config}), before);
        shell.disconnect();

        ScriptSection help;
        help.groupName = "Vellumark Book";
        help.itemTitle = "Vellumark Book";
        help.subdirectory = "HELP\\";
        help.programFile = "index.html";
        help.size = 1;
        InstallScript script;
        script.sections = {help};
        ScriptedMessages messages;
        // The group's two files, then the item, which needs the group.
        messages.expect("Cannot update your Program Manager!", "ERROR");
        // The path is valid, but the group command before it failed, so the item is refused as
        // well: one message for each of the two commands.
        messages.expect("Cannot update your Program Manager!", "ERROR");
        QVERIFY(ProgramGroupLink(shell, messages).createGroups(script, false, "C:\\BOOK\\"));
        // Nothing left pending means both errors were really shown.
        QCOMPARE(messages.pending(), 0);
        QCOMPARE(filesUnder({data, config}), before);
    }
};

// Runs without a GUI application object, so no display is needed.
QTEST_GUILESS_MAIN(TestDesktopProgramManager)
#include "tst_desktopprogrammanager.moc"
