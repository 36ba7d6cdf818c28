// The sync's password in a real keyring: gnome-keyring's Secret Service on a
// private session bus of the test's own. The password typed once is kept
// there and in no file; the next run and vellbook --sync take it from there
// without asking; a password the server no longer takes is asked for again
// and replaces the one kept.

#include "ProgramSession.h"
#include "share/PasswordStore.h"
#include "share/widgets/KeyringPasswords.h"
#include "tests/share/ShareFixture.h"
#include "tests/support/SecretService.h"

#include <QDirIterator>

using namespace vb;
using namespace vb::test;

class TestKeyring : public QObject {
    Q_OBJECT
    // Everything of the test's: the home with the keyring's files, the
    // runtime folder, the books.
    QTemporaryDir m_root;
    std::unique_ptr<SecretService> m_keyring;
    std::unique_ptr<RadicaleServer> m_server;

    QString home() const { return m_root.filePath(QStringLiteral("home")); }
    QString runtime() const { return m_root.filePath(QStringLiteral("run")); }

    // A folder with a book shared through the address book of that name,
    // which holds one card; the book syncs when it is opened.
    QString sharedBook(const QString& name) {
        const QString folder = m_root.filePath(name);
        QDir().mkpath(folder);
        m_server->makeBook(name);
        m_server->put(name, QStringLiteral("first.vcf"), namedCard("Phone Person"));
        ShareSettings s;
        s.url = m_server->book(name).toString();
        s.user = QString::fromLatin1(RadicaleServer::kUser);
        s.autoSync = true;
        s.save(ShareSettings::fileFor(QDir(folder).filePath(QStringLiteral("DATA.dat"))), {});
        return folder;
    }

    // What the keyring keeps for the book in folder, as the program stores it.
    std::optional<QByteArray> kept(const QString& folder) {
        const ShareSettings s = ShareSettings::load(
            ShareSettings::fileFor(QDir(folder).filePath(QStringLiteral("DATA.dat"))));
        const std::optional<QByteArray> secret = m_keyring->lookup(
            {QStringLiteral("server"), QString::fromLatin1(KeyringPasswords::kService),
             QStringLiteral("user"), PasswordStore::keyFor(s)});
        if (!secret)
            return std::nullopt;
        return QByteArray::fromBase64(*secret);
    }

    // The files of the test's that hold the password, as it is or as the
    // keyring was handed it.
    QStringList filesHolding(const QByteArray& password) const {
        QStringList out;
        QDirIterator it(m_root.path(), QDir::Files | QDir::Hidden | QDir::System,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (!it.fileInfo().isFile() || it.fileInfo().isSymLink())
                continue;
            const QByteArray bytes = readAll(path);
            if (bytes.contains(password) || bytes.contains(password.toBase64()))
                out << path;
        }
        return out;
    }

