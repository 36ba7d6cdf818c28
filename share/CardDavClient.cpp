/*
 * Sends CardDAV requests and hands each answer to the callback that came with it. The verb methods
 * prepare headers and go through send, which checks the address, starts the request and files the
 * callback in m_pending under its reply. finished takes that entry out again and builds the Reply,
 * with a Failure for transport trouble or the HTTP status otherwise. The pending entry also
 * carries marks for cancelling and for oversized answers, set before the abort so that finished
 * can tell the reason. describe turns a Reply into a sentence for the user.
 */
#include "share/CardDavClient.h"

#include <QAuthenticator>
#include <QBuffer>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace vb {

namespace {

bool isLoopback(const QString& host) {
    if (host.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    QHostAddress address;
    return address.setAddress(host) && address.isLoopback();
}

// Sorts Qt's errors into what the user can be told. None does not mean success: a 404 also ends
// there, and its status is judged separately.
CardDavClient::Failure failureOf(QNetworkReply::NetworkError e) {
    using E = QNetworkReply::NetworkError;
    switch (e) {
    case E::NoError:
        return CardDavClient::Failure::None;
    case E::ConnectionRefusedError:
    case E::HostNotFoundError:
    case E::TemporaryNetworkFailureError:
    case E::NetworkSessionFailedError:
    case E::ProxyConnectionRefusedError:
    case E::ProxyNotFoundError:
        return CardDavClient::Failure::Unreachable;
    case E::TimeoutError:
    case E::ProxyTimeoutError:
    case E::OperationCanceledError: // a transfer timeout aborts the reply
        return CardDavClient::Failure::TimedOut;
    case E::SslHandshakeFailedError:
        return CardDavClient::Failure::Certificate;
    case E::RemoteHostClosedError:
    case E::ProxyConnectionClosedError:
    case E::UnknownNetworkError:
    case E::ProtocolFailure:
    case E::UnknownProxyError:
        return CardDavClient::Failure::Dropped;
    default:
        // The HTTP errors: the status code tells.
        return CardDavClient::Failure::None;
    }
}

} // namespace

CardDavClient::CardDavClient(QObject* parent)
    : QObject(parent), m_net(new QNetworkAccessManager(this)) {
    connect(m_net, &QNetworkAccessManager::finished, this, &CardDavClient::finished);
    connect(m_net, &QNetworkAccessManager::authenticationRequired, this,
            [this](QNetworkReply* reply, QAuthenticator* auth) {
                // The counter lets the first challenge through and stops the second. Leaving the
                // authenticator untouched makes Qt end the request, and the caller then sees the
                // status 401.
                auto it = m_pending.find(reply);
                // Once per request: the same password twice is a refusal.
                if (it == m_pending.end() || it->challenges++ > 0)
                    return;
                auth->setUser(m_user);
                auth->setPassword(QString::fromUtf8(m_password));
            });
}

CardDavClient::~CardDavClient() {
    // Whoever waits for the answers goes with the client: nobody is called.
    const QList<QNetworkReply*> replies = m_pending.keys();
    // Emptied before the aborts, because abort can run finished, which then finds no entry and
    // calls nobody.
    m_pending.clear();
    for (QNetworkReply* r : replies)
        r->abort();
}

void CardDavClient::setCredentials(const QString& user, const QByteArray& password) {
    m_user = user;
    m_password = password;
}

// Returns the reason for not sending, or an empty string when the address may be used. Plain http
// passes only for a loopback host, since the password travels in the request header.
QString CardDavClient::refusal(const QUrl& url) {
    if (!url.isValid() || url.host().isEmpty())
        return QStringLiteral("The address is not a valid http:// or https:// URL.");
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return {};
    if (scheme == QLatin1String("http")) {
        if (isLoopback(url.host()))
            return {};
        return QStringLiteral("Plain http:// is allowed only to this computer (localhost, "
                              "127.0.0.1); use https:// for %1.")
            .arg(url.host());
    }
    return QStringLiteral("The address is not a valid http:// or https:// URL.");
}

// Transport failures come first, because a status means little when the answer did not arrive
// whole. It is meant for unsuccessful replies: a status such as 207 would also reach the last
// sentence.
QString CardDavClient::describe(const Reply& r) {
    const QString host = r.url.host();
    switch (r.failure) {
    case Failure::Refused:
        return r.detail;
    case Failure::Unreachable:
        return QStringLiteral("Cannot reach the server %1: %2.").arg(host, r.detail);
    case Failure::TimedOut:
        return QStringLiteral("The server %1 did not answer in time.").arg(host);
    case Failure::Dropped:
        return QStringLiteral("The connection to the server %1 broke off before its answer "
                              "was complete.")
            .arg(host);
    case Failure::Certificate:
        return QStringLiteral("The certificate of the server %1 cannot be trusted: %2")
            .arg(host, r.detail);
    case Failure::TooLarge:
        return QStringLiteral("The answer of the server %1 is too large.").arg(host);
    case Failure::Cancelled:
        return QStringLiteral("Cancelled.");
    case Failure::None:
        break;
    }
    switch (r.status) {
    case 401:
        return QStringLiteral("The server %1 did not accept the user name and password.").arg(host);
    case 403:
        return QStringLiteral("The server %1 does not let this user do that (403 Forbidden).")
            .arg(host);
    case 404:
        // Shows the path as well, since that is what was not found, but leaves out any user name
        // or password in the URL.
        return QStringLiteral("Nothing was found at %1 (404 Not Found).")
            .arg(r.url.toDisplayString(QUrl::RemoveUserInfo));
    default:
        break;
    }
    if (r.status >= 500)
        return QStringLiteral("The server %1 failed (status %2); try again later.")
            .arg(host)
            .arg(r.status);
    return QStringLiteral("The server %1 answered with status %2.").arg(host).arg(r.status);
}

void CardDavClient::propfind(const QUrl& url, int depth, const QByteArray& body, Done done) {
    send("PROPFIND", url,
         {{"Depth", QByteArray::number(depth)}, {"Content-Type", "application/xml; charset=utf-8"}},
         body, std::move(done));
}

void CardDavClient::report(const QUrl& url, int depth, const QByteArray& body, Done done) {
    send("REPORT", url,
         {{"Depth", QByteArray::number(depth)}, {"Content-Type", "application/xml; charset=utf-8"}},
         body, std::move(done));
}

// The etag decides between creating and replacing. An empty one sends If-None-Match: *, so the
// server refuses if a card is already there; otherwise If-Match lets the write through only while
// the card is still the version the caller knows. A failed condition is answered with status 412.
void CardDavClient::put(const QUrl& url, const QByteArray& card, const QByteArray& etag,
                        Done done) {
    QList<QPair<QByteArray, QByteArray>> headers{{"Content-Type", "text/vcard; charset=utf-8"}};
    if (etag.isEmpty())
        headers.append({QByteArray("If-None-Match"), QByteArray("*")});
    else
        headers.append({QByteArray("If-Match"), etag});
    send("PUT", url, headers, card, std::move(done));
}

// If-Match keeps a card that was changed on the server since the etag was read from being deleted.
void CardDavClient::remove(const QUrl& url, const QByteArray& etag, Done done) {
    send("DELETE", url, {{"If-Match", etag}}, {}, std::move(done));
}

// A refused address calls done before send returns, and the request is not counted; otherwise done
// runs later from finished or cancelAll.
void CardDavClient::send(const QByteArray& verb, const QUrl& url,
                         const QList<QPair<QByteArray, QByteArray>>& headers,
                         const QByteArray& body, Done done) {
    Reply refused;
    refused.url = url;
    refused.detail = refusal(url);
    if (!refused.detail.isEmpty()) {
        refused.failure = Failure::Refused;
        done(refused);
        return;
    }
    QNetworkRequest request(url);
    // Redirects are not followed: the caller gets the 3xx status and the Location, and the
    // Authorization header is not carried to another address.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    request.setTransferTimeout(m_timeoutMs);
    // Only this client's password: none that another request of the process
    // left with Qt's connections.
    request.setAttribute(QNetworkRequest::AuthenticationReuseAttribute, QNetworkRequest::Manual);
    request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("vellbook"));
    for (const auto& [name, value] : headers)
        request.setRawHeader(name, value);
    // Sent with the first request, without waiting for a challenge. The password is already bytes,
    // so only the user name is converted.
    if (!m_user.isEmpty())
        request.setRawHeader("Authorization",
                             "Basic " + (m_user.toUtf8() + ':' + m_password).toBase64());
    ++m_requests;
    QNetworkReply* reply = m_net->sendCustomRequest(request, verb, body);
    m_pending.insert(reply, Pending{std::move(done)});
    // Watches the size while the answer is still arriving, so an oversized one is cut off early.
    // Exactly kReplyLimit bytes still pass.
    connect(reply, &QNetworkReply::downloadProgress, this, [this, reply](qint64 received, qint64) {
        if (received <= kReplyLimit)
            return;
        auto it = m_pending.find(reply);
        if (it != m_pending.end() && !it->tooLarge) {
            // Set before abort, which can run finished at once; without the mark the aborted reply
            // would be reported as timed out.
            it->tooLarge = true;
            reply->abort();
        }
    });
}

