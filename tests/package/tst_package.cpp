// The Debian package as Debian's own tools see it: the files it installs and
// no others, its control fields with the libraries dpkg-shlibdeps found, a
// stripped program, lintian, the AppStream and desktop entry validators, the
// manual page against the program's own --help, and removal that leaves the
// users' books as they were.

#include "PackageTools.h"

#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>

using namespace vb::test;

namespace {

// The id names the desktop entry, the icons and the metainfo file, so the expected paths follow
// the environment. With VB_APP_ID unset it is empty, and the entry would be looked for as
// usr/share/applications/.desktop.
QString appId() {
    return qEnvironmentVariable("VB_APP_ID");
}

// Each file the package installs, with its mode as dpkg-deb shows it.
QList<std::pair<QString, QString>> expectedFiles() {
    const QString id = appId();
    // The mode of plain data: a regular file its owner may write and others only read. Only the
    // program's own row adds the execute bits.
    const QString file = QStringLiteral("-rw-r--r--");
    return {
        {QStringLiteral("usr/bin/vellbook"), QStringLiteral("-rwxr-xr-x")},
        {QStringLiteral("usr/share/vellumark-book/modems.inf"), file},
        {QStringLiteral("usr/share/applications/%1.desktop").arg(id), file},
        {QStringLiteral("usr/share/icons/hicolor/48x48/apps/%1.png").arg(id), file},
        {QStringLiteral("usr/share/icons/hicolor/256x256/apps/%1.png").arg(id), file},
        {QStringLiteral("usr/share/icons/hicolor/scalable/apps/%1.svg").arg(id), file},
        {QStringLiteral("usr/share/metainfo/%1.metainfo.xml").arg(id), file},
        {QStringLiteral("usr/share/man/man1/vellbook.1.gz"), file},
        {QStringLiteral("usr/share/doc/vellumark-book/copyright"), file},
        {QStringLiteral("usr/share/doc/vellumark-book/changelog.gz"), file},
    };
}

// Both fields stay text as dpkg-deb prints them, so a test compares them without decoding. Looking
// up an absent path gives an Entry with both empty.
struct Entry {
    QString mode;
    QString owner;
};

// dpkg-deb --contents: "mode owner size date time ./path".
QHash<QString, Entry> contents() {
    QHash<QString, Entry> entries;
    // The status is not passed on. If dpkg-deb cannot be started the hash is empty, and callers
    // meet that as a missing path or through a check of their own.
    const Ran r =
        runTool(QStringLiteral("dpkg-deb"), {QStringLiteral("--contents"), packagePath()});
    for (const QString& line : r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        // The size is padded with a varying number of blanks, so empty parts are dropped to keep
        // the path at index 5.
        const QStringList f = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // Keys lose the leading "./" to match expectedFiles(): "./usr/bin/vellbook" becomes
        // "usr/bin/vellbook". A folder keeps its closing slash, as in "usr/share/".
        if (f.size() >= 6 && f[5].startsWith(QLatin1String("./")))
            entries.insert(f[5].mid(2), {f[0], f[1]});
    }
    return entries;
}

// Asked for one field, dpkg-deb prints its value alone with a line end, which is trimmed away. An
// absent field comes back empty and fails the comparison it is used in.
QString field(const QString& name) {
    return runTool(QStringLiteral("dpkg-deb"), {QStringLiteral("--field"), packagePath(), name})
        .out.trimmed();
}

// Returns raw bytes, where runTool would decode them to text. With -c gzip writes to its output
// and leaves the unpacked file in place; if gzip cannot be started the result is empty.
QByteArray gunzip(const QString& path) {
    QProcess p;
    p.start(QStringLiteral("gzip"), {QStringLiteral("-dc"), path});
    p.waitForFinished(10000);
    return p.readAllStandardOutput();
}

// The [Desktop Entry] group's keys.
QHash<QString, QString> desktopEntry(const QString& path) {
    QFile f(path);
    QHash<QString, QString> keys;
    if (!f.open(QIODevice::ReadOnly))
        return keys;
    // Nothing counts before the first header, and every later header sets this anew, so an action
    // group's own Exec cannot replace the main one.
    bool inGroup = false;
    for (const QByteArray& raw : f.readAll().split('\n')) {
        // The line is split at its first "=" only: "Exec=a --b=c" gives the key "Exec" and the
        // value "a --b=c". A repeated key keeps its last value.
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.startsWith(QLatin1Char('[')))
            inGroup = line == QLatin1String("[Desktop Entry]");
        else if (inGroup && line.contains(QLatin1Char('=')))
            keys.insert(line.section(QLatin1Char('='), 0, 0), line.section(QLatin1Char('='), 1));
    }
    return keys;
}

} // namespace

