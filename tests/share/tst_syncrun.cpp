// The sync against a real Radicale.

#include "ShareFixture.h"
#include "tests/support/FaultProxy.h"

#include <QFile>

using namespace vb;
using namespace vb::test;

// Sorted, so that a comparison holds whatever order a sync leaves the records in. Duplicates stay
// in the list, so a record stored twice makes it differ.
QStringList companiesOf(Desk& desk) {
    QStringList out;
    for (int p = 0; p < desk.records().count(); ++p)
        out << QString::fromLatin1(desk.records().at(p).text(0));
    out.sort();
    return out;
}

// What conflictRules does to one side between two syncs. EditSame and EditPhoto are carried out on
// the server's card only; for the book, Edit and Delete are the acts that do something.
enum class Act { None, Edit, Delete, EditSame, EditPhoto };

// A file that cannot be opened gives an empty array, just as an empty file does.
QByteArray bookBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// addColumn and QFETCH hand values over through Qt's meta-type system, so the types used as
// columns are declared to it.
Q_DECLARE_METATYPE(Act)
Q_DECLARE_METATYPE(vb::test::FaultProxy::Fault)
Q_DECLARE_METATYPE(vb::SyncCounts)

class TestSyncRun : public QObject {
    Q_OBJECT
    std::unique_ptr<RadicaleServer> m_server;
    // Counts across all tests and data rows. They share one server, so each newBook() call needs a
    // name of its own to start from an empty address book.
    int m_books = 0;

    // A failed MKCOL only warns: QVERIFY returns without a value and cannot stand in a function
    // that returns one. The name comes back either way.
    QString newBook() {
        const QString name = QStringLiteral("book%1").arg(++m_books);
        if (!m_server->makeBook(name))
            qWarning("MKCOL %s failed", qPrintable(name));
        return name;
    }

private Q_SLOTS:
    // Qt Test runs this before the first test and skips the tests if it fails, so they can use
    // m_server without checking it.
    void initTestCase() {
        m_server = std::make_unique<RadicaleServer>();
        QVERIFY2(m_server->ok(), qPrintable(m_server->log()));
    }
    void cleanupTestCase() { m_server.reset(); }

    // A fault partway through a first sync: a clear message, the book as it
    // was, and the next sync completes with every card there once.
    void faults_data() {
        // The column from is counted from the start of the sync that is to fail, 1 being its first
        // request. bytes matters to Drop only and ms to Delay only.
        QTest::addColumn<FaultProxy::Fault>("fault");
        QTest::addColumn<int>("from");
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<int>("ms");
        QTest::addColumn<QString>("message");
        QTest::newRow("503 from the start") << FaultProxy::Fault::Unavailable << 1 << qint64(0) << 0
                                            << "failed (status 503); try again later.";
        // Requests 1 to 8 reach the server and the ninth is the first to be refused, so the sync
        // stops with part of its work done.
        QTest::newRow("503 after some cards") << FaultProxy::Fault::Unavailable << 9 << qint64(0)
                                              << 0 << "failed (status 503); try again later.";
        QTest::newRow("dropped inside an answer")
            << FaultProxy::Fault::Drop << 2 << qint64(40) << 0 << "broke off before its answer";
        QTest::newRow("dropped inside the listing")
            << FaultProxy::Fault::Drop << 1 << qint64(150) << 0 << "broke off before its answer";
        // The answer is held for 3000 ms, well past the 1000 that faults() gives the failing sync,
        // so the client gives up first.
        QTest::newRow("slow") << FaultProxy::Fault::Delay << 5 << qint64(0) << 3000
                              << "did not answer in time.";
    }
    void faults() {
        QFETCH(FaultProxy::Fault, fault);
        QFETCH(int, from);
        QFETCH(qint64, bytes);
        QFETCH(int, ms);
        QFETCH(QString, message);
        const QString name = newBook();
        FaultProxy proxy(m_server->port());
        Desk desk(proxy.through(m_server->book(name)));
        desk.addNumbered(40);
        // Known to the sync before the fault: the address book is found.
        QVERIFY(desk.sync().completed);
        const QMap<QString, QByteArray> before = m_server->cards(name);
        // Forty more records give the next sync something to send. They are saved before the file
        // is read, so the bytes compared later already hold all 80.
        desk.addNumbered(40);
        QVERIFY(desk.save());
        const QByteArray book = bookBytes(desk.bookPath());
        proxy.setFault(fault, from, bytes, ms);
        // The first sync went through the proxy too and was counted. Without the reset, a fault
        // meant for request 9 could strike at the first request of this sync.
        proxy.resetCount();
        const SyncRun::Result failed = desk.sync(nullptr, 1000);
        QVERIFY(!failed.completed);
        QVERIFY2(failed.error.contains(message), qPrintable(failed.error));
        QCOMPARE(desk.records().count(), 80);
        // The failed sync must leave the file byte for byte as saved, not merely with the same
        // number of records.
        QCOMPARE(bookBytes(desk.bookPath()), book);
        proxy.setFault(FaultProxy::Fault::None);
        const SyncRun::Result r = desk.sync();
        QVERIFY2(r.completed, qPrintable(r.error));
        // Cards that got through before the fault must be recognised now: sending them again under
        // new names would give more than 80.
        QCOMPARE(m_server->cards(name).size(), 80);
        QCOMPARE(companiesOf(m_server->cards(name)), companiesOf(desk));
        QCOMPARE(desk.records().count(), 80);
        Q_UNUSED(before);
    }

