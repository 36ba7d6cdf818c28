// The sync against a real Radicale.

#include "ShareFixture.h"

using namespace vb;
using namespace vb::test;

class TestSyncRun : public QObject {
    Q_OBJECT
    std::unique_ptr<RadicaleServer> m_server;
    int m_books = 0;

    QString newBook() {
        const QString name = QStringLiteral("book%1").arg(++m_books);
        if (!m_server->makeBook(name))
            qWarning("MKCOL %s failed", qPrintable(name));
        return name;
    }

private Q_SLOTS:
    void initTestCase() {
        m_server = std::make_unique<RadicaleServer>();
        QVERIFY2(m_server->ok(), qPrintable(m_server->log()));
    }
    void cleanupTestCase() { m_server.reset(); }

    void firstSyncAndNothingChanged() {
        const QString name = newBook();
        Desk desk(m_server->book(name));
        desk.add(texts({"Acme", "John", "Smith"}));
        desk.add(texts({"Brick Ltd"}));
        SyncRun::Result r = desk.sync();
        QVERIFY2(r.completed, qPrintable(r.error));
        QCOMPARE(r.counts.sent, 2);
        QCOMPARE(m_server->cards(name).size(), 2);
        int requests = 0;
        r = desk.sync(&requests);
        QVERIFY2(r.completed, qPrintable(r.error));
        QCOMPARE(r.counts, SyncCounts());
        QCOMPARE(requests, 1);
    }
};

QTEST_GUILESS_MAIN(TestSyncRun)
#include "tst_syncrun.moc"
