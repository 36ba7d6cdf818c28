#include "settings/CsvWriter.h"

namespace vb {

namespace {

constexpr qsizetype kChunk = 256 * 1024;

constexpr const char* kNames[FieldCatalog::kFieldCount] = {
    "Company Name", "First Name", "Last Name",  "Address 1", "Address 2", "City", "State",
    "Zip",          "Country",    "Phone 1",    "Phone 2",   "Cellular",  "Fax",  "Email",
    "Type",         "Category 1", "Category 2", "Date",      "Notes"};

void appendValue(QByteArrayView text, QByteArray& out) {
    bool quote = false;
    for (char c : text)
        quote = quote || c == ',' || c == '"' || c == '\r' || c == '\n';
    if (!quote) {
        ContactText::appendUtf8(text, out);
        return;
    }
    out.append('"');
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == '"') {
            ContactText::appendUtf8(text.sliced(start, i + 1 - start), out);
            out.append('"');
            start = i + 1;
        }
    }
    ContactText::appendUtf8(text.sliced(start), out);
    out.append('"');
}

} // namespace

CsvWriter::CsvWriter(const IncludedFields& included) {
    for (int f = 0; f < FieldCatalog::kFieldCount; ++f)
        if (included[size_t(f)])
            m_columns.push_back(f);
}

QByteArray CsvWriter::columnName(int field) {
    return FieldCatalog::isField(field) ? QByteArray(kNames[field]) : QByteArray();
}

void CsvWriter::appendHeader(QByteArray& out) const {
    for (size_t i = 0; i < m_columns.size(); ++i) {
        if (i > 0)
            out.append(',');
        out.append(kNames[m_columns[i]]);
    }
    out.append("\r\n");
}

void CsvWriter::appendRow(const AddressRecord& rec, QByteArray& out) const {
    for (size_t i = 0; i < m_columns.size(); ++i) {
        if (i > 0)
            out.append(',');
        appendValue(rec.field(m_columns[i]), out);
    }
    out.append("\r\n");
}

bool CsvWriter::write(const RecordList& records, QIODevice& device) const {
    QByteArray buffer;
    buffer.reserve(kChunk + 16 * 1024);
    appendHeader(buffer);
    for (int i = 0; i < records.count(); ++i) {
        appendRow(records.at(i), buffer);
        if (buffer.size() >= kChunk) {
            if (device.write(buffer) != buffer.size())
                return false;
            buffer.resize(0);
        }
    }
    return device.write(buffer) == buffer.size();
}

} // namespace vb