// The package is unpacked once and that tree is shared by the tests, which read from it. A test
// that has to write files makes a temporary folder of its own, so no test depends on what another
// left behind.
class TestPackage : public QObject {
    Q_OBJECT
    QTemporaryDir m_root;

    // The path must be relative, without a leading slash: QDir::filePath hands an absolute path
    // back unchanged, which would point at the system's own files.
    QString unpacked(const QString& path) const { return QDir(m_root.path()).filePath(path); }

private Q_SLOTS:
    void initTestCase() {
        // A failure here keeps Qt Test from running the other tests, so they can rely on a package
        // that exists and a filled m_root.
        QVERIFY2(QFile::exists(packagePath()), "VB_DEB names the package the build made");
        QVERIFY(unpack(m_root));
    }

    void installsItsFiles_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("mode");
        // The rows come from the same list installsNothingElse() uses, so a file added to the
        // package needs one new entry there for both tests.
        for (const auto& [path, mode] : expectedFiles())
            QTest::newRow(qPrintable(path)) << path << mode;
    }
    void installsItsFiles() {
        QFETCH(QString, path);
        QFETCH(QString, mode);
        const auto entries = contents();
        // Checked before the mode, since value() on an absent path gives empty text and would
        // report a wrong mode instead of a missing file.
        QVERIFY2(entries.contains(path), qPrintable(path + QStringLiteral(" is missing")));
        QCOMPARE(entries.value(path).mode, mode);
        QCOMPARE(entries.value(path).owner, QStringLiteral("root/root"));
    }

    // Nothing else, nothing outside /usr, and every folder open to all.
    void installsNothingElse() {
        QSet<QString> expected;
        for (const auto& [path, mode] : expectedFiles())
            expected.insert(path);
        QSet<QString> files;
        const auto entries = contents();
        // An empty listing is told apart here, as the loop below would pass over it without a
        // word.
        QVERIFY(!entries.isEmpty());
        for (auto it = entries.begin(); it != entries.end(); ++it) {
            // Folders are held to this as well, which works because their keys end in a slash: the
            // topmost one is "usr/".
            QVERIFY2(it.key().startsWith(QLatin1String("usr/")), qPrintable(it.key()));
            // Only folders are set aside by their "d". Anything else, a symbolic link included, is
            // counted as a file and has to be expected.
            if (it.value().mode.startsWith(QLatin1Char('d')))
                QCOMPARE(it.value().mode, QStringLiteral("drwxr-xr-x"));
            else
                files.insert(it.key());
        }
        // Comparing whole sets fails both for a file too many and for one too few.
        QCOMPARE(files, expected);
    }

    void controlFields_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("value");
        QTest::newRow("Package") << "Package"
                                 << "vellumark-book";
        // The version comes from the environment, so a new release needs no change here.
        QTest::newRow("Version") << "Version" << qEnvironmentVariable("VB_VERSION");
        QTest::newRow("Section") << "Section"
                                 << "utils";
        QTest::newRow("Priority") << "Priority"
                                  << "optional";
        // The value is compared as one text, so the order of the packages and the ", " between
        // them count too.
        QTest::newRow("Recommends")
            << "Recommends"
            << "cups, printer-driver-cups-pdf, glabels-data, orca, fonts-liberation2";
        QTest::newRow("Suggests") << "Suggests"
                                  << "radicale";
    }
    void controlFields() {
        QFETCH(QString, name);
        QFETCH(QString, value);
        QCOMPARE(field(name), value);
    }

    // dpkg-shlibdeps names the packages of the libraries the program links,
    // each with the least version it needs.
    void dependsOnTheLinkedLibraries_data() {
        QTest::addColumn<QString>("package");
        for (const char* p : {"libc6", "libstdc++6", "libqt6core6", "libqt6gui6", "libqt6widgets6",
                              "libqt6printsupport6", "libqt6serialport6", "libqt6network6",
                              "libqt6keychain1", "libcups2"})
            QTest::newRow(p) << p;
    }
    void dependsOnTheLinkedLibraries() {
        QFETCH(QString, package);
        const QStringList depends = field(QStringLiteral("Depends")).split(QStringLiteral(", "));
        // The opening bracket ends the name, so "libc6-dev (>= 2)" does not pass for libc6. A
        // dependency without a least version does not match either.
        const QString wanted = package + QStringLiteral(" (>= ");
        QVERIFY2(std::any_of(depends.begin(), depends.end(),
                             [&](const QString& d) { return d.startsWith(wanted); }),
                 qPrintable(depends.join(QStringLiteral(", "))));
    }

    // No maintainer scripts and no conffiles: installing and removing the
    // package touches its own files under /usr and nothing else.
    void controlHoldsNoScripts() {
        QTemporaryDir control;
        const Ran r = runTool(QStringLiteral("dpkg-deb"),
                              {QStringLiteral("--control"), packagePath(), control.path()});
        QCOMPARE(r.status, 0);
        // entryList sorts by name, so the expected list must be in that order. A postinst or a
        // conffiles would show up as a further entry.
        QCOMPARE(QDir(control.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList({"control", "md5sums"}));
    }

    void programIsStripped() {
        const Ran r = runTool(QStringLiteral("readelf"),
                              {QStringLiteral("--section-headers"), QStringLiteral("--wide"),
                               unpacked(QStringLiteral("usr/bin/vellbook"))});
        QCOMPARE(r.status, 0);
        // The two checks below look for something absent and would pass on empty output; finding
        // .text first shows that the sections were really listed.
        QVERIFY(r.out.contains(QLatin1String(".text")));
        QVERIFY2(!r.out.contains(QLatin1String(".symtab")), "symbols left in");
        QVERIFY2(!r.out.contains(QLatin1String(".debug_")), "debugging information left in");
    }

    void lintianFindsNoError() {
        // lintian gets four minutes instead of runTool's usual two. Its lines are logged before
        // the status is checked, so a failed run shows its findings too.
        const Ran r = runTool(QStringLiteral("lintian"),
                              {QStringLiteral("--fail-on"), QStringLiteral("error"),
                               QStringLiteral("--display-info"), packagePath()},
                              240000);
        // What is left is told in the log, so that a new warning is seen.
        for (const QString& line : r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            qInfo().noquote() << "lintian:" << line;
        QVERIFY2(r.status == 0, qPrintable(r.err));
        QVERIFY(!r.out.contains(
            QRegularExpression(QStringLiteral("^E: "), QRegularExpression::MultilineOption)));
    }

    // The metainfo alone, then with the desktop entry and the icons it names.
    void appstreamValidates() {
        const QString metainfo =
            unpacked(QStringLiteral("usr/share/metainfo/%1.metainfo.xml").arg(appId()));
        // Each command runs without the network, so the result does not hang on whether a linked
        // page answers. The first argument goes into the failure message to tell the two runs
        // apart.
        for (const QStringList& args : {QStringList{"validate", "--no-net", metainfo},
                                        QStringList{"validate-tree", "--no-net", m_root.path()}}) {
            const Ran r = runTool(QStringLiteral("appstreamcli"), args);
            QVERIFY2(r.status == 0, qPrintable(args.front() + QLatin1Char('\n') + r.out + r.err));
        }
    }

    void desktopEntryValidates() {
        const QString path =
            unpacked(QStringLiteral("usr/share/applications/%1.desktop").arg(appId()));
        const Ran r = runTool(QStringLiteral("desktop-file-validate"), {path});
        QCOMPARE(r.status, 0);
        // The validator can print warnings and still end with 0, so its output has to be empty as
        // well.
        QCOMPARE(r.out + r.err, QString());
    }

    // The menu starts the program on ~/VELLBOOK, under the icon the theme has.
    void desktopEntryKeys_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        // The whole command line is compared. manualPageNamesEveryOption() looks for the same
        // --home-folder in what the program prints.
        QTest::newRow("Exec") << "Exec"
                              << "vellbook --home-folder";
        QTest::newRow("Icon") << "Icon" << appId();
        QTest::newRow("Categories") << "Categories"
                                    << "Office;ContactManagement;";
        QTest::newRow("window") << "StartupWMClass"
                                << "vellbook";
    }
    void desktopEntryKeys() {
        QFETCH(QString, key);
        QFETCH(QString, value);
        const auto keys = desktopEntry(
            unpacked(QStringLiteral("usr/share/applications/%1.desktop").arg(appId())));
        QCOMPARE(keys.value(key), value);
    }

    void iconsHaveTheirSizes_data() {
        QTest::addColumn<int>("size");
        QTest::newRow("48") << 48;
        QTest::newRow("256") << 256;
    }
    void iconsHaveTheirSizes() {
        QFETCH(int, size);
        // The first arg() fills both places of %1, so 48 gives "48x48", and the second puts the id
        // into %2.
        const QImage icon(unpacked(
            QStringLiteral("usr/share/icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(appId())));
        // A missing or unreadable file gives a null image of size 0 by 0, so it fails here too.
        QCOMPARE(icon.size(), QSize(size, size));
        QVERIFY(icon.hasAlphaChannel());
    }
    void scalableIconIsAnSvg() {
        QFile f(
            unpacked(QStringLiteral("usr/share/icons/hicolor/scalable/apps/%1.svg").arg(appId())));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QXmlStreamReader xml(&f);
        QVERIFY(xml.readNextStartElement());
        QCOMPARE(xml.name(), QLatin1String("svg"));
        QCOMPARE(xml.attributes().value(QLatin1String("viewBox")), QLatin1String("0 0 64 64"));
        // The parser reports only errors it has reached, so the rest of the document is read
        // before hasError() is asked.
        while (!xml.atEnd())
            xml.readNext();
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    }

    // Every option --help names is described in the manual page; --help
    // answers without a display.
    void manualPageNamesEveryOption() {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        // A platform set for the test run, such as offscreen, would let the program start without
        // a display and hide that it needs one.
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        const Ran help = runTool(unpacked(QStringLiteral("usr/bin/vellbook")),
                                 {QStringLiteral("--help")}, 30000, env);
        QCOMPARE(help.status, 0);
        QStringList options;
        // Matches an indented option with or without its short form and captures the long one: "
        // -h, --help" gives "--help". A value written after "=" is left out.
        const QRegularExpression option(QStringLiteral("^  (-\\w, )?(--[a-z][a-z-]*)"),
                                        QRegularExpression::MultilineOption);
        for (auto it = option.globalMatch(help.out); it.hasNext();)
            options << it.next().captured(2);
        // One option known to exist proves the pattern fits the help text; with an empty list the
        // loop below would check nothing.
        QVERIFY2(options.contains(QStringLiteral("--home-folder")), qPrintable(help.out));

        // A wide page keeps man from breaking lines in the middle of what is searched for.
        env.insert(QStringLiteral("MANWIDTH"), QStringLiteral("200"));
        const Ran page = runTool(QStringLiteral("man"),
                                 {QStringLiteral("-l"), QStringLiteral("-P"), QStringLiteral("cat"),
                                  unpacked(QStringLiteral("usr/share/man/man1/vellbook.1.gz"))},
                                 30000, env);
        QCOMPARE(page.status, 0);
        // An option may open its line after the indent, or follow its short form as in "-h,
        // --help"; either place counts as described.
        for (const QString& o : options)
            QVERIFY2(page.out.contains(QRegularExpression(QStringLiteral("^ +%1\\b").arg(o),
                                                          QRegularExpression::MultilineOption)) ||
                         page.out.contains(QStringLiteral(", ") + o),
                     qPrintable(o + QStringLiteral(" is not described")));
    }

    // A native package's changelog.gz is its Debian changelog: it parses,
    // and its newest entry is this version by the package's maintainer.
    void changelogIsOfThisVersion() {
        QTemporaryDir dir;
        const QString plain = dir.filePath(QStringLiteral("changelog"));
        QFile f(plain);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(gunzip(unpacked(QStringLiteral("usr/share/doc/vellumark-book/changelog.gz"))));
        // Closed before dpkg-parsechangelog opens it, so that the buffered text is on the disk.
        f.close();
        // Both names are the same in the changelog's parsed output and in the control file, so one
        // name asks both sides.
        for (const QString& name : {QStringLiteral("Version"), QStringLiteral("Maintainer")}) {
            const Ran r = runTool(QStringLiteral("dpkg-parsechangelog"),
                                  {QStringLiteral("-l"), plain, QStringLiteral("-S"), name});
            QVERIFY2(r.status == 0, qPrintable(r.err));
            QCOMPARE(r.out.trimmed(), field(name));
        }
    }

    // Installed into a root of its own and purged again: its files go, the
    // folders it made go, and a user's book stays byte for byte.
    void removalLeavesTheBooks() {
        QTemporaryDir root;
        const QDir r(root.path());
        // The new root starts with no package database, so the folders dpkg keeps its records in
        // are made first.
        QVERIFY(r.mkpath(QStringLiteral("var/lib/dpkg/info")) &&
                r.mkpath(QStringLiteral("var/lib/dpkg/updates")) &&
                r.mkpath(QStringLiteral("var/log")) &&
                r.mkpath(QStringLiteral("home/user/VELLBOOK")));
        // Opening for writing creates the files, and they stay empty: in this root no package is
        // installed yet.
        for (const char* name : {"var/lib/dpkg/status", "var/lib/dpkg/available"}) {
            QFile f(r.filePath(QString::fromLatin1(name)));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        const QString book = r.filePath(QStringLiteral("home/user/VELLBOOK/DATA.dat"));
        QFile b(book);
        QVERIFY(b.open(QIODevice::WriteOnly));
        b.write("a user's book");
        b.close();
        // The libraries are this system's: the root only has to take the files.
        // Its log is its own too, not the system's.
        const QStringList dpkg = {
            QStringLiteral("--root=") + root.path(),
            QStringLiteral("--log=") + r.filePath(QStringLiteral("var/log/dpkg.log")),
            QStringLiteral("--force-depends"), QStringLiteral("--force-not-root")};
        // With an empty status file no library counts as installed, hence --force-depends;
        // --force-not-root lets an ordinary user run the test.
        const Ran installed = runTool(
            QStringLiteral("dpkg"), dpkg + QStringList{QStringLiteral("--install"), packagePath()});
        QVERIFY2(installed.status == 0, qPrintable(installed.out + installed.err));
        // Shows that the files really arrived, without which the empty usr after the purge would
        // prove nothing.
        QVERIFY(QFile::exists(r.filePath(QStringLiteral("usr/bin/vellbook"))));

        const Ran purged =
            runTool(QStringLiteral("dpkg"), dpkg + QStringList{QStringLiteral("--purge"),
                                                               QStringLiteral("vellumark-book")});
        QVERIFY2(purged.status == 0, qPrintable(purged.out + purged.err));
        // Folders are gathered as well as files, so an empty one left behind fails the test. If
        // usr itself is gone the list is simply empty.
        QStringList left;
        for (QDirIterator it(r.filePath(QStringLiteral("usr")),
                             QDir::AllEntries | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
             it.hasNext();)
            left << it.next();
        QCOMPARE(left, QStringList());
        // Opened again by its path after the purge, so a deleted book fails here and a changed one
        // in the next line.
        QVERIFY(b.open(QIODevice::ReadOnly));
        QCOMPARE(b.readAll(), QByteArray("a user's book"));
    }
};

// No window is shown and QImage needs no display, so this test runs without one.
QTEST_GUILESS_MAIN(TestPackage)
#include "tst_package.moc"
