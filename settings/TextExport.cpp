#include "settings/TextExport.h"

#include <cstring>

namespace vb {

namespace {

constexpr qsizetype kChunk = 64 * 1024;

} // namespace

TextExport::TextExport(const ExchangeSettings& settings)
    : m_columns(settings.columns()), m_separator(settings.separator()),
      m_delimiter(settings.delimiter()) {}

char* TextExport::appendValue(QByteArrayView text, char* out) const {
    // Without a delimiter the carriage return stands in for it: it never
    // reaches this comparison.
    const char delim = m_delimiter.value_or('\r');
    for (const char c : text) {
        if (c == '\r' || c == '\n') {
            *out++ = ' ';
        } else {
            *out++ = c;
            if (c == delim)
                *out++ = c;
        }
    }
    return out;
}

void TextExport::appendLine(const AddressRecord& rec, QByteArray& out) const {
    // Room for the longest line the record can give, written in place.
    qsizetype worst = 2;
    for (int field : m_columns)
        worst += 2 * rec.field(field).size() + 3;
    const qsizetype start = out.size();
    out.resize(start + worst);
    char* o = out.data() + start;
    for (int field : m_columns) {
        if (m_delimiter)
            *o++ = *m_delimiter;
        o = appendValue(rec.field(field), o);
        if (m_delimiter)
            *o++ = *m_delimiter;
        *o++ = m_separator;
    }
    *o++ = '\r';
    *o++ = '\n';
    out.truncate(o - out.constData());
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
