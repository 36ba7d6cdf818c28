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

const char* PrintDocument::TextSink::Controls::find(const char* p, const char* end) {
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
    while (p < end && static_cast<unsigned char>(*p) >= 32)
        ++p;
    return p;
}

void PrintDocument::TextSink::appendLines(const PageList& lines) {
    const QByteArrayView block = lines.bytes();
    const char* const base = block.data();
    const char* const blockEnd = base + block.size();
    const uint32_t* const ends = lines.lineEnds();
    // Kept in locals: the copies could otherwise change them for the compiler.
    const char* control = Controls::find(base, blockEnd);
    const char* p = base;
    char* out = m_buf.get() + m_used;
    char* limit = m_buf.get() + kChunk - 2; // room for the CR LF
    for (size_t i = 0, count = lines.size(); i < count; ++i) {
        const char* const end = base + ends[i];
        if (end - p > limit - out) {
            m_used = out - m_buf.get();
            flush();
            out = m_buf.get();
            limit = out + kChunk - 2;
            if (end - p > limit - out) {
                Controls controls(QByteArrayView(p, end));
                appendPrintable(QByteArrayView(p, end), controls);
                endLine();
                out = m_buf.get() + m_used;
                p = end;
                continue;
            }
        }
        // The line and its CR LF fit the buffer.
        for (;;) {
            if (control < p)
                control = Controls::find(p, blockEnd);
            const char* const stop = std::min(control, end);
            copyBytes(out, p, size_t(stop - p));
            out += stop - p;
            if (stop == end)
                break;
            p = stop + 1;
        }
        out[0] = '\r';
        out[1] = '\n';
        out += 2;
        p = end;
    }
    m_used = out - m_buf.get();
}

void PrintDocument::TextSink::appendLong(const char* p, qsizetype n) {
    while (n > 0) {
        if (m_used == kChunk)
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
        if (m_used == kChunk)
            flush();
        const qsizetype k = std::min(n, kChunk - m_used);
        std::memset(m_buf.get() + m_used, c, size_t(k));
        m_used += k;
        n -= k;
    }
}

void PrintDocument::TextSink::flush() {
    if (m_used > 0)
        m_out.write(m_buf.get(), m_used);
    m_used = 0;
}

} // namespace vb
