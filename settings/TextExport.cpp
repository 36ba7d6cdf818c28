#include "settings/TextExport.h"

#include "core/FieldCatalog.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace vb {

namespace {

constexpr qsizetype kChunk = 1024 * 1024;
// A short value is copied as one block of this many bytes (see copyRun).
constexpr qsizetype kBlock = 16;

#ifndef __SSE2__
// Whether any byte of the word equals b (the classic zero-byte test).
inline bool hasByte(uint64_t word, uint8_t b) {
    const uint64_t x = word ^ (0x0101010101010101ull * b);
    return ((x - 0x0101010101010101ull) & ~x & 0x8080808080808080ull) != 0;
}
#endif

// Copies [p, end) to out in whole blocks when the text has them from p on:
// the output always has room for a block past the run, and what lands there
// is written over next.
inline char* copyRun(const char* p, const char* end, const char* textEnd, char* out) {
    const qsizetype n = end - p;
    if (textEnd - p >= ((n + kBlock - 1) & ~(kBlock - 1))) {
        for (qsizetype i = 0; i < n; i += kBlock)
            std::memcpy(out + i, p + i, kBlock);
    } else {
        std::memcpy(out, p, size_t(n));
    }
    return out + n;
}

// The first byte from p on of the text [textBegin, textEnd) that a value
// cannot keep as it is (CR, LF or `changing`), or textEnd.
inline const char* findSpecial(const char* p, const char* textBegin, const char* textEnd,
                               char changing) {
#ifdef __SSE2__
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i ch = _mm_set1_epi8(changing);
    // One bit per byte of the block at `at` that needs a change.
    const auto specials = [cr, lf, ch](const char* at) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        const __m128i hit = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf)),
                                         _mm_cmpeq_epi8(v, ch));
        return unsigned(_mm_movemask_epi8(hit));
    };
    for (; textEnd - p >= kBlock; p += kBlock) {
        if (const unsigned m = specials(p))
            return p + __builtin_ctz(m);
    }
    // The last few bytes: the text's last block once more, without the bytes
    // already looked at.
    if (p < textEnd && textEnd - textBegin >= kBlock) {
        const unsigned m = specials(textEnd - kBlock) >> (kBlock - (textEnd - p));
        return m ? p + __builtin_ctz(m) : textEnd;
    }
#else
    (void)textBegin;
    for (; textEnd - p >= 8; p += 8) {
        uint64_t w;
        std::memcpy(&w, p, 8);
        if (hasByte(w, '\r') || hasByte(w, '\n') || hasByte(w, uint8_t(changing)))
            break;
    }
#endif
    while (p < textEnd && *p != '\r' && *p != '\n' && *p != changing)
        ++p;
    return p;
}

// One included value of a record, and what the line around it looks like.
struct Value {
    const char* data;
    qsizetype size;
};
struct LineForm {
    char delimiter;
    char separator;
    char changing; // the delimiter, or CR when there is none
};

// The line of values that lie in [textBegin, textEnd), in that order.
template <bool Delimited>
char* writeValues(const Value* v, const Value* vEnd, const char* textBegin, const char* textEnd,
                  LineForm form, char* o) {
    const char* special = findSpecial(textBegin, textBegin, textEnd, form.changing);
    if (special == textEnd) { // the most common record: every value as it is
        for (; v != vEnd; ++v) {
            if constexpr (Delimited)
                *o++ = form.delimiter;
            o = copyRun(v->data, v->data + v->size, textEnd, o);
            if constexpr (Delimited)
                *o++ = form.delimiter;
            *o++ = form.separator;
        }
        return o;
    }
    // No byte in [scanned, special) needs a change.
    const char* scanned = textBegin;
    for (; v != vEnd; ++v) {
        if constexpr (Delimited)
            *o++ = form.delimiter;
        const char* p = v->data;
        const char* const end = p + v->size;
        while (p < end) {
            if (p < scanned || p > special) {
                scanned = p;
                special = findSpecial(p, textBegin, textEnd, form.changing);
            }
            const char* const stop = std::min(end, special);
            o = copyRun(p, stop, textEnd, o);
            p = stop;
            if (p == end)
                break;
            const char c = *p++;
            if (c == '\r' || c == '\n') {
                *o++ = ' ';
            } else { // the delimiter, twice
                *o++ = c;
                *o++ = c;
            }
            scanned = p;
            special = findSpecial(p, textBegin, textEnd, form.changing);
        }
        if constexpr (Delimited)
            *o++ = form.delimiter;
        *o++ = form.separator;
    }
    return o;
}

} // namespace

TextExport::TextExport(const ExchangeSettings& settings)
    : m_columns(settings.columns()), m_separator(settings.separator()),
      m_delimiter(settings.delimiter()) {}

qsizetype TextExport::longestLine(const AddressRecord& rec) const {
    return 2 * rec.allText().size() + 3 * qsizetype(m_columns.size()) + 2 + kBlock;
}

char* TextExport::writeLine(const AddressRecord& rec, char* o) const {
    // A record's fields lie back to back in one text, and nearly all of it
    // goes out as it is: the text is searched in blocks for the bytes that
    // need a change, and the values between them are plain copies.
    const QByteArrayView all = rec.allText();
    const char* const textEnd = all.data() + all.size();
    // The values are found before anything is written: after each store
    // through o the compiler would read the record again.
    std::array<Value, FieldCatalog::kFieldCount> values;
    const size_t count = m_columns.size();
    for (size_t i = 0; i < count; ++i) {
        const QByteArrayView v = rec.field(m_columns[i]);
        values[i] = {v.isEmpty() ? textEnd : v.data(), v.size()};
    }
    const LineForm form{m_delimiter.value_or('\0'), m_separator, m_delimiter.value_or('\r')};
    o = m_delimiter
            ? writeValues<true>(values.data(), values.data() + count, all.data(), textEnd, form, o)
            : writeValues<false>(values.data(), values.data() + count, all.data(), textEnd, form,
                                 o);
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
