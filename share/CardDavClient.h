#pragma once
// The HTTP side of the sync: WebDAV and CardDAV requests over one
// QNetworkAccessManager (HTTP/1.1 keep-alive, several requests in flight).
//
// The password goes with the first request (Basic), so that a sync with
// nothing to do costs one request; a server that asks for another scheme gets
// it once per request. Plain http:// goes only to this computer's loopback
// addresses; anything else must be https://, with the certificate checked
// against the system's authorities (there is no way to turn that off).
// Redirects are never followed behind the caller's back: the caller sees
// them and decides.

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>
#include <QUrl>
#include <functional>

class QNetworkAccessManager;
class QNetworkReply;

namespace vb {

class CardDavClient : public QObject {
    Q_OBJECT
public:
    enum class Failure {
        None,
        Refused,     // an address the client will not send a password to
        Unreachable, // no connection could be made
        TimedOut,
        Dropped,     // the connection broke before the whole answer came
        Certificate, // the server's certificate did not check out
        TooLarge,
        Cancelled,
    };
    struct Reply {
        QUrl url;
        int status = 0; // 0 when no answer came
        QByteArray body;
        QByteArray etag;
        QByteArray location;
        Failure failure = Failure::None;
        QString detail; // the network's own words for a failure
        bool ok() const { return failure == Failure::None && status >= 200 && status <= 299; }
    };
    using Done = std::function<void(const Reply&)>;

    static constexpr int kDefaultTimeoutMs = 30000;
    static constexpr qint64 kReplyLimit = qint64(1) << 30;

    explicit CardDavClient(QObject* parent = nullptr);
    ~CardDavClient() override;

    void setCredentials(const QString& user, const QByteArray& password);
    // How long a request may go without a byte moving.
    void setTimeout(int ms) { m_timeoutMs = ms; }

    // Why the client will not send to url; empty when it will.
    static QString refusal(const QUrl& url);
    // What went wrong with a reply that is not ok(), in the user's words.
    static QString describe(const Reply& reply);

    void propfind(const QUrl& url, int depth, const QByteArray& body, Done done);
    void report(const QUrl& url, int depth, const QByteArray& body, Done done);
    // A new card (If-None-Match: *) when etag is empty, else a change of the
    // version etag (If-Match).
    void put(const QUrl& url, const QByteArray& card, const QByteArray& etag, Done done);
    void remove(const QUrl& url, const QByteArray& etag, Done done);

    // Ends every request still out; each reports Cancelled.
    void cancelAll();
    int inFlight() const { return int(m_pending.size()); }
    // Requests sent since the client was made.
    int requestCount() const { return m_requests; }

private:
    void send(const QByteArray& verb, const QUrl& url,
              const QList<QPair<QByteArray, QByteArray>>& headers, const QByteArray& body,
              Done done);
    void finished(QNetworkReply* reply);

    QNetworkAccessManager* m_net;
    QString m_user;
    QByteArray m_password;
    int m_timeoutMs = kDefaultTimeoutMs;
    int m_requests = 0;
    struct Pending {
        Done done;
        bool cancelled = false;
        bool tooLarge = false;
        int challenges = 0;
    };
    QHash<QNetworkReply*, Pending> m_pending;
};

} // namespace vb
