#pragma once
// The WebDAV and CardDAV bodies the sync sends (PROPFIND, sync-collection,
// addressbook-multiget) and the multistatus answers it reads back, parsed
// with QXmlStreamReader by namespace and name, whatever prefixes the server
// chose. Properties count only from a propstat whose status is 2xx.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QUrl>
#include <optional>
#include <vector>

namespace vb {

struct DavResource {
    QByteArray href; // as the server wrote it
    int status = 0;  // of the response as a whole; 0 when it gave per-property ones
    QByteArray etag;
    QByteArray addressData; // UTF-8 card text
    bool collection = false;
    bool addressBook = false;
    QString displayName;
    QByteArray principal;
    std::vector<QByteArray> homes;
    bool syncCollection = false; // sync-collection among the supported reports
    QByteArray syncToken;
};

struct DavMultistatus {
    std::vector<DavResource> resources;
    QByteArray syncToken; // of a sync-collection answer
};

class DavXml {
public:
    // Depth 0 on whatever URL the user gave: is it an address book, and if
    // not, whose principal and address book home.
    static QByteArray discoveryProps();
    // Depth 1 on an address book home: its address books.
    static QByteArray collectionProps();
    // Depth 1 on an address book, for servers without sync-collection.
    static QByteArray etagProps();
    static QByteArray syncCollection(QByteArrayView token);
    static QByteArray multiget(const std::vector<QByteArray>& paths);

    // Empty when the body is not a multistatus document.
    static std::optional<DavMultistatus> parse(QByteArrayView body);

    // An href of an answer as a path on the server, percent-encoding made
    // uniform, so that two spellings of one href compare equal.
    static QByteArray pathOf(const QUrl& base, QByteArrayView href);
    // The status code of an "HTTP/1.1 200 OK" line; 0 when there is none.
    static int statusCode(QByteArrayView line);
};

} // namespace vb
