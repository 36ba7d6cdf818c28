/*
 * Builds delimited lines in one buffer, which goes to the device when a finished line brings it to
 * kChunk or more, and once more at the end. A short write stops the export with false.
 */
#include "settings/TextExport.h"

#include <cstring>

namespace vb {

namespace {

// Lines gather in a buffer of about this size before it goes to the device.
constexpr qsizetype kChunk = 1024 * 1024;

} // namespace

TextExport::TextExport(const ExchangeSettings& settings)
    : m_columns(settings.columns()), m_separator(settings.separator()),
      m_delimiter(settings.delimiter()) {}

// With delimiter " and separator ; the value 5" disk is written as "5"" disk"; including the last
// separator.
void TextExport::appendLine(const AddressRecord& rec, QByteArray& out) const {
    // Room for the longest the line can be: every byte doubled, and per
    // column two delimiters and a separator.
    const qsizetype start = out.size();
    // The loop writes through an unchecked pointer, so anything more written per value must be
    // added to this sum.
    out.resize(start + 2 * rec.allText().size() + 3 * qsizetype(m_columns.size()) + 2);
    char* o = out.data() + start;
    for (int k : m_columns) {
        if (m_delimiter)
            *o++ = *m_delimiter;
        for (const char c : rec.field(k)) {
            if (c == '\r' || c == '\n') {
                *o++ = ' ';
                continue;
            }
            *o++ = c;
            if (m_delimiter && c == *m_delimiter)
                *o++ = c;
        }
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
    buffer.reserve(kChunk + 64 * 1024);
    for (int i = 0; i < records.count(); ++i) {
        appendLine(records.at(i), buffer);
        if (buffer.size() >= kChunk) {
            if (device.write(buffer) != buffer.size())
                return false;
            // Unlike clear(), this keeps the reserved memory for the next lines.
            buffer.resize(0);
        }
    }
    return device.write(buffer) == buffer.size();
}

bool TextExport::separatorInValues(const RecordList& records) const {
    if (m_delimiter)
        return false;
    for (int i = 0; i < records.count(); ++i) {
        for (int field : m_columns) {
            const QByteArrayView text = records.at(i).field(field);
            // An empty view may hold a null pointer, which memchr must not get.
            if (!text.isEmpty() && std::memchr(text.data(), m_separator, size_t(text.size())))
                return true;
        }
    }
    return false;
}

} // namespace vb
