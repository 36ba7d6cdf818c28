// The shared book in the program's window: the sync when the book is opened
// and when the program ends, the password asked once a run where no keyring
// answers, and the SHARE dialog from the Options' Share... button.

#include "ProgramSession.h"
#include "tests/share/ShareFixture.h"

using namespace vb;
using namespace vb::test;

// One test drives the program by keys through two runs over the same folder, against its own
// Radicale server. The first run starts without a book file and gets one card at the start and
// another at exit. The second begins with what the first left and turns the automatic sync off.
// Progress is followed through window titles and the program's "shown" reports, while the book,
// settings and sync state files are read only after a run has ended.
class TestShareGui : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        // No keyring answers, and no session bus is started for one.
        qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    }

    void syncsWhenOpenedAndAtExit() {
        RadicaleServer server;
        QVERIFY2(server.ok(), qPrintable(server.log()));
        QVERIFY(server.makeBook(QStringLiteral("gui")));
        QCOMPARE(
            server.put(QStringLiteral("gui"), QStringLiteral("a.vcf"), namedCard("Phone Person")),
            201);
        QTemporaryDir dir;
        const QString bookPath = dir.filePath(QStringLiteral("DATA.dat"));
        ShareSettings s;
        s.url = server.book(QStringLiteral("gui")).toString();
        s.user = QString::fromLatin1(RadicaleServer::kUser);
        s.autoSync = true;
        // The settings have to lie beside the book before the program starts, since the opening
        // sync depends on them.
        QVERIFY(s.save(ShareSettings::fileFor(bookPath), {}));
        std::unique_ptr<QTemporaryDir> runtime(makeRuntime());

        {
            ProgramSession p(dir.path(), runtime->path());
            // The folder holds no DATA.dat yet, so this warning comes before the password prompt;
            // the second run, with the book there, goes straight to the prompt.
            const QString warning = waitForWindow(QStringLiteral("^WARNING$"));
            QVERIFY(!warning.isEmpty());
            keys(warning, QStringLiteral("Return"));
            const QString password = waitForWindow(QStringLiteral("^SHARE PASSWORD$"));
            QVERIFY(!password.isEmpty());
            typeText(password, QString::fromLatin1(RadicaleServer::kPassword));
            keys(password, QStringLiteral("Return"));
            // Waiting for filled=1 shows that the opening sync is over before the second card is
            // put; put earlier, that card could arrive with the first and leave nothing for the
            // exit sync to prove.
            QVERIFY(!p.waitFor(QStringLiteral("shown first=0 .*filled=1 top=\"Phone Person\""))
                         .captured()
                         .isEmpty());
            // A card made there while the program runs comes in at Exit;
            // the password is not asked again.
            QCOMPARE(
                server.put(QStringLiteral("gui"), QStringLiteral("b.vcf"), namedCard("Late Card")),
                201);
            const QString book = waitForWindow(QStringLiteral("^Vellumark Book - "));
            keys(book, QStringLiteral("alt+x"));
            // Nothing here answers a second password prompt, so one that held up the exit would
            // run into this limit.
            QVERIFY(p.waitForEnd(30000));
            QVERIFY(windows(QStringLiteral("^SHARE PASSWORD$")).isEmpty());
        }
        QCOMPARE(companiesOf(bookPath), QStringList({"Late Card", "Phone Person"}));
        QVERIFY(SyncState::load(SyncState::fileFor(bookPath)));

        // The SHARE dialog: the book no longer syncs by itself.
        {
            ProgramSession p(dir.path(), runtime->path());
            const QString password = waitForWindow(QStringLiteral("^SHARE PASSWORD$"));
            QVERIFY(!password.isEmpty());
            typeText(password, QString::fromLatin1(RadicaleServer::kPassword));
            keys(password, QStringLiteral("Return"));
            const QString book = waitForWindow(QStringLiteral("^Vellumark Book - "));
            // Both records are back from the saved book, so book and server already agree before
            // the dialog is used.
            QVERIFY(!p.waitFor(QStringLiteral("shown first=0 .*filled=2")).captured().isEmpty());
            keys(book, QStringLiteral("alt+t"));
            const QString options = waitForWindow(QStringLiteral("^Options$"));
            QVERIFY(!options.isEmpty());
            keys(options, QStringLiteral("alt+s"));
            const QString share = waitForWindow(QStringLiteral("^SHARE$"));
            QVERIFY(!share.isEmpty());
            keys(share, QStringLiteral("alt+y"));
            keys(share, QStringLiteral("alt+n"));
            // Gives the dialog time to act on both keys before Return closes it.
            QTest::qWait(1500);
            keys(share, QStringLiteral("Return"));
            QVERIFY(QTest::qWaitFor([] { return windows(QStringLiteral("^SHARE$")).isEmpty(); }));
            keys(options, QStringLiteral("Escape"));
            keys(book, QStringLiteral("alt+x"));
            QVERIFY(p.waitForEnd(30000));
        }
        const ShareSettings after = ShareSettings::load(ShareSettings::fileFor(bookPath));
        QCOMPARE(after.url, s.url);
        // The change made in SHARE must be on disk although the Options were left with Escape.
        QVERIFY(!after.autoSync);
        const std::optional<SyncState> state = SyncState::load(SyncState::fileFor(bookPath));
        QVERIFY(state);
        // Both sides held the same two cards, so the last sync had nothing to move; only the start
        // of the result is compared.
        QVERIFY2(state->lastResult.startsWith("sent 0, received 0"), qPrintable(state->lastResult));
    }
};

QTEST_MAIN(TestShareGui)
#include "tst_sharegui.moc"