void CardDavClient::cancelAll() {
    // Works on a copy of the keys, because abort can lead to finished, which removes entries from
    // m_pending. For the same reason each reply is looked up again before it is touched.
    const QList<QNetworkReply*> replies = m_pending.keys();
    for (QNetworkReply* r : replies) {
        auto it = m_pending.find(r);
        if (it != m_pending.end()) {
            it->cancelled = true;
            r->abort();
        }
    }
    // Every request has ended by now, answered or not: a caller may go at once.
    for (QNetworkReply* r : replies) {
        // An entry still here was not handled by finished during the abort. It is answered now,
        // and taking it out keeps a later finished from calling done a second time.
        auto it = m_pending.find(r);
        if (it == m_pending.end())
            continue;
        Pending pending = std::move(*it);
        m_pending.erase(it);
        Reply reply;
        reply.url = r->url();
        reply.failure = Failure::Cancelled;
        if (pending.done)
            pending.done(reply);
    }
}

void CardDavClient::finished(QNetworkReply* reply) {
    // The reply is still emitting its signal and is read below, so it is deleted only once control
    // is back in the event loop.
    reply->deleteLater();
    auto it = m_pending.find(reply);
    if (it == m_pending.end())
        return;
    // Taken out before done runs, since the callback may start or cancel requests and so change
    // m_pending.
    Pending pending = std::move(*it);
    m_pending.erase(it);

    Reply r;
    r.url = reply->url();
    r.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    r.etag = reply->rawHeader("ETag");
    r.location = reply->rawHeader("Location");
    r.failure = failureOf(reply->error());
    // The marks override Qt's error, which for an aborted reply says only that the operation was
    // cancelled.
    if (pending.cancelled)
        r.failure = Failure::Cancelled;
    else if (pending.tooLarge)
        r.failure = Failure::TooLarge;
    // The body is read only without a transport failure, so a partial answer is not passed on,
    // while the body of an HTTP error such as 403 is.
    if (r.failure != Failure::None)
        r.detail = reply->errorString();
    else
        r.body = reply->readAll();
    if (pending.done)
        pending.done(r);
}

} // namespace vb
