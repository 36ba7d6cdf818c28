#include "settings/TextExport.h"

#include <cstdint>
#include <cstring>

namespace vb {

namespace {

constexpr qsizetype kChunk = 1024 * 1024;

} // namespace

TextExport::TextExport(const ExchangeSettings& settings)
    : m_columns(settings.columns()), m_separator(settings.separator()),
      m_delimiter(settings.delimiter()) {
    m_special.fill(false);
    m_special['\r'] = m_special['\n'] = true;
    if (m_delimiter)
        m_special[static_cast<uint8_t>(*m_delimiter)] = true;
}

namespace {

// Whether any byte of the word equals b (the classic zero-byte test).
inline bool hasByte(uint64_t word, uint8_t b) {
    const uint64_t x = word ^ (0x0101010101010101ull * b);
    return ((x - 0x0101010101010101ull) & ~x & 0x8080808080808080ull) != 0;
}

} // namespace

char* TextExport::appendValue(QByteArrayView text, char* out) const {
    const char* p = text.data();
    const char* end = p + text.size();
    const auto delim = static_cast<uint8_t>(m_delimiter.value_or('\r'));
    // Nearly every value goes out as it is: a word at a time, looked at and
    // copied in one step, until a byte needs a change.
    for (; end - p >= 8; p += 8, out += 8) {
        uint64_t w;
        std::memcpy(&w, p, 8);
        if (hasByte(w, '\r') || hasByte(w, '\n') || hasByte(w, delim))
            break;
        std::memcpy(out, &w, 8);
    }
    // The last few bytes: the value's last word once more, when it is long
    // enough to have one.
    if (p < end && end - p < 8 && text.size() >= 8) {
        uint64_t w;
        std::memcpy(&w, end - 8, 8);
        if (!hasByte(w, '\r') && !hasByte(w, '\n') && !hasByte(w, delim)) {
            out += end - p;
            std::memcpy(out - 8, &w, 8);
            return out;
        }
    }
    for (; p < end; ++p) {
        const char c = *p;
        if (!m_special[static_cast<uint8_t>(c)]) {
            *out++ = c;
        } else if (c == '\r' || c == '\n') {
            *out++ = ' ';
        } else { // the delimiter, twice
            *out++ = c;
            *out++ = c;
        }
    }
    return out;
}

qsizetype TextExport::longestLine(const AddressRecord& rec) const {
    return 2 * rec.allText().size() + 3 * qsizetype(m_columns.size()) + 2;
}

char* TextExport::writeLine(const AddressRecord& rec, char* o) const {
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
    return o;
}

void TextExport::appendLine(const AddressRecord& rec, QByteArray& out) const {
    const qsizetype start = out.size();
    out.resize(start + longestLine(rec));
    out.truncate(writeLine(rec, out.data() + start) - out.constData());
}

bool TextExport::write(const RecordList& records, QIODevice& device) const {
    QByteArray buffer(kChunk, Qt::Uninitialized);
    char* const begin = buffer.data();
    char* o = begin;
    auto flush = [&] {
        const qint64 size = o - begin;
        o = begin;
        return device.write(begin, size) == size;
    };
    const int n = records.count();
    for (int i = 0; i < n; ++i) {
        // Records lie all over memory: fetching them ahead keeps the walk
        // from waiting on each one.
        if (i + 8 < n)
            __builtin_prefetch(&records.at(i + 8));
        if (i + 4 < n)
            records.at(i + 4).prefetch();
        const AddressRecord& rec = records.at(i);
        const qsizetype room = longestLine(rec);
        if (o + room > begin + kChunk && !flush())
            return false;
        if (room > kChunk) {
            // Fields far longer than the pages let anyone type: the line
            // goes out on its own.
            QByteArray line;
            appendLine(rec, line);
            if (device.write(line) != line.size())
                return false;
            continue;
        }
        o = writeLine(rec, o);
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
