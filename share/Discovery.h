#pragma once
// Finds the address books behind the URL the user gave: the address book
// itself, a principal, an address book home, an account, or the server's
// root. It asks the URL, then the server's /.well-known/carddav (RFC 6764),
// follows current-user-principal to addressbook-home-set (RFC 6352) and lists
// the address books there. Redirects are followed only to addresses the
// client may send the password to.

#include "share/CardDavClient.h"

#include <QObject>
#include <functional>
#include <vector>

namespace vb {

class Discovery : public QObject {
    Q_OBJECT
public:
    struct AddressBook {
        QUrl url; // its own, ending in "/"
        QString name;
        bool syncCollection = false;
    };
    struct Result {
        std::vector<AddressBook> books; // empty on failure
        QString error;
        CardDavClient::Reply failed; // the reply that ended it, if one did
    };
    using Done = std::function<void(const Result&)>;

    static constexpr int kMaxRedirects = 5;

    explicit Discovery(CardDavClient& client, QObject* parent = nullptr);
    void run(const QUrl& start, Done done);

    // A collection's URL as the sync keeps it: with its final "/".
    static QUrl collectionUrl(const QUrl& url);

private:
    void ask(const QUrl& url, int redirects);
    void answered(const CardDavClient::Reply& reply, int redirects);
    void askHomes(std::vector<QUrl> homes);
    void wellKnown();
    void fail(const QString& error, const CardDavClient::Reply& reply = {});

    CardDavClient& m_client;
    Done m_done;
    QUrl m_start;
    bool m_triedWellKnown = false;
    bool m_askedPrincipal = false;
};

} // namespace vb
