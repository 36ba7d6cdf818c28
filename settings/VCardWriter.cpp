#include "settings/VCardWriter.h"

namespace vb {

namespace {

constexpr qsizetype kChunk = 256 * 1024;

// Appends text escaped as a vCard value, in UTF-8.
void appendEscaped(QByteArrayView cp1252, QByteArray& out) {
    for (qsizetype i = 0; i < cp1252.size(); ++i) {
        const char c = cp1252[i];
        switch (c) {
        case '\\':
        case ',':
        case ';':
            out.append('\\');
            out.append(c);
            break;
        case '\r':
            if (i + 1 < cp1252.size() && cp1252[i + 1] == '\n')
                ++i;
            out.append("\\n");
            break;
        case '\n':
            out.append("\\n");
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x80)
                out.append(c);
            else
                ContactText::appendUtf8(cp1252.sliced(i, 1), out);
        }
    }
}

// Appends one content line folded: at most 75 octets a line, the break
// before the first byte of a character, each continuation starting with a
// space.
void appendFolded(QByteArrayView line, QByteArray& out) {
    qsizetype pos = 0;
    qsizetype room = VCardWriter::kLineOctets;
    while (line.size() - pos > room) {
        qsizetype cut = pos + room;
        while (cut > pos + 1 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80)
            --cut;
        out.append(line.sliced(pos, cut - pos));
        out.append("\r\n ");
        pos = cut;
        room = VCardWriter::kLineOctets - 1;
    }
    out.append(line.sliced(pos));
    out.append("\r\n");
}

} // namespace

void VCardWriter::appendCard(const AddressRecord& rec, QByteArray& out) const {
    QByteArray line;
    auto emit = [&] {
        appendFolded(line, out);
        line.resize(0);
    };
    auto property = [&](const char* name, std::initializer_list<QByteArrayView> parts,
                        char between) {
        line.append(name);
        line.append(':');
        bool first = true;
        for (QByteArrayView p : parts) {
            if (!first)
                line.append(between);
            first = false;
            appendEscaped(p, line);
        }
        emit();
    };
    auto single = [&](const char* name, int f) {
        const QByteArrayView v = field(rec, f);
        if (!v.isEmpty())
            property(name, {v}, ';');
    };

    out.append("BEGIN:VCARD\r\nVERSION:3.0\r\n");
    const QByteArrayView first = field(rec, FieldId::FirstName);
    const QByteArrayView last = field(rec, FieldId::LastName);
    property("N", {last, first, {}, {}, {}}, ';');
    QByteArray person = first.toByteArray();
    if (!first.isEmpty() && !last.isEmpty())
        person += ' ';
    person += last;
    property("FN", {person.isEmpty() ? field(rec, FieldId::CompanyName) : QByteArrayView(person)},
             ';');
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
    single("TEL;TYPE=WORK,VOICE", FieldId::Phone1);
    single("TEL;TYPE=HOME,VOICE", FieldId::Phone2);
    single("TEL;TYPE=CELL", FieldId::Cellular);
    single("TEL;TYPE=FAX", FieldId::Fax);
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
    out.append("END:VCARD\r\n");
}

bool VCardWriter::write(const RecordList& records, QIODevice& device) const {
    QByteArray buffer;
    buffer.reserve(kChunk + 16 * 1024);
    for (int i = 0; i < records.count(); ++i) {
        appendCard(records.at(i), buffer);
        if (buffer.size() >= kChunk) {
            if (device.write(buffer) != buffer.size())
                return false;
            buffer.resize(0);
        }
    }
    return device.write(buffer) == buffer.size();
}

} // namespace vb