    // vellbook --sync in the folder, with the keyring and no display; its
    // exit status, and what it printed.
    int syncWithoutWindow(const QString& folder, QString* out, QString* err) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("DISPLAY"));
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(folder);
        p.start(qEnvironmentVariable("VELLBOOK"), {QStringLiteral("--sync")});
        if (!p.waitForFinished(60000)) {
            p.kill();
            p.waitForFinished(5000);
            return -1;
        }
        *out = QString::fromUtf8(p.readAllStandardOutput());
        *err = QString::fromUtf8(p.readAllStandardError());
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }

    // The program asks for the password: it is typed in.
    static void typePassword(const QByteArray& password) {
        const QString window = waitForWindow(QStringLiteral("^SHARE PASSWORD$"));
        QVERIFY(!window.isEmpty());
        typeText(window, QString::fromUtf8(password));
        keys(window, QStringLiteral("Return"));
    }
    static void exitProgram(ProgramSession& p) {
        const QString book = waitForWindow(QStringLiteral("^Vellumark Book - "));
        keys(book, QStringLiteral("alt+x"));
        QVERIFY(p.waitForEnd(30000));
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(!qEnvironmentVariableIsEmpty("VELLBOOK"));
        QDir().mkpath(home());
        QDir().mkpath(runtime());
        QFile::setPermissions(runtime(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        m_keyring = std::make_unique<SecretService>(home(), runtime());
        QVERIFY2(m_keyring->ok(), qPrintable(m_keyring->log()));
        // Every program the test starts from now on has the keyring's bus,
        // home and runtime folder.
        const QProcessEnvironment env = m_keyring->environment();
        for (const char* v : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME",
                              "XDG_RUNTIME_DIR", "DBUS_SESSION_BUS_ADDRESS"})
            qputenv(v, env.value(QString::fromLatin1(v)).toLocal8Bit());
        for (const char* v : {"XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION",
                              "GNOME_DESKTOP_SESSION_ID", "GNOME_KEYRING_CONTROL"})
            qunsetenv(v);
        m_server = std::make_unique<RadicaleServer>();
        QVERIFY2(m_server->ok(), qPrintable(m_server->log()));
    }
    void cleanupTestCase() {
        m_server.reset();
        m_keyring.reset();
    }

    void typedOnceThenTakenFromTheKeyring() {
        const QString folder = sharedBook(QStringLiteral("once"));
        const QByteArray password = RadicaleServer::kPassword;
        {
            ProgramSession p(folder, runtime());
            const QString warning = waitForWindow(QStringLiteral("^WARNING$"));
            QVERIFY(!warning.isEmpty());
            keys(warning, QStringLiteral("Return"));
            typePassword(password);
            QVERIFY(!p.waitFor(QStringLiteral("shown first=0 .*filled=1 top=\"Phone Person\""))
                         .captured()
                         .isEmpty());
            exitProgram(p);
        }
        QCOMPARE(kept(folder), std::optional<QByteArray>(password));
        QCOMPARE(filesHolding(password), QStringList());

        // The next run asks nobody.
        QCOMPARE(m_server->put(QStringLiteral("once"), QStringLiteral("second.vcf"),
                               namedCard("Second Card")),
                 201);
        {
            ProgramSession p(folder, runtime());
            QVERIFY(
                !p.waitFor(QStringLiteral("shown first=0 .*filled=2"), 20000).captured().isEmpty());
            QVERIFY(windows(QStringLiteral("^SHARE PASSWORD$")).isEmpty());
            exitProgram(p);
        }
        // Nor does a sync from cron.
        QCOMPARE(m_server->put(QStringLiteral("once"), QStringLiteral("third.vcf"),
                               namedCard("Third Card")),
                 201);
        QString out;
        QString err;
        QCOMPARE(syncWithoutWindow(folder, &out, &err), 0);
        QCOMPARE(out,
                 QString("sent 0, received 1, deleted here 0, deleted there 0, conflicts 0\n"));
        QCOMPARE(err, QString());
        QCOMPARE(companiesOf(QDir(folder).filePath(QStringLiteral("DATA.dat"))),
                 QStringList({"Phone Person", "Second Card", "Third Card"}));
    }

    // The password changed on the server: the one kept is refused, the
    // program asks again, and the new one takes its place in the keyring.
    void refusedPasswordAskedAgainAndReplaced() {
        const QString folder = sharedBook(QStringLiteral("changed"));
        const ShareSettings s = ShareSettings::load(
            ShareSettings::fileFor(QDir(folder).filePath(QStringLiteral("DATA.dat"))));
        const QByteArray old = RadicaleServer::kPassword;
        const QByteArray now = "battery staple";
        // Kept as the program keeps a password.
        QVERIFY2(m_keyring->store({QStringLiteral("server"),
                                   QString::fromLatin1(KeyringPasswords::kService),
                                   QStringLiteral("user"), PasswordStore::keyFor(s),
                                   QStringLiteral("type"), QStringLiteral("base64")},
                                  old.toBase64()),
                 qPrintable(m_keyring->log()));
        QVERIFY(m_server->setPassword(now));

        // Without a window nobody can be asked: a clear message, and the
        // keyring as it was.
        QString out;
        QString err;
        QCOMPARE(syncWithoutWindow(folder, &out, &err), 1);
        QVERIFY2(err.contains("did not accept the user name and password"), qPrintable(err));
        QCOMPARE(kept(folder), std::optional<QByteArray>(old));

        {
            ProgramSession p(folder, runtime());
            const QString warning = waitForWindow(QStringLiteral("^WARNING$"));
            QVERIFY(!warning.isEmpty());
            keys(warning, QStringLiteral("Return"));
            typePassword(now);
            QVERIFY(
                !p.waitFor(QStringLiteral("shown first=0 .*filled=1 top=\"Phone Person\""), 20000)
                     .captured()
                     .isEmpty());
            exitProgram(p);
        }
        QCOMPARE(kept(folder), std::optional<QByteArray>(now));
        QCOMPARE(filesHolding(now), QStringList());
        QCOMPARE(syncWithoutWindow(folder, &out, &err), 0);
        QCOMPARE(out,
                 QString("sent 0, received 0, deleted here 0, deleted there 0, conflicts 0\n"));
        QVERIFY(m_server->setPassword(old));
    }
};

QTEST_MAIN(TestKeyring)
#include "tst_keyring.moc"
