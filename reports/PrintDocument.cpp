#include "reports/PrintDocument.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vb {

void PrintDocument::setup(const TextMetrics& font, int pageHeight) {
    m_lineHeight = std::max(1, font.lineHeight());
    // A font taller than the page would leave no line at all, and a table
    // page needs one line for its heading and one for a row.
    m_linesPerPage = std::max(2, pageHeight / m_lineHeight);
}

namespace {

bool isControl(char c) {
    return static_cast<unsigned char>(c) < 32;
}

// The first control character from p on before end, or end.
const char* findControl(const char* p, const char* end) {
#if defined(__SSE2__)
    // Sixteen bytes at a time: those at most 31 are the control characters.
    const __m128i k31 = _mm_set1_epi8(31);
    for (; end - p >= 16; p += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const int controls = _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_max_epu8(bytes, k31), k31));
        if (controls)
            return p + std::countr_zero(unsigned(controls));
    }
#endif
    while (p < end && !isControl(*p))
        ++p;
    return p;
}

} // namespace

qsizetype PrintDocument::TextSink::appendPrintable(QByteArrayView text) {
    const char* p = text.data();
    const char* const end = p + text.size();
    qsizetype written = 0;
    while (p < end) {
        const char* const stop = findControl(p, end);
        appendBytes(p, stop - p);
        written += stop - p;
        if (stop == end)
            break;
        // Past the control character.
        p = stop + 1;
    }
    return written;
}

void PrintDocument::TextSink::appendLines(const PageList& lines) {
    const char* const base = lines.bytes().data();
    const uint32_t* const ends = lines.lineEnds();
    uint32_t begin = 0;
#if defined(__SSE2__)
    // Most lines are short and hold no control character but a style code
    // at their start. They are copied sixteen bytes at a time, as far as
    // their block allows reading (PageList::kReadPast) and the buffer
    // writing (kOverrun), and tested for control characters on the way.
    static_assert(PageList::kReadPast >= 16 && kOverrun >= 64 + 2);
    const __m128i k31 = _mm_set1_epi8(31);
    char* const buf = m_buf.get();
    char* out = buf + m_used;
    for (size_t i = 0, count = lines.size(); i < count; begin = ends[i++]) {
        if (out - buf >= kChunk) {
            m_used = out - buf;
            flush();
            out = buf;
        }
        const char* p = base + begin;
        size_t n = ends[i] - begin;
        if (n <= 16) {
            // In one piece: the line's first byte may be its style code.
            __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            const unsigned controls =
                unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_max_epu8(bytes, k31), k31))) &
                ((1u << n) - 1);
            if (controls & ~1u)
                goto general;
            if (controls) {
                bytes = _mm_srli_si128(bytes, 1);
                --n;
            }
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out), bytes);
        } else if (n <= 32 && !isControl(*p)) {
            // In two pieces that overlap.
            const __m128i head = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            const __m128i tail = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + n - 16));
            const unsigned controls =
                unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_max_epu8(head, k31), k31))) |
                unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_max_epu8(tail, k31), k31)));
            if (controls)
                goto general;
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out), head);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + n - 16), tail);
        } else {
            if (n > 64)
                goto general;
            if (isControl(*p)) {
                ++p;
                --n;
            }
            for (size_t k = 0; k < n; k += 16) {
                const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + k));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(out + k), bytes);
                unsigned controls =
                    unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_max_epu8(bytes, k31), k31)));
                if (n - k < 16)
                    controls &= (1u << (n - k)) - 1;
                if (controls)
                    goto general;
            }
        }
        out[n] = '\r';
        out[n + 1] = '\n';
        out += n + 2;
        continue;
    general:
        m_used = out - buf;
        appendPrintable(QByteArrayView(base + begin, base + ends[i]));
        endLine();
        out = buf + m_used;
    }
    m_used = out - buf;
#else
    for (size_t i = 0, count = lines.size(); i < count; begin = ends[i++]) {
        appendPrintable(QByteArrayView(base + begin, base + ends[i]));
        endLine();
    }
#endif
}

void PrintDocument::TextSink::appendBytes(const char* p, qsizetype n) {
    while (n > 0) {
        if (m_used >= kChunk)
            flush();
        const qsizetype k = std::min(n, kChunk - m_used);
        std::memcpy(m_buf.get() + m_used, p, size_t(k));
        m_used += k;
        p += k;
        n -= k;
    }
}

void PrintDocument::TextSink::append(char c, qsizetype n) {
    while (n > 0) {
        if (m_used >= kChunk)
            flush();
        const qsizetype k = std::min(n, kChunk - m_used);
        std::memset(m_buf.get() + m_used, c, size_t(k));
        m_used += k;
        n -= k;
    }
}

void PrintDocument::TextSink::flush() {
    if (m_ok && m_used > 0 && m_out.write(m_buf.get(), m_used) != m_used)
        m_ok = false;
    m_used = 0;
}

} // namespace vb
