#include "settings/VCardWriter.h"

#include "settings/ContactUid.h"

#include <QHash>

#include <algorithm>
#include <cstring>

namespace vb {

namespace {

// Writes content lines straight into a buffer made large enough first,
// folding as it goes: at most 75 octets a line, the break before the first
// byte of a character, each continuation starting with a space.
class LineWriter {
public:
    explicit LineWriter(char* out) : m_o(out) {}

    char* end() const { return m_o; }

    void start(QByteArrayView name) {
        std::memcpy(m_o, name.data(), size_t(name.size()));
        m_o += name.size();
        *m_o++ = ':';
        m_octets = name.size() + 1;
    }
    void finish() {
        *m_o++ = '\r';
        *m_o++ = '\n';
    }
    // A separator of the format's own (between components or list items).
    void raw(char c) { put(&c, 1); }
    // A value: escaped, in UTF-8.
    void value(QByteArrayView cp1252) {
        const char* p = cp1252.data();
        const char* const end = p + cp1252.size();
        while (p < end) {
            // A run of characters that need nothing, copied a line's room at a time.
            const char* q = p;
            while (q < end && plain(*q))
                ++q;
            while (p < q) {
                if (m_octets == VCardWriter::kLineOctets)
                    fold();
                const qsizetype n = std::min<qsizetype>(q - p, VCardWriter::kLineOctets - m_octets);
                std::memcpy(m_o, p, size_t(n));
                m_o += n;
                m_octets += n;
                p += n;
            }
            if (p == end)
                break;
            const char c = *p++;
            const auto b = static_cast<unsigned char>(c);
            if (b >= 0x80) {
                char u[ContactText::kUtf8Max];
                put(u, ContactText::putUtf8(b, u) - u);
            } else if (c == '\\' || c == ',' || c == ';') {
                const char e[2] = {'\\', c};
                put(e, 2);
            } else {
                if (c == '\r' && p < end && *p == '\n')
                    ++p;
                put("\\n", 2);
            }
        }
    }

private:
    static bool plain(char c) {
        return static_cast<unsigned char>(c) < 0x80 && c != '\\' && c != ',' && c != ';' &&
               c != '\r' && c != '\n';
    }
    void fold() {
        std::memcpy(m_o, "\r\n ", 3);
        m_o += 3;
        m_octets = 1;
    }
    // An escape or a character never splits across a fold.
    void put(const char* bytes, qsizetype n) {
        if (m_octets + n > VCardWriter::kLineOctets)
            fold();
        if (n == 1)
            *m_o++ = *bytes;
        else {
            std::memcpy(m_o, bytes, size_t(n));
            m_o += n;
        }
        m_octets += n;
    }

