#include "settings/TextExport.h"

#include <cstring>

namespace vb {

namespace {

constexpr qsizetype kChunk = 64 * 1024;

} // namespace

TextExport::TextExport(const ExchangeSettings& settings)
    : m_columns(settings.columns()), m_separator(settings.separator()),
      m_delimiter(settings.delimiter()) {}

void TextExport::appendValue(QByteArrayView text, QByteArray& out) const {
    const char delim = m_delimiter.value_or('\r');
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end) {
        // Runs of plain characters go in whole.
        const char* run = p;
        while (run < end && *run != '\r' && *run != '\n' && *run != delim)
            ++run;
        out.append(p, run - p);
        if (run == end)
            break;
        if (*run == '\r' || *run == '\n')
            out.append(' ');
        else
            out.append(delim).append(delim);
        p = run + 1;
    }
}

void TextExport::appendLine(const AddressRecord& rec, QByteArray& out) const {
    for (int field : m_columns) {
        if (m_delimiter)
            out.append(*m_delimiter);
        appendValue(rec.field(field), out);
        if (m_delimiter)
            out.append(*m_delimiter);
        out.append(m_separator);
    }
    out.append("\r\n", 2);
}

bool TextExport::write(const RecordList& records, QIODevice& device) const {
    QByteArray buffer;
    buffer.reserve(kChunk + 4096);
    auto flush = [&] {
        const bool ok = device.write(buffer) == buffer.size();
        buffer.resize(0);
        return ok;
    };
    for (int i = 0; i < records.count(); ++i) {
        appendLine(records.at(i), buffer);
        if (buffer.size() >= kChunk && !flush())
            return false;
    }
    return flush();
}

bool TextExport::separatorInValues(const RecordList& records) const {
    if (m_delimiter)
        return false;
    for (int i = 0; i < records.count(); ++i) {
        for (int field : m_columns) {
            const QByteArrayView text = records.at(i).field(field);
            if (!text.isEmpty() && std::memchr(text.data(), m_separator, size_t(text.size())))
                return true;
        }
    }
    return false;
}

} // namespace vb
