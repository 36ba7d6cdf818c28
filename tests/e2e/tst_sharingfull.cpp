// A full shared book through vellbook --sync, as cron runs it: its first
// sync, the other desk (vdirsyncer and khard) with every card, and the cards
// beyond the book's limit. Apart from the other sharing tests, as it takes
// the longest of them.

#include "Cron.h"
#include "tests/share/ShareFixture.h"
#include "tests/support/SecondClient.h"

using namespace vb;
using namespace vb::test;

class TestSharingFull : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(!qEnvironmentVariableIsEmpty("VELLBOOK")); }

    // A full book: its first sync, then khard lists all 16380 cards after
    // vdirsyncer's sync. Cards beyond the book's limit stay on the server,
    // the summary says how many, and they come in once there is room.
    void fullBook() {
        RadicaleServer server(true);
        QVERIFY(server.ok() && server.makeBook(QStringLiteral("full")));
        Desk desk(server.book(QStringLiteral("full")));
        desk.addNumbered(RecordList::kMaxCount);
        QVERIFY(desk.save());
        // The phone was set up while the address book was empty: vdirsyncer
        // finds it without listing its cards.
        SecondClient phone(server.book(QStringLiteral("full")), RadicaleServer::kUser,
                           RadicaleServer::kPassword);
        QVERIFY2(phone.ok(), qPrintable(phone.log()));
        Cron cron(desk.path());
        QCOMPARE(cron.run(), 0);
        QCOMPARE(cron.out, QString("sent 16380, received 0, deleted here 0, deleted there 0, "
                                   "conflicts 0\n"));
        QVERIFY2(phone.sync(), qPrintable(phone.log()));
        const QStringList listed = phone.list();
        QCOMPARE(listed.size(), RecordList::kMaxCount);
        QVERIFY(listed.filter(QStringLiteral("\tFirst Last\t")).size() == RecordList::kMaxCount);

        for (int i = 0; i < 3; ++i)
            QCOMPARE(server.put(QStringLiteral("full"), QStringLiteral("extra%1.vcf").arg(i),
                                QStringLiteral("BEGIN:VCARD\r\nVERSION:3.0\r\nUID:extra%1\r\n"
                                               "FN:Extra %1\r\nORG:Extra %1\r\nEND:VCARD\r\n")
                                    .arg(i)
                                    .toUtf8()),
                     201);
        QCOMPARE(cron.run(), 0);
        QCOMPARE(cron.out, QString("sent 0, received 0, deleted here 0, deleted there 0, "
                                   "conflicts 0; 3 cards not brought in: the book is full (16380 "
                                   "records)\n"));
        QCOMPARE(server.cards(QStringLiteral("full")).size(), RecordList::kMaxCount + 3);
        // Room for two: they come in, the third stays there.
        desk.open();
        desk.records().remove(0);
        desk.records().remove(0);
        QVERIFY(desk.save());
        QCOMPARE(cron.run(), 0);
        QCOMPARE(cron.out, QString("sent 0, received 2, deleted here 0, deleted there 2, "
                                   "conflicts 0; 1 cards not brought in: the book is full (16380 "
                                   "records)\n"));
        QCOMPARE(server.cards(QStringLiteral("full")).size(), RecordList::kMaxCount + 1);
        QCOMPARE(companiesOf(desk.bookPath()).size(), RecordList::kMaxCount);
    }
};

QTEST_GUILESS_MAIN(TestSharingFull)
#include "tst_sharingfull.moc"