    void serverDown() {
        const QString name = newBook();
        // The temporary proxy lives until the end of this declaration. Its port is read while it
        // listens, and nothing listens there any more when the sync starts.
        Desk desk(QUrl(QStringLiteral("http://127.0.0.1:%1/alice/%2/")
                           .arg(FaultProxy(m_server->port()).port())
                           .arg(name)));
        desk.add(texts({"Acme"}));
        const SyncRun::Result r = desk.sync();
        QVERIFY(!r.completed);
        QVERIFY2(r.error.startsWith("Cannot reach the server 127.0.0.1"), qPrintable(r.error));
        QCOMPARE(desk.records().count(), 1);
    }

    void refusedPassword() {
        const QString name = newBook();
        Desk desk(m_server->book(name));
        desk.add(texts({"Acme"}));
        // Changed before the first sync, so no request carries the right password and the server
        // must end up with no card.
        desk.password = "wrong";
        const SyncRun::Result r = desk.sync();
        QVERIFY(!r.completed);
        QVERIFY(r.needsPassword);
        QVERIFY2(r.error.contains("did not accept the user name and password"),
                 qPrintable(r.error));
        QCOMPARE(m_server->cards(name).size(), 0);
    }

    // The address book gone from the server: a message, and no record of
    // the book is deleted for it.
    void addressBookGone() {
        const QString name = newBook();
        Desk desk(m_server->book(name));
        desk.add(texts({"Acme"}));
        // This sync has to complete first: only a record known to have a card on the server could
        // be taken for one deleted there once the address book is gone.
        QVERIFY(desk.sync().completed);
        QCOMPARE(m_server->request("DELETE", m_server->book(name), {}, {}), 200);
        const SyncRun::Result r = desk.sync();
        QVERIFY(!r.completed);
        QVERIFY2(r.error.contains("404"), qPrintable(r.error));
        QCOMPARE(desk.records().count(), 1);
    }

    // A card changed there after the listing: its PUT gets 412, the card is
    // fetched again, and the book's change goes out on top of it.
    void preconditionFailed() {
        const QString name = newBook();
        Desk desk(m_server->book(name));
        desk.add(texts({"Acme", "John"}));
        QVERIFY(desk.sync().completed);
        // The server's card stays as it is; only the tag remembered for it is replaced. The inner
        // quotes belong to the value, since an HTTP entity tag is a quoted string.
        desk.shared().state().entries.front().etag = "\"stale\"";
        desk.edit(0, texts({"Acme", "Jack"}));
        const SyncRun::Result r = desk.sync();
        QVERIFY2(r.completed, qPrintable(r.error));
        QCOMPARE(r.counts.sent, 1);
        // The card's content did not change on the server, so the outdated tag alone must not
        // count as a conflict or leave a second record.
        QCOMPARE(r.counts.conflicts, 0);
        QVERIFY(m_server->cards(name).first().contains("N:;Jack;;;"));
    }

    void firstSyncAndNothingChanged() {
        const QString name = newBook();
        Desk desk(m_server->book(name));
        desk.add(texts({"Acme", "John", "Smith"}));
        desk.add(texts({"Brick Ltd"}));
        SyncRun::Result r = desk.sync();
        QVERIFY2(r.completed, qPrintable(r.error));
        QCOMPARE(r.counts.sent, 2);
        QCOMPARE(m_server->cards(name).size(), 2);
        // The second sync may cost one request in all, however many cards there are: finding out
        // that nothing changed must not fetch them one by one.
        int requests = 0;
        r = desk.sync(&requests);
        QVERIFY2(r.completed, qPrintable(r.error));
        QCOMPARE(r.counts, SyncCounts());
        QCOMPARE(requests, 1);
    }

