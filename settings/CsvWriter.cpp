#include "settings/CsvWriter.h"

#include <array>
#include <cstring>

namespace vb {

namespace {

// What a byte asks of the writer: quotes around its value, or more than
// itself (an upper-half byte becomes two or three UTF-8 bytes).
constexpr unsigned char kQuote = 1, kWide = 2;
constexpr std::array<unsigned char, 256> kNeeds = [] {
    std::array<unsigned char, 256> needs{};
    for (int b = 0x80; b < 0x100; ++b)
        needs[size_t(b)] = kWide;
    for (unsigned char c : {',', '"', '\r', '\n'})
        needs[c] = kQuote;
    return needs;
}();

// Writes a value at o, between quotes when it needs them; answers the end.
char* putValue(QByteArrayView text, char* o) {
    unsigned char needs = 0;
    for (char c : text)
        needs |= kNeeds[static_cast<unsigned char>(c)];
    if (needs == 0) {
        // An empty value may have no data at all, and memcpy must never see null.
        if (!text.isEmpty())
            std::memcpy(o, text.data(), size_t(text.size()));
        return o + text.size();
    }
    const bool quote = needs & kQuote;
    if (quote)
        *o++ = '"';
    for (char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if (b >= 0x80) {
            o = ContactText::putUtf8(b, o);
            continue;
        }
        if (c == '"')
            *o++ = '"';
        *o++ = c;
    }
    if (quote)
        *o++ = '"';
    return o;
}

} // namespace

CsvWriter::CsvWriter(const IncludedFields& included) {
    for (int f = 0; f < FieldCatalog::kFieldCount; ++f)
        if (included[size_t(f)])
            m_columns.push_back(f);
}

QByteArray CsvWriter::columnName(int field) {
    return FieldCatalog::name(field);
}

void CsvWriter::appendHeader(QByteArray& out) const {
    for (size_t i = 0; i < m_columns.size(); ++i) {
        if (i > 0)
            out.append(',');
        out.append(FieldCatalog::name(m_columns[i]));
    }
    out.append("\r\n");
}

void CsvWriter::appendRow(const AddressRecord& rec, QByteArray& out) const {
    // Three bytes a text byte at most, two quotes and a comma a column.
    const qsizetype worst =
        ContactText::kUtf8Max * rec.allText().size() + 3 * qsizetype(m_columns.size()) + 2;
    const qsizetype start = out.size();
    out.resize(start + worst);
    char* o = out.data() + start;
    for (size_t i = 0; i < m_columns.size(); ++i) {
        if (i > 0)
            *o++ = ',';
        o = putValue(rec.field(m_columns[i]), o);
    }
    *o++ = '\r';
    *o++ = '\n';
    out.truncate(o - out.constData());
}

bool CsvWriter::write(const RecordList& records, QIODevice& device) const {
    QByteArray header;
    appendHeader(header);
    return ContactText::writeRecords(
        records, device, header,
        [this](const AddressRecord& rec, QByteArray& out) { appendRow(rec, out); });
}

} // namespace vb
