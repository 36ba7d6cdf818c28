// The shared book in the program's window: the sync when the book is opened
// and when the program ends, the password asked once a run where no keyring
// answers, and the SHARE dialog from the Options' Share... button.

#include "ProgramSession.h"
#include "tests/share/ShareFixture.h"

#include <QDateTime>
#include <QFileInfo>

using namespace vb;
using namespace vb::test;
using namespace vb::test::screen;

namespace {

// The program on the book in dir, where no keyring answers: it reaches no
// session bus.
std::unique_ptr<ProgramSession> start(const QString& dir) {
    return std::make_unique<ProgramSession>(
        dir, QStringList{QStringLiteral("DBUS_SESSION_BUS_ADDRESS=disabled:")});
}

// The password typed where the program asks for it.
bool answerPassword() {
    const QString password = waitForWindow(QStringLiteral("^SHARE PASSWORD$"));
    return !password.isEmpty() && type(password, QString::fromLatin1(RadicaleServer::kPassword)) &&
           keys(password, QStringLiteral("Return"));
}

} // namespace

class TestShareGui : public QObject {
    Q_OBJECT
private Q_SLOTS:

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
        QVERIFY(s.save(ShareSettings::fileFor(bookPath), {}));

        {
            const auto p = start(dir.path());
            const QString warning = waitForWindow(QStringLiteral("^WARNING$"));
            QVERIFY(!warning.isEmpty());
            QVERIFY(keys(warning, QStringLiteral("Return")));
            QVERIFY(answerPassword());
            QVERIFY(!p->waitFor(QStringLiteral("shown first=0 .*filled=1 top=\"Phone Person\""))
                         .captured()
                         .isEmpty());
            // A card made there while the program runs comes in at Exit;
            // the password is not asked again.
            QCOMPARE(
                server.put(QStringLiteral("gui"), QStringLiteral("b.vcf"), namedCard("Late Card")),
                201);
            QVERIFY(keys(p->frame(), QStringLiteral("alt+x")));
            QVERIFY(p->waitForEnd());
            QVERIFY(windows(QStringLiteral("^SHARE PASSWORD$")).isEmpty());
        }
        QCOMPARE(companiesOf(bookPath), QStringList({"Late Card", "Phone Person"}));
        QVERIFY(SyncState::load(SyncState::fileFor(bookPath)));

        // The SHARE dialog: the book no longer syncs by itself.
        {
            const auto p = start(dir.path());
            QVERIFY(answerPassword());
            const QString book = p->frame();
            QVERIFY(!p->waitFor(QStringLiteral("shown first=0 .*filled=2")).captured().isEmpty());
            QVERIFY(keys(book, QStringLiteral("alt+t")));
            const QString options = waitForWindow(QStringLiteral("^Options$"));
            QVERIFY(!options.isEmpty());
            QVERIFY(keys(options, QStringLiteral("alt+s")));
            const QString share = waitForWindow(QStringLiteral("^SHARE$"));
            QVERIFY(!share.isEmpty());
            // The sync when opened and at exit off, then Sync Now, each by
            // Space: an Alt letter would press them only a moment later.
            // From the password Tab goes to the box, then to Sync Now, which
            // is done once it has saved what it synced.
            const QString synced = SyncState::fileFor(bookPath);
            const QDateTime before = QFileInfo(synced).lastModified();
            QVERIFY(keys(share, QStringLiteral("alt+p Tab space Tab space")));
            QVERIFY(waitUntil([&] { return QFileInfo(synced).lastModified() != before; }));
            QVERIFY(keys(share, QStringLiteral("Return")));
            QVERIFY(waitForNoWindow(QStringLiteral("^SHARE$")));
            QVERIFY(keys(options, QStringLiteral("Escape")));
            QVERIFY(waitForNoWindow(QStringLiteral("^Options$")));
            QVERIFY(keys(book, QStringLiteral("alt+x")));
            QVERIFY(p->waitForEnd());
        }
        const ShareSettings after = ShareSettings::load(ShareSettings::fileFor(bookPath));
        QCOMPARE(after.url, s.url);
        QVERIFY(!after.autoSync);
        const std::optional<SyncState> state = SyncState::load(SyncState::fileFor(bookPath));
        QVERIFY(state);
        QVERIFY2(state->lastResult.startsWith("sent 0, received 0"), qPrintable(state->lastResult));
    }
};

QTEST_MAIN(TestShareGui)
#include "tst_sharegui.moc"