    // One record, synced; then something here and something there, and the
    // next sync.
    void conflictRules_data() {
        // The columns book and server hold the companies expected on each side after the sync.
        QTest::addColumn<Act>("here");
        QTest::addColumn<Act>("there");
        QTest::addColumn<QStringList>("book");
        QTest::addColumn<QStringList>("server");
        QTest::addColumn<SyncCounts>("counts");
        auto counts = [](int sent, int received, int deletedHere, int deletedThere, int conflicts) {
            SyncCounts c;
            c.sent = sent;
            c.received = received;
            c.deletedHere = deletedHere;
            c.deletedThere = deletedThere;
            c.conflicts = conflicts;
            return c;
        };
        const QStringList acme{"Acme"};
        const QStringList here{"Acme Here"};
        const QStringList there{"Acme There"};
        // In sorted order, because companiesOf() sorts what it is compared with.
        const QStringList both{"Acme Here", "Acme There"};
        QTest::newRow("changed here")
            << Act::Edit << Act::None << here << here << counts(1, 0, 0, 0, 0);
        QTest::newRow("changed there")
            << Act::None << Act::Edit << there << there << counts(0, 1, 0, 0, 0);
        QTest::newRow("deleted here")
            << Act::Delete << Act::None << QStringList() << QStringList() << counts(0, 0, 0, 1, 0);
        QTest::newRow("deleted there")
            << Act::None << Act::Delete << QStringList() << QStringList() << counts(0, 0, 1, 0, 0);
        // The server's version comes in as a second record and the book's own goes out as a second
        // card: one sent, one received, one conflict.
        QTest::newRow("changed on both sides: both kept")
            << Act::Edit << Act::Edit << both << both << counts(1, 1, 0, 0, 1);
        // A change wins over a deletion, here and in the next row, and is counted as a conflict.
        // The deletion itself is not counted.
        QTest::newRow("deleted here, changed there: the card comes back")
            << Act::Delete << Act::Edit << there << there << counts(0, 1, 0, 0, 1);
        QTest::newRow("changed here, deleted there: sent again")
            << Act::Edit << Act::Delete << here << here << counts(1, 0, 0, 0, 1);
        QTest::newRow("deleted on both sides") << Act::Delete << Act::Delete << QStringList()
                                               << QStringList() << counts(0, 0, 0, 0, 0);
        // Both sides reached the same content on their own, so there is nothing to send, receive
        // or settle.
        QTest::newRow("changed alike on both sides")
            << Act::Edit << Act::EditSame << here << here << counts(0, 0, 0, 0, 0);
        // The photo changes the card but none of the companies, so the book's edit goes out
        // without a conflict, and conflictRules checks that the photo outlives it.
        QTest::newRow("changed here, a photo added there")
            << Act::Edit << Act::EditPhoto << here << here << counts(1, 0, 0, 0, 0);
        QTest::newRow("a photo added there")
            << Act::None << Act::EditPhoto << acme << acme << counts(0, 0, 0, 0, 0);
    }
    void conflictRules() {
        QFETCH(Act, here);
        QFETCH(Act, there);
        QFETCH(QStringList, book);
        QFETCH(QStringList, server);
        QFETCH(SyncCounts, counts);
        const QString name = newBook();
        Desk desk(m_server->book(name));
        desk.add(texts({"Acme", "John", "Smith"}));
        QVERIFY(desk.sync().completed);
        const QMap<QString, QByteArray> cards = m_server->cards(name);
        QCOMPARE(cards.size(), 1);
        const QString file = cards.firstKey();
        // Taken before either side changes, so the put below names the version of the card that is
        // then on the server.
        const QByteArray etag = m_server->etag(name, file);

        if (here == Act::Edit)
            desk.edit(0, texts({"Acme Here", "John", "Smith"}));
        else if (here == Act::Delete)
            desk.records().remove(0);
        // The server's own bytes are edited, so the rest of the card stays as it was. The line end
        // in the search text makes it match the whole ORG value.
        QByteArray card = cards.first();
        if (there == Act::Edit)
            card.replace("ORG:Acme\r\n", "ORG:Acme There\r\n");
        else if (there == Act::EditSame)
            card.replace("ORG:Acme\r\n", "ORG:Acme Here\r\n");
        else if (there == Act::EditPhoto)
            card.replace("END:VCARD",
                         "PHOTO;ENCODING=b;TYPE=JPEG:/9j/4AAQSkZJRgABAQ==\r\nEND:VCARD");
        // Goes straight to the server, past the Desk, which can learn of it only through its next
        // sync.
        if (there == Act::Delete)
            QCOMPARE(m_server->remove(name, file), 200);
        else if (there != Act::None)
            QCOMPARE(m_server->put(name, file, card, etag), 201);

        const SyncRun::Result r = desk.sync();
        QVERIFY2(r.completed, qPrintable(r.error));
        QCOMPARE(companiesOf(desk), book);
        QCOMPARE(companiesOf(m_server->cards(name)), server);
        QCOMPARE(r.counts, counts);
        // A photo added there stays there, whatever the book did.
        if (there == Act::EditPhoto)
            QVERIFY(m_server->cards(name).first().contains("PHOTO;ENCODING=b;TYPE=JPEG:"));
        // Once more: both sides agree, nothing moves.
        int requests = 0;
        // Shows that the first outcome is stable: a conflict settled on one side only would move
        // something again here.
        const SyncRun::Result again = desk.sync(&requests);
        QVERIFY2(again.completed, qPrintable(again.error));
        QCOMPARE(again.counts, SyncCounts());
        QCOMPARE(companiesOf(desk), book);
    }
};

// Runs with a QCoreApplication, which gives sockets an event loop without needing a display. The
// moc file is included because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestSyncRun)
#include "tst_syncrun.moc"