    char* m_o;
    qsizetype m_octets = 0;
};

} // namespace

void VCardWriter::appendCard(const AddressRecord& rec, QByteArray& out, int place) const {
    appendCard(rec, out, ContactUid::of(rec, m_included, place));
}

void VCardWriter::appendCard(const AddressRecord& rec, QByteArray& out, QByteArrayView uid) const {
    // Each text byte takes at most three octets (an escape or a character of
    // the upper half) and one more for a fold every 74; the names and the
    // rest of the card fit into the 1 KiB.
    const qsizetype worst = 4 * 2 * rec.allText().size() + 1024;
    const qsizetype begin = out.size();
    out.resize(begin + worst);
    const QByteArrayView head = "BEGIN:VCARD\r\nVERSION:3.0\r\n";
    std::memcpy(out.data() + begin, head.data(), size_t(head.size()));
    LineWriter w(out.data() + begin + head.size());

    auto property = [&](QByteArrayView name, std::initializer_list<QByteArrayView> parts,
                        char between) {
        w.start(name);
        bool first = true;
        for (QByteArrayView p : parts) {
            if (!first)
                w.raw(between);
            first = false;
            w.value(p);
        }
        w.finish();
    };
    auto single = [&](QByteArrayView name, int f) {
        const QByteArrayView v = field(rec, f);
        if (!v.isEmpty())
            property(name, {v}, ';');
    };

    const QByteArrayView first = field(rec, FieldId::FirstName);
    const QByteArrayView last = field(rec, FieldId::LastName);
    property("N", {last, first, {}, {}, {}}, ';');
    property("FN", {fullName(field(rec, FieldId::CompanyName), first, last)}, ';');
    single("ORG", FieldId::CompanyName);

    bool address = false;
    for (int f = FieldId::Address1; f <= FieldId::Country; ++f)
        address = address || !field(rec, f).isEmpty();
    if (address)
        property("ADR;TYPE=WORK",
                 {{},
                  field(rec, FieldId::Address2),
                  field(rec, FieldId::Address1),
                  field(rec, FieldId::City),
                  field(rec, FieldId::State),
                  field(rec, FieldId::Zip),
                  field(rec, FieldId::Country)},
                 ';');
    auto tel = [&](QByteArrayView name, int f) {
        const QByteArrayView v = field(rec, f);
        if (ContactText::isTelUri(v))
            property(name.toByteArray() + ";VALUE=text", {v}, ';');
        else
            single(name, f);
    };
    tel("TEL;TYPE=WORK,VOICE", FieldId::Phone1);
    tel("TEL;TYPE=HOME,VOICE", FieldId::Phone2);
    tel("TEL;TYPE=CELL", FieldId::Cellular);
    tel("TEL;TYPE=FAX", FieldId::Fax);
    single("EMAIL;TYPE=INTERNET", FieldId::Email);

    // Empty places stay, so that Category 1 does not come back as the Type.
    const QByteArrayView type = field(rec, FieldId::Type);
    const QByteArrayView cat1 = field(rec, FieldId::Category1);
    const QByteArrayView cat2 = field(rec, FieldId::Category2);
    if (!cat2.isEmpty())
        property("CATEGORIES", {type, cat1, cat2}, ',');
    else if (!cat1.isEmpty())
        property("CATEGORIES", {type, cat1}, ',');
    else if (!type.isEmpty())
        property("CATEGORIES", {type}, ',');

    single("NOTE", FieldId::Notes);
    single(kDateProperty, FieldId::Date);
    w.start("UID");
    w.value(uid);
    w.finish();
    char* o = w.end();
    std::memcpy(o, "END:VCARD\r\n", 11);
    out.truncate(o + 11 - out.constData());
}

QByteArray VCardWriter::fullName(QByteArrayView company, QByteArrayView first,
                                 QByteArrayView last) {
    if (!first.isEmpty() && !last.isEmpty())
        return first.toByteArray() + ' ' + last.toByteArray();
    const QByteArrayView one = first.isEmpty() ? last : first;
    return (one.isEmpty() ? company : one).toByteArray();
}

QByteArray VCardWriter::escaped(QByteArrayView cp1252) {
    QByteArray out;
    out.reserve(cp1252.size() + cp1252.size() / 2);
    for (qsizetype i = 0; i < cp1252.size(); ++i) {
        const char c = cp1252[i];
        const auto b = static_cast<unsigned char>(c);
        if (b >= 0x80) {
            char u[ContactText::kUtf8Max];
            out.append(u, ContactText::putUtf8(b, u) - u);
        } else if (c == '\\' || c == ',' || c == ';') {
            out.append('\\').append(c);
        } else if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < cp1252.size() && cp1252[i + 1] == '\n')
                ++i;
            out.append("\\n");
        } else {
            out.append(c);
        }
    }
    return out;
}

void VCardWriter::appendFolded(QByteArrayView line, QByteArray& out) {
    qsizetype octets = 0;
    qsizetype i = 0;
    while (i < line.size()) {
        // A character's bytes stay together: its continuation bytes follow it.
        qsizetype n = 1;
        while (i + n < line.size() && (static_cast<unsigned char>(line[i + n]) & 0xC0) == 0x80)
            ++n;
        if (octets + n > kLineOctets) {
            out.append("\r\n ");
            octets = 1;
        }
        out.append(line.sliced(i, n));
        octets += n;
        i += n;
    }
    out.append("\r\n");
}

bool VCardWriter::write(const RecordList& records, QIODevice& device) const {
    // How many records with the same texts came before, by their first UID.
    QHash<QByteArray, int> seen;
    return ContactText::writeRecords(
        records, device, {}, [&](const AddressRecord& rec, QByteArray& out) {
            const QByteArray first = ContactUid::of(rec, m_included, 0);
            int& before = seen[first];
            appendCard(rec, out, before == 0 ? first : ContactUid::of(rec, m_included, before));
            ++before;
        });
}

} // namespace vb
