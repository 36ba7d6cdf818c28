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
// The text is searched this many bytes at a time (see findSpecial).
constexpr qsizetype kScan = 16;
// A short value is copied as one block of this many bytes (see copyRun).
constexpr qsizetype kCopy = 32;

#ifndef __SSE2__
// Whether any byte of the word equals b (the classic zero-byte test).
inline bool hasByte(uint64_t word, uint8_t b) {
    const uint64_t x = word ^ (0x0101010101010101ull * b);
    return ((x - 0x0101010101010101ull) & ~x & 0x8080808080808080ull) != 0;
}
#endif

// Copies [p, end) to out. Most values are short and far from the end of
// their record's text: they go as one fixed block, and what lands past the
// run is written over next (the output always has room for a block more).
inline char* copyRun(const char* p, const char* end, const char* textEnd, char* out) {
    const size_t n = size_t(end - p);
    if (n <= size_t(kCopy) && textEnd - p >= kCopy) {
        std::memcpy(out, p, kCopy);
    } else if (n < 8) { // near the end of the text: from both ends, overlapping
        if (n >= 4) {
            std::memcpy(out, p, 4);
            std::memcpy(out + n - 4, end - 4, 4);
        } else if (n > 0) {
            out[0] = p[0];
            out[n / 2] = p[n / 2];
            out[n - 1] = end[-1];
        }
    } else if (n < 16) {
        std::memcpy(out, p, 8);
        std::memcpy(out + n - 8, end - 8, 8);
    } else if (n <= 32) {
        std::memcpy(out, p, 16);
        std::memcpy(out + n - 16, end - 16, 16);
    } else {
        std::memcpy(out, p, n);
    }
    return out + n;
}

// The first byte from p on of the text [textBegin, textEnd) that a value
// cannot keep as it is (CR, LF or `changing`), or textEnd.
[[gnu::always_inline]] inline const char* findSpecial(const char* p, const char* textBegin,
                                                      const char* textEnd, char changing) {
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
    for (; textEnd - p >= 2 * kScan; p += 2 * kScan) {
        if (const unsigned m = specials(p) | specials(p + kScan) << kScan)
            return p + __builtin_ctz(m);
    }
    if (textEnd - p >= kScan) {
        if (const unsigned m = specials(p))
            return p + __builtin_ctz(m);
        p += kScan;
    }
    // The last few bytes: the text's last block once more, without the bytes
    // already looked at.
    if (p < textEnd && textEnd - textBegin >= kScan) {
        const unsigned m = specials(textEnd - kScan) >> (kScan - (textEnd - p));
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

// One record's line as the writers below see it. A record's fields lie
// back to back in one text, and nearly all of it goes out as it is: the
// text is searched in blocks for the bytes that need a change, and the
// values between them are plain copies.
struct Line {
    const char* text;
    const char* textEnd;
    // Where each field up to the last column ends in the text; copied out
    // first, since after every store through the output the compiler would
    // read the record again.
    std::array<uint32_t, FieldCatalog::kFieldCount> ends;
    int walked;        // fields the record has, up to the last column
    int columnsEnd;    // one past the last column
    uint32_t included; // bit k: field k is a column
    char changing;     // the delimiter, or CR when there is none
    // What follows a value: its closing delimiter, the separator and the
    // next value's opening delimiter, stored at once.
    char joint[4];
};

template <bool Delimited> constexpr int kJoint = Delimited ? 3 : 1;

// The values from field k on, which begins at begin, when a byte to change
// (special) lies in it or after it.
template <bool Delimited>
[[gnu::noinline]] char* writeChangedValues(const Line& line, int k, uint32_t begin,
                                           const char* special, char* __restrict o) {
    const char* const text = line.text;
    const char* const textEnd = line.textEnd;
    // No byte from the last search's start (never after p) up to special
    // needs a change.
    for (; k < line.walked; ++k) {
        const uint32_t fieldEnd = line.ends[size_t(k)];
        if (line.included >> k & 1) {
            const char* p = text + begin;
            const char* const end = text + fieldEnd;
            while (p < end) {
                if (p > special)
                    special = findSpecial(p, text, textEnd, line.changing);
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
                special = findSpecial(p, text, textEnd, line.changing);
            }
            std::memcpy(o, line.joint, 4);
            o += kJoint<Delimited>;
        }
        begin = fieldEnd;
    }
    return o;
}

// The values of the included fields, each followed by its separator, with
// the delimiter around each one when there is one.
template <bool Delimited> char* writeValues(const Line& line, char* __restrict o) {
    // Stores through o could change anything as far as the compiler knows:
    // what the loop needs is held in locals.
    const char* const text = line.text;
    const char* const textEnd = line.textEnd;
    const int walked = line.walked;
    const uint32_t included = line.included;
    uint32_t joint;
    std::memcpy(&joint, line.joint, 4);
    if constexpr (Delimited)
        *o++ = line.joint[2];
    const char* const special = findSpecial(text, text, textEnd, line.changing);
    // Every field that ends before the first byte to change goes out as it
    // is, most of them as one block.
    const uint32_t clean = uint32_t(special - text);
    const qsizetype lastBlock = (textEnd - text) - kCopy;
    uint32_t begin = 0;
    int k = 0;
    for (; k < walked; ++k) {
        const uint32_t end = line.ends[size_t(k)];
        if (end > clean)
            break;
        if (included >> k & 1) {
            if (end - begin <= uint32_t(kCopy) && qsizetype(begin) <= lastBlock) {
                std::memcpy(o, text + begin, kCopy);
                o += end - begin;
            } else {
                o = copyRun(text + begin, text + end, textEnd, o);
            }
            std::memcpy(o, &joint, 4);
            o += kJoint<Delimited>;
        }
        begin = end;
    }
    if (k < walked)
        o = writeChangedValues<Delimited>(line, k, begin, special, o);
    // Columns past the record's last field are empty values.
    for (k = walked; k < line.columnsEnd; ++k) {
        if (included >> k & 1) {
            std::memcpy(o, &joint, 4);
            o += kJoint<Delimited>;
        }
    }
    if constexpr (Delimited)
        --o; // the opening delimiter of no value
    return o;
}

} // namespace

TextExport::TextExport(const ExchangeSettings& settings)
    : m_columns(settings.columns()), m_separator(settings.separator()),
      m_delimiter(settings.delimiter()) {
    for (int k : m_columns) {
        m_included |= 1u << k;
        m_columnsEnd = k + 1;
    }
}

qsizetype TextExport::longestLine(const AddressRecord& rec) const {
    return 2 * rec.allText().size() + 3 * qsizetype(m_columns.size()) + 2 + kCopy;
}

char* TextExport::writeLine(const AddressRecord& rec, char* __restrict o) const {
    const QByteArrayView all = rec.allText();
    const char delimiter = m_delimiter.value_or('\0');
    Line line; // the field ends are filled in below, as far as they are used
    line.text = all.data();
    line.textEnd = all.data() + all.size();
    line.walked = std::min(rec.fieldCount(), m_columnsEnd);
    line.columnsEnd = m_columnsEnd;
    line.included = m_included;
    line.changing = m_delimiter.value_or('\r');
    line.joint[0] = m_delimiter ? delimiter : m_separator;
    line.joint[1] = m_separator;
    line.joint[2] = line.joint[3] = delimiter;
    rec.fieldEnds(line.walked, line.ends.data());
    o = m_delimiter ? writeValues<true>(line, o) : writeValues<false>(line, o);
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
