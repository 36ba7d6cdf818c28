// Records and what the sync knows of their cards, across saves and loads:
// matched by their texts, equal records in order; a record deleted here is
// known as such at the next load; a book changed by another program deletes
// nothing on the server.

#include "ShareFixture.h"

#include <QFile>

using namespace vb;
using namespace vb::test;

namespace {

// Gives every record an entry of its own, as a sync does, with the record's
// Company Name as its href.
void giveEntries(Desk& desk) {
    SyncState& st = desk.shared().state();
    for (int p = 0; p < desk.records().count(); ++p) {
        SyncEntry e;
        e.href = desk.records().at(p).text(0) + QByteArray::number(p);
        e.card = "BEGIN:VCARD\r\nEND:VCARD\r\n";
        e.sequence = desk.records().at(p).sequence();
        st.entries.push_back(e);
    }
}

// The href each record's entry has now, in book order; "-" for none.
QList<QByteArray> hrefs(Desk& desk) {
    QList<QByteArray> out;
    for (int p = 0; p < desk.records().count(); ++p) {
        QByteArray href = "-";
        for (const SyncEntry& e : desk.shared().state().entries)
            if (e.sequence == desk.records().at(p).sequence())
                href = e.href;
        out << href;
    }
    return out;
}

} // namespace

class TestSharedBook : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void equalRecordsMatchInOrder() {
        Desk desk(QUrl("http://127.0.0.1:1/book/"));
        desk.add(texts({"Acme"}));
        desk.add(texts({"Acme"}));
        desk.add(texts({"Brick"}));
        giveEntries(desk);
        QVERIFY(desk.save());
        QVERIFY(QFile::exists(SyncState::fileFor(desk.bookPath())));
        desk.open();
        QVERIFY(!desk.shared().changedOutside());
        QCOMPARE(hrefs(desk), (QList<QByteArray>{"Acme0", "Acme1", "Brick2"}));
    }

    void editsMovesAndDeletesKeepTheirCards() {
        Desk desk(QUrl("http://127.0.0.1:1/book/"));
        desk.add(texts({"Acme"}));
        desk.add(texts({"Brick"}));
        desk.add(texts({"Crane"}));
        giveEntries(desk);
        // Acme edited so that it sorts last, Brick deleted.
        desk.edit(desk.find("Acme"), texts({"Zeta"}));
        desk.records().remove(desk.find("Brick"));
        QCOMPARE(hrefs(desk), (QList<QByteArray>{"Crane2", "Acme0"}));
        QVERIFY(desk.save());
        desk.open();
        QCOMPARE(hrefs(desk), (QList<QByteArray>{"Crane2", "Acme0"}));
        // Brick's entry stays, with no record: deleted here.
        const auto& entries = desk.shared().state().entries;
        const auto brick = std::find_if(entries.begin(), entries.end(),
                                        [](const SyncEntry& e) { return e.href == "Brick1"; });
        QVERIFY(brick != entries.end());
        QCOMPARE(brick->sequence, 0);
        QVERIFY(!brick->has(SyncEntry::Orphan));
    }

    void aBookChangedByAnotherProgram() {
        Desk desk(QUrl("http://127.0.0.1:1/book/"));
        desk.add(texts({"Acme"}));
        desk.add(texts({"Brick"}));
        giveEntries(desk);
        QVERIFY(desk.save());
        // Another program changes Brick in DATA.dat behind the sync's back.
        {
            ScriptedMessages quiet;
            quiet.setLenient(true);
            SequenceCounter seq;
            BookFile other(quiet, seq);
            other.create(desk.bookPath());
            other.load();
            auto rec = other.records().takeOut(1);
            rec->setTexts(std::vector<QByteArray>{"Brick Two"});
            other.records().file(std::move(rec));
            QVERIFY(other.save());
        }
        desk.open();
        QVERIFY(desk.shared().changedOutside());
        QCOMPARE(hrefs(desk), (QList<QByteArray>{"Acme0", "-"}));
        const SyncEntry& brick = desk.shared().state().entries.back();
        QCOMPARE(brick.href, QByteArray("Brick1"));
        QVERIFY(brick.has(SyncEntry::Orphan));
    }

    void anUnsharedBookWritesNothingBeside() {
        Desk desk(QUrl("http://127.0.0.1:1/book/"));
        QVERIFY(QFile::remove(ShareSettings::fileFor(desk.bookPath())));
        desk.open();
        QVERIFY(!desk.shared().isShared());
        desk.add(texts({"Acme"}));
        QVERIFY(desk.save());
        QVERIFY(!QFile::exists(SyncState::fileFor(desk.bookPath())));
    }
};

QTEST_GUILESS_MAIN(TestSharedBook)
#include "tst_sharedbook.moc"
