/*
 * Searches step by step for address books, each reply deciding the next request. run resets the
 * search state and asks the start URL; answered then follows a redirect, tries the well-known
 * path, goes on to the principal, lists the homes through askHomes, or ends the search. The two
 * flags let the well-known path and the principal be asked at most once per run, which keeps the
 * search finite. Success and failure both end in m_done, a failure with an error text and no
 * books.
 */
#include "share/Discovery.h"

#include "share/DavXml.h"

#include <memory>

namespace vb {

namespace {

bool isRedirect(int status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

} // namespace

Discovery::Discovery(CardDavClient& client, QObject* parent) : QObject(parent), m_client(client) {}

QUrl Discovery::collectionUrl(const QUrl& url) {
    QUrl u = url.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo);
    QString path = u.path();
    if (!path.endsWith(QLatin1Char('/')))
        u.setPath(path + QLatin1Char('/'));
    return u;
}

void Discovery::run(const QUrl& start, Done done) {
    m_done = std::move(done);
    m_start = collectionUrl(start);
    // Both flags are cleared here so that the same object can search again.
    m_triedWellKnown = false;
    m_askedPrincipal = false;
    ask(m_start, 0);
}

void Discovery::fail(const QString& error, const CardDavClient::Reply& reply) {
    Result r;
    r.error = error;
    r.failed = reply;
    if (m_done)
        m_done(r);
}

// The redirect count travels in the callback, not in a member, so each chain of redirects has its
// own and a fresh question starts at 0.
void Discovery::ask(const QUrl& url, int redirects) {
    m_client.propfind(url, 0, DavXml::discoveryProps(),
                      [this, redirects](const CardDavClient::Reply& r) { answered(r, redirects); });
}

void Discovery::wellKnown() {
    m_triedWellKnown = true;
    // Built from m_start, not from the URL that answered last, so scheme, host and port are those
    // the user gave.
    QUrl u = m_start;
    u.setPath(QStringLiteral("/.well-known/carddav"));
    ask(u, 0);
}

void Discovery::answered(const CardDavClient::Reply& r, int redirects) {
    if (r.failure == CardDavClient::Failure::None && isRedirect(r.status)) {
        // The count starts at 0, so five redirects are followed and a sixth in the same chain ends
        // the search.
        if (redirects >= kMaxRedirects)
            return fail(QStringLiteral("The server %1 redirects too often.").arg(r.url.host()), r);
        // Location may be relative, so it is resolved against the URL that sent it. The target
        // goes through refusal before anything is requested from it.
        const QUrl next = r.url.resolved(QUrl::fromEncoded(r.location));
        const QString refusal = CardDavClient::refusal(next);
        if (!refusal.isEmpty())
            return fail(refusal, r);
        return ask(next, redirects + 1);
    }
    if (!r.ok() || r.status != 207) {
        // A server root or an account page may know nothing of DAV itself.
        const bool notHere = r.failure == CardDavClient::Failure::None &&
                             (r.status == 404 || r.status == 403 || r.status == 405 ||
                              r.status == 200 || r.status == 501);
        // Once either flag is set the reply is final: a 404 at the start URL leads to the
        // well-known path, a 404 there is reported.
        if (notHere && !m_triedWellKnown && !m_askedPrincipal)
            return wellKnown();
        return fail(r.ok() ? QStringLiteral("The server %1 does not speak CardDAV at %2.")
                                 .arg(r.url.host(), r.url.toDisplayString(QUrl::RemoveUserInfo))
                           : CardDavClient::describe(r),
                    r);
    }
    const std::optional<DavMultistatus> ms = DavXml::parse(r.body);
    if (!ms || ms->resources.empty())
        return fail(
            QStringLiteral("The server %1 gave an answer that is not WebDAV.").arg(r.url.host()),
            r);
    // The question had depth 0, so the first resource is the one asked about.
    const DavResource& res = ms->resources.front();
    if (res.addressBook) {
        Result found;
        found.books.push_back({collectionUrl(r.url.resolved(QUrl::fromEncoded(res.href))),
                               res.displayName, res.syncCollection});
        if (m_done)
            m_done(found);
        return;
    }
    // Homes come before the principal: a server that names them at once is spared the extra
    // request.
    if (!res.homes.empty()) {
        std::vector<QUrl> homes;
        for (const QByteArray& h : res.homes)
            homes.push_back(collectionUrl(r.url.resolved(QUrl::fromEncoded(h))));
        return askHomes(std::move(homes));
    }
    if (!res.principal.isEmpty() && !m_askedPrincipal) {
        // Set before asking, so a principal that names only a principal again, even itself, ends
        // in the error below and not in a loop.
        m_askedPrincipal = true;
        const QUrl principal = r.url.resolved(QUrl::fromEncoded(res.principal));
        const QString refusal = CardDavClient::refusal(principal);
        if (!refusal.isEmpty())
            return fail(refusal, r);
        return ask(principal, 0);
    }
    if (!m_triedWellKnown && !m_askedPrincipal)
        return wellKnown();
    fail(QStringLiteral("No address book was found at %1.")
             .arg(m_start.toDisplayString(QUrl::RemoveUserInfo)),
         r);
}

// Expects at least one home, since the result is reported from the last reply. All homes are
// vetted before the first request, so a refusal ends the search with no reply still to come.
void Discovery::askHomes(std::vector<QUrl> homes) {
    // Every home is listed; the books of all of them together are the choice.
    auto books = std::make_shared<std::vector<AddressBook>>();
    // Shared by the callbacks of all homes. With two homes the first reply takes it from 2 to 1
    // and returns; the second takes it to 0 and reports, whichever home that was.
    auto left = std::make_shared<size_t>(homes.size());
    auto failed = std::make_shared<CardDavClient::Reply>();
    for (const QUrl& home : homes) {
        const QString refusal = CardDavClient::refusal(home);
        if (!refusal.isEmpty())
            return fail(refusal);
    }
    for (const QUrl& home : homes) {
        m_client.propfind(
            home, 1, DavXml::collectionProps(),
            [this, books, left, failed](const CardDavClient::Reply& r) {
                std::optional<DavMultistatus> ms;
                if (r.ok() && r.status == 207)
                    ms = DavXml::parse(r.body);
                // Only the first failure is kept; an empty URL stands for none so far.
                if (!ms && failed->url.isEmpty())
                    *failed = r;
                if (ms)
                    for (const DavResource& res : ms->resources)
                        if (res.addressBook)
                            books->push_back(
                                {collectionUrl(r.url.resolved(QUrl::fromEncoded(res.href))),
                                 res.displayName, res.syncCollection});
                if (--*left > 0)
                    return;
                // One home with books is enough: a failure at another home is then not reported.
                if (!books->empty()) {
                    Result found;
                    found.books = *books;
                    if (m_done)
                        m_done(found);
                } else if (!failed->url.isEmpty()) {
                    fail(failed->ok() ? QStringLiteral("The server %1 gave an answer that is "
                                                       "not WebDAV.")
                                            .arg(failed->url.host())
                                      : CardDavClient::describe(*failed),
                         *failed);
                } else {
                    // Every home gave a readable multistatus, but none listed an address book.
                    fail(QStringLiteral("The server %1 has no address book for this user.")
                             .arg(m_start.host()));
                }
            });
    }
}

} // namespace vb
