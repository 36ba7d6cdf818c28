// Program groups and items as freedesktop menu files.

#include "install/DesktopProgramManager.h"
#include "tests/install/SzddFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

using namespace vb;
using namespace vb::test;

// Sends program manager commands to DesktopProgramManager and reads back the menu files it writes,
// both as text and through desktop-file-validate. A conversation has a fixed order: connect(),
// then CreateGroup, then the AddItem commands that go into that group. The data and config folders
// are passed in and lie under m_root, so the real user's menu stays untouched. initTestCase() lays
// out the programs and documents that the items point to, since what stands at the path decides
// how an entry is written.
class TestDesktopProgramManager : public QObject {
    Q_OBJECT

    QTemporaryDir m_root;
    QString home() const { return m_root.path() + "/home"; }
    QString data() const { return m_root.path() + "/data"; }
    QString config() const { return m_root.path() + "/config"; }

    // Everything desktop-file-validate says, hints included.
    static QString validate(const QStringList& files) {
        QProcess p;
        p.start("desktop-file-validate", files);
        if (!p.waitForFinished(20000))
            return "desktop-file-validate did not finish";
        QString out = QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
        // A failing exit code without any text still yields a message, so an empty result means
        // that the files passed and had no hints either.
        if (p.exitCode() != 0 && out.isEmpty())
            out = "exit code " + QString::number(p.exitCode());
        return out;
    }

