/*
 * Builds the XML bodies of WebDAV and CardDAV requests and turns multistatus answers into
 * resources. parse walks an answer with one QXmlStreamReader, handed by reference down through
 * readPropstat, readProp and hrefsIn, so the reader's position is the state they share. Each
 * helper starts on an element's start tag and must leave the reader at that element's end, or its
 * caller's loop would lose its place. An XML error met at any depth ends the loops and is checked
 * once, at the end of parse.
 */
#include "share/DavXml.h"

#include <QXmlStreamReader>

namespace vb {

namespace {

const QString kDav = QStringLiteral("DAV:");
const QString kCardDav = QStringLiteral("urn:ietf:params:xml:ns:carddav");

// Compares the resolved namespace rather than the prefix, so D:href and an href under a default
// namespace both match.
bool is(const QXmlStreamReader& x, const QString& ns, const char* name) {
    return x.namespaceUri() == ns && x.name() == QLatin1String(name);
}

// Quotes are left as they are, so the result fits between tags but not inside an attribute value.
QByteArray escapedText(QByteArrayView text) {
    QByteArray out;
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

const char kHead[] = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";

// The hrefs inside the current element, up to its end.
std::vector<QByteArray> hrefsIn(QXmlStreamReader& x) {
    std::vector<QByteArray> hrefs;
    while (x.readNextStartElement()) {
        if (is(x, kDav, "href"))
            hrefs.push_back(x.readElementText().trimmed().toUtf8());
        else
            x.skipCurrentElement();
    }
    return hrefs;
}

void readProp(QXmlStreamReader& x, DavResource& r) {
    while (x.readNextStartElement()) {
        if (is(x, kDav, "getetag")) {
            r.etag = x.readElementText().trimmed().toUtf8();
        } else if (is(x, kCardDav, "address-data")) {
            // Not trimmed, unlike the other texts: this is the card itself, whose line breaks and
            // blanks matter.
            r.addressData = x.readElementText().toUtf8();
        } else if (is(x, kDav, "resourcetype")) {
            while (x.readNextStartElement()) {
                if (is(x, kDav, "collection"))
                    r.collection = true;
                else if (is(x, kCardDav, "addressbook"))
                    r.addressBook = true;
                // Runs for the matched types too: it moves past the end tag, so that the next pass
                // finds a sibling and not a child.
                x.skipCurrentElement();
            }
        } else if (is(x, kDav, "displayname")) {
            r.displayName = x.readElementText().trimmed();
        } else if (is(x, kDav, "current-user-principal")) {
            const std::vector<QByteArray> hrefs = hrefsIn(x);
            if (!hrefs.empty())
                r.principal = hrefs.front();
        } else if (is(x, kCardDav, "addressbook-home-set")) {
            r.homes = hrefsIn(x);
        } else if (is(x, kDav, "supported-report-set")) {
            // supported-report / report / the report's own element
            while (x.readNextStartElement()) {
                while (x.readNextStartElement()) {
                    while (x.readNextStartElement()) {
                        if (is(x, kDav, "sync-collection"))
                            r.syncCollection = true;
                        x.skipCurrentElement();
                    }
                }
            }
        } else if (is(x, kDav, "sync-token")) {
            r.syncToken = x.readElementText().trimmed().toUtf8();
        } else {
            x.skipCurrentElement();
        }
    }
}

// Properties are gathered in a resource of their own and merged only once the whole propstat is
// read, because the status that decides whether they count may come after the prop. A propstat
// without a status counts as 200.
void readPropstat(QXmlStreamReader& x, DavResource& r) {
    DavResource got;
    int status = 200;
    while (x.readNextStartElement()) {
        if (is(x, kDav, "prop"))
            readProp(x, got);
        else if (is(x, kDav, "status"))
            status = DavXml::statusCode(x.readElementText().toUtf8());
        else
            x.skipCurrentElement();
    }
    if (status < 200 || status > 299)
        return;
    // A response may hold several propstats for one resource, so an empty value must not wipe out
    // what an earlier one gave.
    if (!got.etag.isEmpty())
        r.etag = got.etag;
    if (!got.addressData.isEmpty())
        r.addressData = std::move(got.addressData);
    r.collection = r.collection || got.collection;
    r.addressBook = r.addressBook || got.addressBook;
    if (!got.displayName.isEmpty())
        r.displayName = got.displayName;
    if (!got.principal.isEmpty())
        r.principal = got.principal;
    if (!got.homes.empty())
        r.homes = got.homes;
    r.syncCollection = r.syncCollection || got.syncCollection;
    if (!got.syncToken.isEmpty())
        r.syncToken = got.syncToken;
}

} // namespace

QByteArray DavXml::discoveryProps() {
    return QByteArray(kHead) +
           "<d:propfind xmlns:d=\"DAV:\" xmlns:c=\"urn:ietf:params:xml:ns:carddav\"><d:prop>"
           "<d:resourcetype/><d:displayname/><d:current-user-principal/>"
           "<c:addressbook-home-set/><d:supported-report-set/><d:sync-token/>"
           "</d:prop></d:propfind>\n";
}

QByteArray DavXml::collectionProps() {
    return QByteArray(kHead) + "<d:propfind xmlns:d=\"DAV:\"><d:prop>"
                               "<d:resourcetype/><d:displayname/><d:supported-report-set/>"
                               "</d:prop></d:propfind>\n";
}

QByteArray DavXml::etagProps() {
    return QByteArray(kHead) +
           "<d:propfind xmlns:d=\"DAV:\"><d:prop><d:resourcetype/><d:getetag/></d:prop>"
           "</d:propfind>\n";
}

QByteArray DavXml::syncCollection(QByteArrayView token) {
    return QByteArray(kHead) + "<d:sync-collection xmlns:d=\"DAV:\"><d:sync-token>" +
           escapedText(token) +
           "</d:sync-token><d:sync-level>1</d:sync-level><d:prop><d:getetag/></d:prop>"
           "</d:sync-collection>\n";
}

QByteArray DavXml::multiget(const std::vector<QByteArray>& paths) {
    QByteArray body = QByteArray(kHead) + "<c:addressbook-multiget xmlns:d=\"DAV:\" "
                                          "xmlns:c=\"urn:ietf:params:xml:ns:carddav\">"
                                          "<d:prop><d:getetag/><c:address-data/></d:prop>";
    for (const QByteArray& p : paths)
        body += "<d:href>" + escapedText(p) + "</d:href>";
    return body + "</c:addressbook-multiget>\n";
}

// Gives nullopt when the root is not a DAV multistatus or the XML is broken; a well-formed
// multistatus without responses gives an empty list instead.
std::optional<DavMultistatus> DavXml::parse(QByteArrayView body) {
    QXmlStreamReader x(body.toByteArray());
    if (!x.readNextStartElement() || !is(x, kDav, "multistatus"))
        return std::nullopt;
    DavMultistatus out;
    while (x.readNextStartElement()) {
        if (is(x, kDav, "response")) {
            DavResource r;
            while (x.readNextStartElement()) {
                // The first href that is not empty names the resource; later ones fall through to
                // the skip below.
                if (is(x, kDav, "href") && r.href.isEmpty())
                    r.href = x.readElementText().trimmed().toUtf8();
                else if (is(x, kDav, "status"))
                    r.status = statusCode(x.readElementText().toUtf8());
                else if (is(x, kDav, "propstat"))
                    readPropstat(x, r);
                else
                    x.skipCurrentElement();
            }
            if (!r.href.isEmpty())
                out.resources.push_back(std::move(r));
        } else if (is(x, kDav, "sync-token")) {
            // This token belongs to the whole answer, as a sync-collection report gives it; the
            // one readProp finds is a property of a single resource.
            out.syncToken = x.readElementText().trimmed().toUtf8();
        } else {
            x.skipCurrentElement();
        }
    }
    // readNextStartElement returns false for an error as well as for an end tag, so an answer cut
    // off midway would otherwise pass for a shorter, complete list.
    if (x.hasError())
        return std::nullopt;
    return out;
}

QByteArray DavXml::pathOf(const QUrl& base, QByteArrayView href) {
    const QUrl url = base.resolved(QUrl::fromEncoded(href.toByteArray(), QUrl::TolerantMode));
    return QUrl::toPercentEncoding(url.path(QUrl::FullyDecoded), "/");
}

// Takes up to three characters after the first space: "HTTP/1.1 404 Not Found" gives 404. A line
// without a space or a number there gives 0, which readPropstat treats as a failure.
int DavXml::statusCode(QByteArrayView line) {
    const QByteArrayView t = line.trimmed();
    const qsizetype space = t.indexOf(' ');
    if (space < 0)
        return 0;
    const QByteArrayView rest = t.sliced(space + 1);
    bool ok = false;
    const int code = rest.first(std::min<qsizetype>(3, rest.size())).toInt(&ok);
    return ok ? code : 0;
}

} // namespace vb
