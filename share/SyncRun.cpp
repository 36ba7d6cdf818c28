/*
 * Syncs a book's records with the cards of a CardDAV address book, in both directions. start()
 * finds the collection, prepare() gives new records an entry and saves, and list() and fetch()
 * learn what changed on the server. reconcile() then settles each entry, and push() and pump()
 * send what the server lacks. roundDone() goes back to fetch() for cards that changed meanwhile,
 * or ends in finish(). Queues and maps name entries by index, so during this work forget() only
 * marks an entry, and finish() removes it.
 */
#include "share/SyncRun.h"

#include "share/CardMerge.h"
#include "share/DavXml.h"
#include "share/FieldsHash.h"

#include <QDateTime>
#include <QUuid>
#include <algorithm>

namespace vb {

namespace {

std::span<const QByteArray> span(const ContactTexts& texts) {
    return std::span<const QByteArray>(texts.data(), texts.size());
}

// Answers to a listing with a token after which listed() tries once more without one. Others, such
// as 401 or 500, end the run, since dropping the token would not help there.
bool tokenRefused(int status) {
    return status == 400 || status == 403 || status == 409 || status == 412 || status == 422;
}

} // namespace

SyncRun::SyncRun(SharedBook& shared, CardDavClient& client, QObject* parent)
    : QObject(parent), m_shared(shared), m_client(client), m_discovery(client) {}

// Can emit finished() before it returns: a book that is not shared goes through fail(), stop() and
// settle() to finish() at once. A caller connects first and asks isRunning() afterwards.
void SyncRun::start() {
    m_result = Result();
    m_running = true;
    m_stopping = false;
    m_finished = false;
    m_began = false;
    m_listed.clear();
    m_gone.clear();
    m_fetched.clear();
    m_recheck.clear();
    m_refetch.clear();
    m_ops.clear();
    m_fetchComplete = true;
    m_full = false;
    m_round = 0;
    m_done = m_total = 0;
    if (!m_shared.isShared() || !m_shared.book().hasList())
        return fail(QStringLiteral("This book is not shared: set it up with Share... in the "
                                   "Options."));
    const QUrl url = Discovery::collectionUrl(QUrl(m_shared.settings().url));
    if (const QString refusal = CardDavClient::refusal(url); !refusal.isEmpty())
        return fail(refusal);
    const SyncState& st = m_shared.state();
    // The address book is the one of the last sync, so discovery is skipped. Otherwise
    // discovered() stores the address it found in both the settings and the state.
    if (!st.addressBook.isEmpty() && st.addressBook == url.toString(QUrl::FullyEncoded)) {
        m_base = url;
        return prepare();
    }
    // Marks a request as outstanding, which keeps settle() from finishing. The callback clears it
    // before it goes on, or a stop inside discovered() could not end the run.
    m_busy = true;
    m_discovery.run(url, [this](const Discovery::Result& found) {
        m_busy = false;
        discovered(found);
    });
}

void SyncRun::cancel() {
    if (!m_running || m_stopping)
        return;
    m_result.cancelled = true;
    m_result.error = QStringLiteral("The sync was cancelled: what it did is kept, and the rest "
                                    "is done at the next sync.");
    stop();
}

// Replies may still come in after this; each one counts itself off and calls settle() again, and
// the last of them ends the run.
void SyncRun::stop() {
    m_stopping = true;
    m_client.cancelAll();
    settle();
}

// Waits for every outstanding request, because the callbacks use this object and indexes into the
// entries, which finish() renumbers.
void SyncRun::settle() {
    if (m_stopping && !m_busy && m_opsOut == 0 && m_fetchesOut == 0)
        finish();
}

// The first error is kept: requests broken off by stop() may report failures of their own, which
// must not hide the cause.
void SyncRun::fail(const QString& error) {
    if (m_result.error.isEmpty())
        m_result.error = error;
    if (!m_running)
        return;
    stop();
}

// needsPassword is set before the error is passed on, since fail() may run right through to
// finish() and its signal.
void SyncRun::fail(const CardDavClient::Reply& reply) {
    if (m_result.error.isEmpty())
        m_result.needsPassword = reply.status == 401;
    fail(CardDavClient::describe(reply));
}

void SyncRun::discovered(const Discovery::Result& found) {
    if (m_stopping)
        return settle();
    if (found.books.empty()) {
        m_result.needsPassword = found.failed.status == 401;
        return fail(found.error);
    }
    size_t pick = 0;
    // A single address book is taken without asking. With several, a missing chooser, a negative
    // answer or one past the end fails the run and lists the names.
    if (found.books.size() > 1) {
        const int chosen = m_chooser ? m_chooser(found.books) : -1;
        if (chosen < 0 || size_t(chosen) >= found.books.size()) {
            QStringList names;
            for (const Discovery::AddressBook& b : found.books) {
                const QString url = b.url.toDisplayString();
                names << (b.name.isEmpty()
                              ? url
                              : b.name + QStringLiteral(" (") + url + QLatin1Char(')'));
            }
            return fail(QStringLiteral("The server offers several address books; choose one "
                                       "with Share... in the Options: ") +
                        names.join(QStringLiteral(", ")));
        }
        pick = size_t(chosen);
    }
    const Discovery::AddressBook& book = found.books[pick];
    SyncState& st = m_shared.state();
    const QString url = book.url.toString(QUrl::FullyEncoded);
    if (st.addressBook != url) {
        // What was known of another address book's cards says nothing of
        // this one's: every record is new to it, and nothing is deleted.
        st.entries.clear();
        st.syncToken.clear();
        st.addressBook = url;
    }
    st.syncCollection = book.syncCollection;
    m_base = book.url;
    ShareSettings settings = m_shared.settings();
    if (settings.url != url) {
        settings.url = url;
        if (!m_shared.setSettings(settings))
            return fail(QStringLiteral("Could not save %1.")
                            .arg(ShareSettings::fileFor(m_shared.book().fileName())));
    }
    prepare();
}

// UID and path share one UUID. With U for it and the collection path /dav/book/, the result is
// "urn:uuid:U" and "/dav/book/U.vcf". Nothing is put between path and UUID, so the path must end
// in a slash.
std::pair<QByteArray, QByteArray> SyncRun::newIdentity() const {
    const QByteArray uuid = QUuid::createUuid().toByteArray(QUuid::WithoutBraces);
    return {"urn:uuid:" + uuid,
            DavXml::pathOf(m_base, m_base.path(QUrl::FullyEncoded).toUtf8()) + uuid + ".vcf"};
}

QUrl SyncRun::urlOf(const QByteArray& href) const {
    return m_base.resolved(QUrl::fromEncoded(href));
}

// Gives every record that no entry refers to an entry with an empty card. Being unconfirmed, it
// counts as absent on the server and leads to a create later.
void SyncRun::prepare() {
    SyncState& st = m_shared.state();
    QSet<int32_t> known;
    for (const SyncEntry& e : st.entries)
        if (e.sequence != 0)
            known.insert(e.sequence);
    const RecordList& records = m_shared.book().records();
    for (int p = 0; p < records.count(); ++p) {
        const int32_t seq = records.at(p).sequence();
        if (known.contains(seq))
            continue;
        SyncEntry e;
        std::tie(e.uid, e.href) = newIdentity();
        e.sequence = seq;
        st.entries.push_back(std::move(e));
    }
    // The new identities are saved before anything is sent. If the program ends after the server
    // took a create, the next sync finds the card under the same path instead of making a second
    // one.
    if (!m_shared.checkpoint())
        return fail(QStringLiteral("The book could not be saved, so nothing was synced."));
    m_began = true;
    m_fetchComplete = true;
    list(st.syncCollection ? st.syncToken : QByteArray());
}

void SyncRun::list(const QByteArray& token) {
    const SyncState& st = m_shared.state();
    // Only a listing from the start shows every card, so only then does a missing path mean a
    // deleted card. Later parts of such a listing carry a token and leave m_full set.
    if (token.isEmpty())
        m_full = true;
    m_busy = true;
    auto done = [this, token](const CardDavClient::Reply& r) {
        m_busy = false;
        listed(r, token);
    };
    if (st.syncCollection)
        m_client.report(m_base, 0, DavXml::syncCollection(token), done);
    else
        m_client.propfind(m_base, 1, DavXml::etagProps(), done);
}

void SyncRun::listed(const CardDavClient::Reply& r, const QByteArray& token) {
    if (m_stopping)
        return settle();
    SyncState& st = m_shared.state();
    if (!r.ok() || r.status != 207) {
        // A token the server no longer knows: list everything.
        if (st.syncCollection && !token.isEmpty() && r.failure == CardDavClient::Failure::None &&
            tokenRefused(r.status) && !m_full) {
            // What earlier parts reported is dropped, since the new listing starts from nothing.
            // list({}) sets m_full, and the condition above then prevents a second restart.
            m_listed.clear();
            m_gone.clear();
            return list({});
        }
        return fail(r);
    }
    const std::optional<DavMultistatus> ms = DavXml::parse(r.body);
    if (!ms)
        return fail(
            QStringLiteral("The server %1 gave an answer that is not WebDAV.").arg(m_base.host()));
    const QByteArray self = DavXml::pathOf(m_base, m_base.path(QUrl::FullyEncoded).toUtf8());
    bool truncated = false;
    for (const DavResource& res : ms->resources) {
        const QByteArray path = DavXml::pathOf(m_base, res.href);
        // The collection itself and collections inside it are not cards. A 507 on one of them says
        // that the answer was cut short.
        if (path == self || res.collection) {
            truncated = truncated || res.status == 507;
            continue;
        }
        // A path is in m_gone or in m_listed, not in both: when several parts name it, the last
        // one counts. A status that is neither 404 nor 2xx changes nothing.
        if (res.status == 404) {
            m_gone.insert(path);
            m_listed.remove(path);
        } else if (res.status == 0 || (res.status >= 200 && res.status <= 299)) {
            m_listed.insert(path, res.etag);
            m_gone.remove(path);
        }
    }
    if (st.syncCollection) {
        // Kept aside until finish(), so that a run that breaks off asks again from the old token.
        // Going on requires a token other than the one just used, or the same part would be asked
        // for without end.
        m_newToken = ms->syncToken;
        // The server answers a long list in parts, each with the token to go on from.
        if (truncated && !ms->syncToken.isEmpty() && ms->syncToken != token)
            return list(ms->syncToken);
    }
    indexHrefs();
    std::vector<QByteArray> want;
    // Fetches cards whose path is unknown, whose entry is unconfirmed or whose version differs.
    // With "v1" stored, a listed "v2" is fetched and a listed "v1" is not.
    for (auto it = m_listed.cbegin(); it != m_listed.cend(); ++it) {
        const auto e = m_byHref.constFind(it.key());
        if (e == m_byHref.cend() || !st.entries[*e].confirmed() ||
            st.entries[*e].etag != it.value())
            want.push_back(it.key());
    }
    std::sort(want.begin(), want.end());
    fetch(std::move(want));
}

// Also serves the later rounds, so m_total grows by each call instead of being set. With nothing
// to fetch it goes straight on to fetched().
void SyncRun::fetch(std::vector<QByteArray> hrefs) {
    m_total += int(hrefs.size());
    Q_EMIT progress(m_done, m_total);
    if (hrefs.empty())
        return fetched();
    // std::min cuts the last batch to what is left: if kMultigetBatch were 50, 120 paths would go
    // out as 50, 50 and 20.
    for (size_t at = 0; at < hrefs.size(); at += kMultigetBatch) {
        std::vector<QByteArray> batch(hrefs.begin() + qsizetype(at),
                                      hrefs.begin() +
                                          qsizetype(std::min(hrefs.size(), at + kMultigetBatch)));
        ++m_fetchesOut;
        m_client.report(m_base, 1, DavXml::multiget(batch),
                        [this, batch](const CardDavClient::Reply& r) { fetchedBatch(r, batch); });
    }
}

void SyncRun::fetchedBatch(const CardDavClient::Reply& r, const std::vector<QByteArray>& asked) {
    --m_fetchesOut;
    if (m_stopping)
        return settle();
    if (!r.ok() || r.status != 207)
        return fail(r);
    const std::optional<DavMultistatus> ms = DavXml::parse(r.body);
    if (!ms)
        return fail(
            QStringLiteral("The server %1 gave an answer that is not WebDAV.").arg(m_base.host()));
    QSet<QByteArray> answered;
    for (const DavResource& res : ms->resources) {
        const QByteArray path = DavXml::pathOf(m_base, res.href);
        answered.insert(path);
        if (res.status == 404 || (res.addressData.isEmpty() && res.status != 0 &&
                                  (res.status < 200 || res.status > 299))) {
            // The card went away between listing and fetch. Moved to m_gone, it is Deleted for
            // remoteOf() if its entry was confirmed.
            m_gone.insert(path);
            m_listed.remove(path);
        } else if (!res.addressData.isEmpty()) {
            m_fetched.insert(path, Fetched{res.etag, res.addressData});
        }
        ++m_done;
    }
    // A card the server left out of its answer is not known yet: the token
    // stays, so that it is asked for again next time.
    for (const QByteArray& href : asked)
        if (!answered.contains(href))
            m_fetchComplete = false;
    Q_EMIT progress(m_done, m_total);
    if (m_fetchesOut == 0)
        fetched();
}

void SyncRun::fetched() {
    reconcile();
    m_recheck.clear();
    push();
}

// Rebuilds the map from path to entry index. resize() adds unmarked places for new entries and
// keeps the marks already set; forgotten entries are left out, so their paths count as unknown.
void SyncRun::indexHrefs() {
    m_byHref.clear();
    const std::vector<SyncEntry>& entries = m_shared.state().entries;
    m_forgotten.resize(entries.size(), false);
    for (size_t i = 0; i < entries.size(); ++i)
        if (!m_forgotten[i])
            m_byHref.insert(entries[i].href, i);
}

// Null also when the entry names a record that is no longer in the book. This is how
// reconcileEntry() notices that a record was deleted here.
AddressRecord* SyncRun::recordOf(const SyncEntry& e) const {
    return e.sequence != 0 ? m_records.value(e.sequence) : nullptr;
}

// The order of the tests matters. A fetched card is Changed even for an unconfirmed entry, which
// covers a create whose answer was lost. An unconfirmed entry is otherwise Absent and never
// Deleted, so no record is removed because its card never arrived.
SyncRun::Remote SyncRun::remoteOf(const SyncEntry& e) const {
    if (m_fetched.contains(e.href))
        return Remote::Changed;
    // After a listing from a token, a path in neither set is unchanged. After a full one, a path
    // missing from m_listed is deleted.
    const bool there = !m_gone.contains(e.href) && (!m_full || m_listed.contains(e.href));
    if (!e.confirmed())
        return Remote::Absent;
    return there ? Remote::Unchanged : Remote::Deleted;
}

void SyncRun::reconcile() {
    std::vector<SyncEntry>& entries = m_shared.state().entries;
    RecordList& list = m_shared.book().records();
    m_records.clear();
    for (int p = 0; p < list.count(); ++p)
        m_records.insert(list.at(p).sequence(), &list.at(p));
    indexHrefs();
    m_pending.clear();
    // The first round looks at every entry, later rounds only at those whose cards were fetched
    // again.
    const bool everything = m_round == 0;
    // Queues all records without a card, by the hash of their texts, before any entry is settled.
    // An equal card found later can then take over the record instead of adding a duplicate.
    for (size_t i = 0; i < entries.size(); ++i) {
        const SyncEntry& e = entries[i];
        if (m_forgotten[i] || !(everything || m_recheck.contains(e.href)))
            continue;
        if (const AddressRecord* rec = recordOf(e); rec && remoteOf(e) == Remote::Absent)
            m_pending[FieldsHash::of(*rec)].push_back(i);
    }
    // copyOf() appends entries while the loop runs. These are already queued as creates and must
    // not be reconciled as well, so the end is fixed here.
    const size_t before = entries.size();
    for (size_t i = 0; i < before; ++i)
        if (!m_forgotten[i] && (everything || m_recheck.contains(entries[i].href)))
            reconcileEntry(i);

    // New cards there, in a fixed order.
    std::vector<QByteArray> fresh;
    for (auto it = m_fetched.cbegin(); it != m_fetched.cend(); ++it)
        if (!m_byHref.contains(it.key()))
            fresh.push_back(it.key());
    std::sort(fresh.begin(), fresh.end());
    for (const QByteArray& href : fresh)
        newThere(href, m_fetched.value(href));

    // Cards of records another program changed: a record equal to one takes
    // it; the others come back.
    for (size_t i = 0; i < entries.size(); ++i) {
        if (m_forgotten[i] || !entries[i].has(SyncEntry::Orphan))
            continue;
        const std::optional<MappedCard> mc = CardMapping::read(entries[i].card);
        if (!mc)
            continue;
        if (!claimPending(i, FieldsHash::of(mc->texts)))
            bringIn(i, mc->texts);
        entries[i].flags &= ~SyncEntry::Orphan;
    }
}

// Weighs three hashes: the record now (here), the fetched card (there) and what both last agreed
// on (e.synced). Changes to the book are made at once, those for the server are queued in m_ops or
// m_pending.
void SyncRun::reconcileEntry(size_t i) {
    std::vector<SyncEntry>& entries = m_shared.state().entries;
    SyncCounts& counts = m_result.counts;
    const Remote remote = remoteOf(entries[i]);
    std::optional<MappedCard> mc;
    Fetched got;
    QByteArray there;
    if (remote == Remote::Changed) {
        got = m_fetched.value(entries[i].href);
        mc = CardMapping::read(got.card);
        // A card that gives the book nothing is left as it is.
        if (!mc)
            return;
        there = FieldsHash::of(mc->texts);
    }
    // This reference holds only until entries grows. copyOf() makes it grow, so it is called last
    // in its branch.
    SyncEntry& e = entries[i];

    // These entries have no record by their nature, so the test for a missing record below must
    // not see them: it would delete their cards. A held card gets another try at a place in the
    // book; an orphan waits for the end of reconcile().
    if (e.has(SyncEntry::Held) || e.has(SyncEntry::Orphan)) {
        if (remote == Remote::Deleted)
            return forget(i);
        if (mc)
            adopt(e, got, there);
        if (e.has(SyncEntry::Held))
            if (const std::optional<MappedCard> held = CardMapping::read(e.card))
                bringIn(i, held->texts);
        return;
    }

    AddressRecord* rec = recordOf(e);
    if (!rec) {
        if (!e.confirmed()) {
            // A create of a record deleted since: if it reached the server,
            // the card goes again.
            if (!mc)
                return forget(i);
            adopt(e, got, there);
            m_ops.push_back({Op::Delete, i, {}});
            return;
        }
        switch (remote) {
        // Deleted here and untouched there. The entry is forgotten only in opDone(), once the
        // server has answered.
        case Remote::Unchanged:
            m_ops.push_back({Op::Delete, i, {}});
            return;
        case Remote::Changed:
            // Deleted here, changed there: the card comes back.
            adopt(e, got, there);
            ++counts.conflicts;
            return bringIn(i, mc->texts);
        case Remote::Deleted:
        case Remote::Absent:
            return forget(i);
        }
        return;
    }

    const QByteArray here = FieldsHash::of(*rec);
    // Compares with the last agreed texts, so a record changed and then changed back counts as
    // unchanged.
    const bool changedHere = here != e.synced;
    switch (remote) {
    case Remote::Absent:
        return; // a create, once no card there has claimed it
    case Remote::Unchanged: {
        if (!changedHere)
            return;
        const std::optional<MappedCard> base = CardMapping::read(e.card);
        const ContactTexts now = FieldsHash::textsOf(*rec);
        // The update builds on the last card the server had; only if that cannot be read is a new
        // one made under the same UID.
        m_ops.push_back(
            {Op::Update, i, base ? CardMerge::merged(*base, now) : CardMerge::fresh(now, e.uid)});
        return;
    }
    // Say both last agreed on A. Record A and card B: the record takes B. Record B and card A: the
    // record's B goes out. Both B: only the entry is brought up to date. Record B and card C: the
    // record becomes C, and B lives on as a copy with a card of its own.
    case Remote::Changed:
        if (there == here)
            return adopt(e, got, there);
        if (e.confirmed() && !changedHere) {
            applyTo(rec, mc->texts);
            adopt(e, got, there);
            ++counts.received;
            return;
        }
        if (e.confirmed() && there == e.synced) {
            // Changed there only where the book keeps nothing: the book's
            // change goes out on top of it.
            adopt(e, got, there);
            m_ops.push_back({Op::Update, i, CardMerge::merged(*mc, FieldsHash::textsOf(*rec))});
            return;
        }
        {
            // Changed on both sides: the server's version takes the
            // record's place, the book's becomes a record and a card of its own.
            const ContactTexts mine = FieldsHash::textsOf(*rec);
            applyTo(rec, mc->texts);
            adopt(entries[i], got, there);
            ++counts.received;
            ++counts.conflicts;
            copyOf(mine);
        }
        return;
    case Remote::Deleted: {
        if (!changedHere) {
            RecordList& list = m_shared.book().records();
            if (const int at = list.indexOf(rec); at >= 0)
                list.remove(at);
            // The map points at the record just removed, and a later lookup must not find it.
            m_records.remove(e.sequence);
            ++counts.deletedHere;
            return forget(i);
        }
        // Changed here, deleted there: the record goes again as a new card.
        ++counts.conflicts;
        const std::optional<MappedCard> base = CardMapping::read(e.card);
        const ContactTexts now = FieldsHash::textsOf(*rec);
        // The entry changes its path, so the index must follow. The card is prepared while e.card
        // is still there to build on; clearing the fields afterwards makes the entry unconfirmed,
        // as for any new record.
        m_byHref.remove(e.href);
        std::tie(e.uid, e.href) = newIdentity();
        m_byHref.insert(e.href, i);
        m_prepared.insert(i, base ? CardMerge::merged(*base, now, e.uid)
                                  : CardMerge::fresh(now, e.uid));
        e.etag.clear();
        e.card.clear();
        e.synced.clear();
        m_pending[here].push_back(i);
        return;
    }
    }
}

// Makes an entry for a card on a path that no live entry has, and gives it a record: a waiting one
// with equal texts if there is one, else a new one.
void SyncRun::newThere(const QByteArray& href, const Fetched& got) {
    std::vector<SyncEntry>& entries = m_shared.state().entries;
    const std::optional<MappedCard> mc = CardMapping::read(got.card);
    SyncEntry e;
    e.href = href;
    e.etag = got.etag;
    e.card = got.card;
    if (mc) {
        e.uid = CardMapping::uidOf(*mc);
        e.synced = FieldsHash::of(mc->texts);
    } else {
        // Nothing the book can keep: it stays on the server, known, so that
        // it is not fetched again until it changes.
        e.flags = SyncEntry::Held;
    }
    // entries and m_forgotten grow together, as both are read with the same index.
    entries.push_back(std::move(e));
    m_forgotten.push_back(false);
    const size_t i = entries.size() - 1;
    m_byHref.insert(href, i);
    if (mc && !claimPending(i, entries[i].synced))
        bringIn(i, mc->texts);
}

// Gives the claimer the record of the longest waiting entry with these texts and forgets that
// entry, so its create is not sent. Each entry is claimed once: with two equal records and two
// equal new cards, each card gets a record of its own.
bool SyncRun::claimPending(size_t claimer, const QByteArray& hash) {
    auto it = m_pending.find(hash);
    while (it != m_pending.end() && !it->empty()) {
        const size_t k = it->front();
        it->pop_front();
        if (m_forgotten[k])
            continue;
        std::vector<SyncEntry>& entries = m_shared.state().entries;
        entries[claimer].sequence = entries[k].sequence;
        // The waiting entry was a copy that the full book could not take. The claimer has no
        // record either and is held, so that its card is not deleted for lacking one.
        if (entries[claimer].sequence == 0)
            entries[claimer].flags |= SyncEntry::Held;
        m_prepared.remove(k);
        forget(k);
        return true;
    }
    return false;
}

// Makes a new record for the card of entry i. If the book does not take it, the entry is held: its
// card stays on the server and a later sync tries again.
void SyncRun::bringIn(size_t i, const ContactTexts& texts) {
    SyncEntry& e = m_shared.state().entries[i];
    e.flags &= ~SyncEntry::Orphan;
    std::unique_ptr<AddressRecord> rec = m_shared.book().newRecord();
    rec->setTexts(span(texts));
    // file() is handed the owning pointer, so a plain one is kept to reach the record afterwards.
    // It is used only when the result is Filed.
    AddressRecord* const filed = rec.get();
    switch (m_shared.book().records().file(rec)) {
    case RecordList::FileResult::Filed:
        e.sequence = filed->sequence();
        e.flags &= ~SyncEntry::Held;
        m_records.insert(e.sequence, filed);
        ++m_result.counts.received;
        return;
    case RecordList::FileResult::Full:
        ++m_result.counts.notBroughtIn;
        [[fallthrough]];
    case RecordList::FileResult::Dropped:
        e.sequence = 0;
        e.flags |= SyncEntry::Held;
        return;
    }
}

// The record is taken out, changed and filed again, not altered in place, so that the list files
// it by its new texts. Does nothing for a record that is not in the list.
void SyncRun::applyTo(AddressRecord* rec, const ContactTexts& texts) {
    RecordList& list = m_shared.book().records();
    const int at = list.indexOf(rec);
    if (at < 0)
        return;
    std::unique_ptr<AddressRecord> out = list.takeOut(at);
    out->setTexts(span(texts));
    list.file(out);
}

// Version, card and hash change together; synced must be the hash of the texts in got.card, or the
// next comparison goes wrong. A card without a UID leaves the entry's own in place.
void SyncRun::adopt(SyncEntry& e, const Fetched& got, const QByteArray& synced) {
    e.etag = got.etag;
    e.card = got.card;
    e.synced = synced;
    const std::optional<MappedCard> mc = CardMapping::read(got.card);
    const QByteArray uid = mc ? CardMapping::uidOf(*mc) : QByteArray();
    if (!uid.isEmpty())
        e.uid = uid;
}

// Makes a record and an unconfirmed entry for the book's side of a conflict. Nothing is sent here:
// the entry waits in m_pending, where an equal new card may still claim it, and push() creates the
// rest.
size_t SyncRun::copyOf(const ContactTexts& texts) {
    std::vector<SyncEntry>& entries = m_shared.state().entries;
    SyncEntry e;
    std::tie(e.uid, e.href) = newIdentity();
    std::unique_ptr<AddressRecord> rec = m_shared.book().newRecord();
    rec->setTexts(span(texts));
    AddressRecord* const filed = rec.get();
    const bool in = m_shared.book().records().file(rec) == RecordList::FileResult::Filed;
    if (in) {
        e.sequence = filed->sequence();
        m_records.insert(e.sequence, filed);
    }
    const QByteArray uid = e.uid;
    entries.push_back(std::move(e));
    m_forgotten.push_back(false);
    const size_t i = entries.size() - 1;
    m_byHref.insert(entries[i].href, i);
    // A copy the full book cannot take still goes to the server.
    if (!in)
        m_prepared.insert(i, CardMerge::fresh(texts, uid));
    m_pending[FieldsHash::of(texts)].push_back(i);
    return i;
}

// Marks the entry and leaves it in its place, so that other indexes stay right. The path is taken
// from the map only if it still leads to this entry.
void SyncRun::forget(size_t i) {
    m_forgotten[i] = true;
    const QByteArray& href = m_shared.state().entries[i].href;
    const auto it = m_byHref.find(href);
    if (it != m_byHref.end() && *it == i)
        m_byHref.erase(it);
}

// Runs after reconcile(), when new cards have had their chance to claim. What still waits in
// m_pending becomes creates, behind the updates and deletes already queued.
void SyncRun::push() {
    std::vector<size_t> creates;
    for (const std::deque<size_t>& waiting : std::as_const(m_pending))
        for (size_t k : waiting)
            if (!m_forgotten[k])
                creates.push_back(k);
    m_pending.clear();
    // m_pending is ordered by hash; sorting the indexes sends the creates in the order of the
    // entries.
    std::sort(creates.begin(), creates.end());
    const std::vector<SyncEntry>& entries = m_shared.state().entries;
    for (size_t k : creates) {
        // A prepared card goes first: it may build on an older card, or belong to a copy without a
        // record. With neither card nor record there is nothing to send.
        QByteArray card = m_prepared.take(k);
        if (card.isEmpty()) {
            const AddressRecord* rec = recordOf(entries[k]);
            if (!rec)
                continue;
            card = CardMerge::fresh(FieldsHash::textsOf(*rec), entries[k].uid);
        }
        m_ops.push_back({Op::Create, k, card});
    }
    m_total += int(m_ops.size());
    Q_EMIT progress(m_done, m_total);
    pump();
}

// Keeps up to kInFlight requests under way. Each reply comes back here through opDone(), and the
// round ends only when nothing is queued or outstanding.
void SyncRun::pump() {
    if (m_stopping)
        return settle();
    const std::vector<SyncEntry>& entries = m_shared.state().entries;
    while (m_opsOut < kInFlight && !m_ops.empty()) {
        const Op op = std::move(m_ops.front());
        m_ops.pop_front();
        ++m_opsOut;
        const SyncEntry& e = entries[op.entry];
        auto done = [this, op](const CardDavClient::Reply& r) { opDone(op, r); };
        switch (op.kind) {
        // A create names no version, an update or a delete names the last one known. If the card
        // is no longer in that version, the server can refuse with 412, and the other side's
        // change is not overwritten.
        case Op::Create:
            m_client.put(urlOf(e.href), op.card, {}, done);
            break;
        case Op::Update:
            m_client.put(urlOf(e.href), op.card, e.etag, done);
            break;
        case Op::Delete:
            m_client.remove(urlOf(e.href), e.etag, done);
            break;
        }
        // A reply handled within the call may have stopped the run, so nothing more may go out.
        if (m_stopping)
            return;
    }
    if (m_opsOut == 0 && m_ops.empty())
        roundDone();
}

// After a stop the reply is counted but not applied. The entry keeps what it knew, and the next
// sync compares it with the server again.
void SyncRun::opDone(const Op& op, const CardDavClient::Reply& r) {
    --m_opsOut;
    ++m_done;
    Q_EMIT progress(m_done, m_total);
    if (m_stopping)
        return settle();
    SyncEntry& e = m_shared.state().entries[op.entry];
    SyncCounts& counts = m_result.counts;
    if (r.failure == CardDavClient::Failure::None && r.status == 412) {
        // Changed there meanwhile (or, for a create, there already).
        m_refetch.insert(e.href);
        return pump();
    }
    switch (op.kind) {
    case Op::Create:
    case Op::Update:
        // The card was deleted there meanwhile. The next round's fetch gets a 404 for it,
        // remoteOf() says Deleted, and the changed record goes out again under a new identity.
        if (op.kind == Op::Update && r.failure == CardDavClient::Failure::None && r.status == 404) {
            m_refetch.insert(e.href);
            break;
        }
        if (!r.ok())
            return fail(r);
        sent(op.entry, op.card, r.etag);
        ++counts.sent;
        break;
    case Op::Delete:
        // A 404 also reaches the goal, as the card is gone, but it is not counted as deleted by
        // this sync.
        if (r.ok())
            ++counts.deletedThere;
        else if (r.failure != CardDavClient::Failure::None || r.status != 404)
            return fail(r);
        forget(op.entry);
        break;
    }
    pump();
}

// The card sent becomes the new base for comparison. If the server named no version, the stored
// one is empty, and the next listing that names one has the card fetched again.
void SyncRun::sent(size_t i, const QByteArray& card, const QByteArray& etag) {
    SyncEntry& e = m_shared.state().entries[i];
    e.card = card;
    e.etag = etag;
    const std::optional<MappedCard> mc = CardMapping::read(card);
    e.synced = mc ? FieldsHash::of(mc->texts) : QByteArray();
    AddressRecord* rec = recordOf(e);
    // A copy the full book could not take is now on the server. Held keeps the next sync from
    // taking the missing record for a deletion.
    if (!rec) {
        e.flags |= SyncEntry::Held;
        return;
    }
    // The book shows what the card says, as every other desk will: so the
    // next change of the record is measured against the card.
    if (mc && FieldsHash::of(*rec) != e.synced)
        applyTo(rec, mc->texts);
}

void SyncRun::roundDone() {
    if (!m_refetch.isEmpty() && m_round < kRounds) {
        ++m_round;
        m_recheck = m_refetch;
        m_refetch.clear();
        std::vector<QByteArray> hrefs(m_recheck.cbegin(), m_recheck.cend());
        // The old texts must go: if the new fetch brought a 404, remoteOf() would still find them
        // and say Changed.
        for (const QByteArray& h : hrefs)
            m_fetched.remove(h);
        std::sort(hrefs.begin(), hrefs.end());
        return fetch(std::move(hrefs));
    }
    // Still changing under our hands: the next sync takes it up.
    if (!m_refetch.isEmpty())
        m_fetchComplete = false;
    finish();
}

// Runs once for each start(), however often settle() leads here, and both after success and after
// an error.
void SyncRun::finish() {
    if (m_finished)
        return;
    m_finished = true;
    SyncState& st = m_shared.state();
    std::vector<SyncEntry> kept;
    kept.reserve(st.entries.size());
    // A run that stopped before indexHrefs() has no marks for its entries, and those are kept.
    // With marks false, true, false, entries 0 and 2 remain, the latter at index 1.
    for (size_t i = 0; i < st.entries.size(); ++i)
        if (i >= m_forgotten.size() || !m_forgotten[i])
            kept.push_back(std::move(st.entries[i]));
    st.entries = std::move(kept);
    // The entries have moved, so what was kept by index is void, as are the record pointers.
    m_forgotten.clear();
    m_byHref.clear();
    m_records.clear();
    m_prepared.clear();
    // The token moves on only if every listed change was taken in. Otherwise the next sync asks
    // from the old one and is told of the same changes again.
    if (m_result.error.isEmpty() && m_fetchComplete && st.syncCollection)
        st.syncToken = m_newToken;
    if (m_result.error.isEmpty())
        st.lastSyncMs = QDateTime::currentMSecsSinceEpoch();
    st.lastResult = m_result.error.isEmpty() ? m_result.counts.line() : m_result.error;
    // Saves after an error or a cancel too, so that what was done up to then is kept; a run that
    // never got past prepare() has nothing to save. The result line is set before, to be part of
    // the state at that point.
    if (m_began && m_saveAtEnd && m_shared.book().hasList() && !m_shared.checkpoint() &&
        m_result.error.isEmpty())
        m_result.error = QStringLiteral("The book could not be saved after the sync.");
    m_result.completed = m_result.error.isEmpty();
    // Cleared before the signal, so that a slot sees the run as ended and may start another.
    m_running = false;
    Q_EMIT finished();
}

} // namespace vb
