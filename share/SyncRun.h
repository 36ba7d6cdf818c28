#pragma once
// One sync of a shared book with its address book on the server.
//
//  1. The address book is found from DATA.share's URL, unless DATA.sync
//     already belongs to it (then the first request is already the listing).
//  2. Every record without a card gets its UID and the card's href, derived
//     from the UID, and the book and DATA.sync are put on disk: a sync that
//     is killed after a create finds the same href again, and the create's
//     If-None-Match makes it no duplicate.
//  3. The changes there are listed with sync-collection where the server
//     offers it, else with the ETags of a PROPFIND; changed cards are fetched
//     with addressbook-multiget.
//  4. Both sides are reconciled (below) and the book is changed.
//  5. The changes here go out: PUT with If-None-Match: * to create, PUT and
//     DELETE with If-Match to change and remove. A 412 means the card
//     changed meanwhile: it is fetched again and reconciled again.
//  6. The book and DATA.sync are saved; the sync token only moves on when
//     every change there was brought in.
//
// Reconciling: a card and its record are compared with what was last
// synced. Changed on one side only, the change goes to the other. Nothing is
// lost in a conflict: changed on both sides, the server's version takes the
// record's place and the book's version becomes a new record and a new card;
// deleted here and changed there, the card comes back; changed here and
// deleted there, the record is sent again as a new card. A change there that
// touches nothing the book keeps is no conflict: the book's change goes out
// on top of it. A record and a card that are new on both sides and equal are
// taken for one another, so a second book joining with a copy of the first
// makes no duplicates. The book never holds more than its 16380 records:
// cards beyond that stay on the server, never deleted for being missing
// here, and come in once there is room.
//
// A failure ends the sync with a message; what was done stays recorded and
// the rest is done next time. So does Cancel.

#include "share/CardDavClient.h"
#include "share/CardMapping.h"
#include "share/Discovery.h"
#include "share/SharedBook.h"
#include "share/SyncCounts.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <deque>
#include <functional>

namespace vb {

class SyncRun : public QObject {
    Q_OBJECT
public:
    // Picks one of several address books: its index, or -1 for none.
    using Chooser = std::function<int(const std::vector<Discovery::AddressBook>&)>;

    struct Result {
        bool completed = false;
        bool cancelled = false;
        bool needsPassword = false; // the server refused the password
        QString error;
        SyncCounts counts;
        // The summary line, or the error.
        QString line() const { return completed ? counts.line() : error; }
    };

    static constexpr int kMultigetBatch = 250;
    // Two keep a server busy: one is worked on while the next travels. More
    // only wait, and a server that writes one card at a time (Radicale, one
    // Python process) spends the more on each card the more wait at once: a
    // full book's first sync took 60 s with six, 53 s with two.
    static constexpr int kInFlight = 2;
    // Rounds of fetching again after 412s before the rest waits for the next sync.
    static constexpr int kRounds = 3;

    SyncRun(SharedBook& shared, CardDavClient& client, QObject* parent = nullptr);

    void setChooser(Chooser chooser) { m_chooser = std::move(chooser); }
    // The caller saves the book itself once the sync is over (at exit).
    void setSaveAtEnd(bool save) { m_saveAtEnd = save; }

    void start();
    void cancel();
    bool isRunning() const { return m_running; }
    const Result& result() const { return m_result; }

Q_SIGNALS:
    void progress(int done, int total);
    void finished();

private:
    enum class Remote { Unchanged, Changed, Deleted, Absent };
    struct Fetched {
        QByteArray etag;
        QByteArray card;
    };
    struct Op {
        enum Kind { Create, Update, Delete } kind;
        size_t entry;
        QByteArray card;
    };

    void discovered(const Discovery::Result& found);
    void prepare();
    void list(const QByteArray& token);
    void listed(const CardDavClient::Reply& reply, const QByteArray& token);
    void fetch(std::vector<QByteArray> hrefs);
    void fetchedBatch(const CardDavClient::Reply& reply, const std::vector<QByteArray>& asked);
    void fetched();
    void reconcile();
    void push();
    void pump();
    void opDone(const Op& op, const CardDavClient::Reply& reply);
    void roundDone();
    void fail(const CardDavClient::Reply& reply);
    void fail(const QString& error);
    // Ends every request still out; finish() follows once none is.
    void stop();
    void settle();
    void finish();

    // Reconciling, one entry or card at a time.
    Remote remoteOf(const SyncEntry& e) const;
    void reconcileEntry(size_t i);
    void newThere(const QByteArray& href, const Fetched& got);
    void bringIn(size_t i, const ContactTexts& texts);
    void applyTo(AddressRecord* rec, const ContactTexts& texts);
    void adopt(SyncEntry& e, const Fetched& got, const QByteArray& synced);
    size_t copyOf(const ContactTexts& texts);
    void forget(size_t i);
    bool claimPending(size_t claimer, const QByteArray& hash);
    void sent(size_t i, const QByteArray& card, const QByteArray& etag);
    std::pair<QByteArray, QByteArray> newIdentity() const;
    QUrl urlOf(const QByteArray& href) const;
    AddressRecord* recordOf(const SyncEntry& e) const;
    void indexHrefs();

    SharedBook& m_shared;
    CardDavClient& m_client;
    Discovery m_discovery;
    Chooser m_chooser;
    bool m_saveAtEnd = true;
    bool m_running = false;
    bool m_stopping = false;
    bool m_finished = false;
    bool m_busy = false;  // a discovery or listing request is out
    bool m_began = false; // the book and DATA.sync were put on disk for this sync
    Result m_result;

    QUrl m_base;
    QByteArray m_newToken;
    bool m_full = false;
    QHash<QByteArray, QByteArray> m_listed; // href -> ETag
    QSet<QByteArray> m_gone;
    QHash<QByteArray, Fetched> m_fetched;
    QSet<QByteArray> m_recheck; // refetched after a 412: reconciled again
    bool m_fetchComplete = true;
    int m_fetchesOut = 0;
    int m_round = 0;

    QHash<QByteArray, size_t> m_byHref;
    QHash<int32_t, AddressRecord*> m_records;
    // Records that need a new card, by the hash of their texts, in book
    // order: a new card there that equals one is taken as its card.
    QHash<QByteArray, std::deque<size_t>> m_pending;
    QHash<size_t, QByteArray> m_prepared; // the card a pending entry goes as, when not its own
    std::vector<bool> m_forgotten;

    std::deque<Op> m_ops;
    int m_opsOut = 0;
    QSet<QByteArray> m_refetch;
    int m_done = 0;
    int m_total = 0;
};

} // namespace vb