    // Gives the value of the first line for key. The equals sign is part of the match, so Name
    // does not find a translated Name[de]. An absent key gives a text such as "<no Icon>", which
    // tells it apart from a key with an empty value.
    static QString line(const QString& path, const QString& key) {
        for (const QByteArray& l : readAll(path).split('\n')) {
            if (l.startsWith(key.toUtf8() + "="))
                return QString::fromUtf8(l.mid(key.size() + 1));
        }
        return "<no " + key + ">";
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY2(!QStandardPaths::findExecutable("desktop-file-validate").isEmpty(),
                 "desktop-file-validate is needed (scripts/deps.sh installs it)");
        QVERIFY(QDir().mkpath(home() + "/BOOK/HELP"));
        // Space, dollar, quotes and percent each need their own treatment in an Exec line; the
        // backquote comes with the file name below.
        QVERIFY(QDir().mkpath(home() + "/Odd $dir \"100%\""));
        QVERIFY(writePlain(home() + "/BOOK/vellbook", "#!/bin/sh\n"));
        // The execute bit separates a program, which is started directly, from a document such as
        // index.html, which is handed to xdg-open.
        QVERIFY(QFile::setPermissions(home() + "/BOOK/vellbook",
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QVERIFY(writePlain(home() + "/BOOK/HELP/index.html", "<html></html>"));
        // A PNG with the program's name in the same folder becomes the item's icon. index.html has
        // none beside it.
        QVERIFY(writePlain(home() + "/BOOK/vellbook.png", "\x89PNG"));
        QVERIFY(writePlain(home() + "/Odd $dir \"100%\"/run`me", "#!/bin/sh\n"));
        QVERIFY(QFile::setPermissions(home() + "/Odd $dir \"100%\"/run`me",
                                      QFile::ReadOwner | QFile::ExeOwner));
    }

    void groupAndItems() {
        const DriveMap drives(home(), m_root.path() + "/none");
        DesktopProgramManager shell(drives, data(), config());
        QVERIFY(shell.connect());
        QVERIFY(shell.execute("[CreateGroup(Vellumark Book)]"));
        QVERIFY(shell.execute("[AddItem(C:\\BOOK\\vellbook,Vellumark Book)]"));
        // Only the first comma separates path and title, so the title is "Help, the manual", comma
        // included.
        QVERIFY(shell.execute("[AddItem(C:\\BOOK\\HELP\\index.html,Help, the manual)]"));
        shell.disconnect();

        const QString directory = data() + "/desktop-directories/vellbook-vellumark-book.directory";
        const QString menu = config() + "/menus/applications-merged/vellbook-vellumark-book.menu";
        const QString program =
            data() + "/applications/vellbook-vellumark-book-vellumark-book.desktop";
        // The file name joins group and title in lower case, and the comma with its space shrinks
        // to one hyphen. The group is part of it, so equal titles in two groups do not collide.
        const QString help =
            data() + "/applications/vellbook-vellumark-book-help-the-manual.desktop";
        for (const QString& f : {directory, menu, program, help})
            QVERIFY2(QFileInfo::exists(f), qPrintable(f));
        QCOMPARE(validate({program, help, directory}), QString());

        QCOMPARE(line(program, "Name"), QString("Vellumark Book"));
        QCOMPARE(line(program, "Exec"), "\"" + home() + "/BOOK/vellbook\"");
        QCOMPARE(line(program, "Path"), home() + "/BOOK");
        QCOMPARE(line(program, "Icon"), home() + "/BOOK/vellbook.png");
        // The key is left out altogether, not written with an empty value.
        QCOMPARE(line(help, "Icon"), QString("<no Icon>"));
        QCOMPARE(line(program, "Categories"),
                 QString("Office;ContactManagement;X-vellbook-vellumark-book;"));
        // A document opens with the desktop's program for it.
        QCOMPARE(line(help, "Exec"), "xdg-open \"" + home() + "/BOOK/HELP/index.html\"");
        QCOMPARE(line(help, "Name"), QString("Help, the manual"));
        QCOMPARE(line(directory, "Name"), QString("Vellumark Book"));
        const QByteArray menuText = readAll(menu);
        QVERIFY(menuText.contains("<Directory>vellbook-vellumark-book.directory</Directory>"));
        // The same X- category stands in the item's Categories line. This is what puts the item
        // into the group's menu.
        QVERIFY(menuText.contains("<Category>X-vellbook-vellumark-book</Category>"));
        QVERIFY(menuText.contains("<Name>Vellumark Book</Name>"));
    }

    void awkwardNamesAreEscaped() {
        const DriveMap drives(home(), m_root.path() + "/none");
        DesktopProgramManager shell(drives, data(), config());
        QVERIFY(shell.connect());
        // Windows-1252 texts reach the menu as UTF-8.
        QVERIFY(shell.execute("[CreateGroup(Caf\xE9 <Tools> & more)]"));
        // The dollar sign reaches the file as two backslashes and a dollar. Reading the entry as a
        // string leaves one backslash, and undoing the quotes of the argument leaves the bare
        // dollar of the folder's name.
        QVERIFY(shell.execute("[AddItem(C:\\Odd $dir \"100%\"\\run`me,R\xE9sum\xE9)]"));
        // The file name comes from desktopFile(), so this test does not fix how accents and markup
        // are turned into a file name.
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
        // XML 1.0 has no way to hold the characters 0x01 and 0x1F, not even as references, so they
        // must be dropped. Tab and 0x7F are allowed and stay.
        QTest::newRow("controls") << QByteArray("Tab\there\x01\x1F\x7F!")
                                  << QString("Tab\there\x7F!");
        // An XML parser turns a bare carriage return into a line feed, so it has to be written as
        // a character reference to come back as it was.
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
        // The outer menu's own name comes first, then the group's. A group name that broke out of
        // its element would change this list or stop the parser.
        QCOMPARE(names, (QStringList{"Applications", name}));
    }

    void commandsTheShellDoesNotKnow_data() {
        QTest::addColumn<QByteArray>("command");
        QTest::newRow("unknown") << QByteArray("[ShowGroup(Book,1)]");
        QTest::newRow("unterminated") << QByteArray("[CreateGroup(Book");
        // Without a comma there is no title to name the entry after.
        QTest::newRow("no title") << QByteArray("[AddItem(C:\\BOOK\\vellbook)]");
        QTest::newRow("path off the drives") << QByteArray("[AddItem(Q:\\X\\y,Y)]");
        // The drive is known, but the path climbs out of the folder that stands for it.
        QTest::newRow("path leaving its drive") << QByteArray("[AddItem(C:\\..\\y,Y)]");
    }
    void commandsTheShellDoesNotKnow() {
        QFETCH(QByteArray, command);
        const DriveMap drives(home(), m_root.path() + "/none");
        DesktopProgramManager shell(drives, data(), config());
        QVERIFY(shell.connect());
        // A group is open before the command is sent, so a refusal is due to the command itself
        // and not to the lack of a group.
        QVERIFY(shell.execute("[CreateGroup(Book)]"));
        QVERIFY(!shell.execute(command));
    }

    void itemNeedsAGroup() {
        const DriveMap drives(home(), m_root.path() + "/none");
        DesktopProgramManager shell(drives, data(), config());
        QVERIFY(!shell.execute("[CreateGroup(Book)]")); // not connected
        QVERIFY(shell.connect());
        // The group asked for before connect() must not count: the connection works now, but there
        // is nothing to put the item into.
        QVERIFY(!shell.execute("[AddItem(C:\\BOOK\\vellbook,Book)]"));
    }

    void notRunningWhenTheMenuCannotBeWritten() {
        QTemporaryDir other;
        // A plain file in place of the data folder makes creating folders fail even for root, whom
        // permission bits would not stop. connect() has to notice this itself, before any command
        // is sent.
        QVERIFY(writePlain(other.path() + "/data", "a file where a folder belongs"));
        const DriveMap drives(home(), m_root.path() + "/none");
        DesktopProgramManager shell(drives, other.path() + "/data", other.path() + "/config");
        QVERIFY(!shell.connect());
    }
};

QTEST_GUILESS_MAIN(TestDesktopProgramManager)
#include "tst_desktopprogrammanager.moc"
