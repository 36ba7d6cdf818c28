// Find Duplicates' merge, in a shared book: it reaches the server as what it
// is to the book, one record changed and the others deleted.

#include "book/AppState.h"
#include "book/DuplicatesModel.h"
#include "core/FieldCatalog.h"
#include "tests/share/ShareFixture.h"

using namespace vb;
using namespace vb::test;

// Merges two duplicate records in a book shared through a Radicale server and checks what the next
// sync does. The first sync gives both records their cards, so the second has something to compare
// with. Between the two, one record is edited and DuplicatesModel merges the pair. The shared book
// observes the book from before it is opened.
class TestDuplicateMerge : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aMergeSyncsAsAnEditAndADeletion() {
        RadicaleServer server;
        QVERIFY2(server.ok() && server.makeBook(QStringLiteral("dup")), qPrintable(server.log()));
        QTemporaryDir dir;
        ScriptedMessages messages;
        messages.setLenient(true);
        AppState state(messages, dir.path());
        SharedBook shared(state.book());
        state.book().setObserver(&shared);
        ShareSettings s;
        s.url = server.book(QStringLiteral("dup")).toString();
        s.user = QString::fromLatin1(RadicaleServer::kUser);
        // The settings must lie beside DATA.dat before openBook(), the same order that Desk keeps.
        QVERIFY(s.save(ShareSettings::fileFor(dir.filePath(QStringLiteral("DATA.dat"))), {}));
        state.openBook();
        for (const char* email : {"ann@acme.example", "ann@acme.example"}) {
            auto rec = state.book().newRecord();
            // The list has a place for every field, so it can be indexed by field id, and what is
            // not set stays empty.
            std::vector<QByteArray> t(FieldCatalog::kFieldCount);
            t[FieldId::CompanyName] = "Acme";
            t[FieldId::FirstName] = "Ann";
            t[FieldId::Email] = email;
            rec->setTexts(t);
            state.book().records().file(std::move(rec));
        }
        auto sync = [&shared] { return runSync(shared, RadicaleServer::kPassword); };
        QCOMPARE(sync().counts.sent, 2);
        QCOMPARE(server.cards(QStringLiteral("dup")).size(), 2);

        DuplicatesModel duplicates(state);
        QCOMPARE(duplicates.groupCount(), 1);
        // The kept record gets a phone number of the other one's.
        auto rec = state.book().records().takeOut(1);
        // setTexts() gets the full list again, so the present texts are copied first. Starting
        // from an empty list would lose the name and e-mail that make the two records duplicates.
        std::vector<QByteArray> t(FieldCatalog::kFieldCount);
        for (int f = 0; f < FieldCatalog::kFieldCount; ++f)
            t[size_t(f)] = rec->text(f);
        t[FieldId::Phone1] = "0207 946 0000";
        rec->setTexts(t);
        state.book().records().file(std::move(rec));
        // The first model was built before the edit, so the merge uses one built from the records
        // as they are now.
        DuplicatesModel again(state);
        QVERIFY(again.merge());
        QCOMPARE(state.book().records().count(), 1);

        const SyncRun::Result r = sync();
        QVERIFY2(r.completed, qPrintable(r.error));
        // Two cards sent and none deleted would mean the merge was taken for new records, and a
        // conflict would mean the sync saw changes on both sides.
        QCOMPARE(r.counts.sent, 1);
        QCOMPARE(r.counts.deletedThere, 1);
        QCOMPARE(r.counts.conflicts, 0);
        const QMap<QString, QByteArray> cards = server.cards(QStringLiteral("dup"));
        QCOMPARE(cards.size(), 1);
        QVERIFY(cards.first().contains("0207 946 0000"));
    }
};

QTEST_GUILESS_MAIN(TestDuplicateMerge)
#include "tst_duplicatemerge.moc"
