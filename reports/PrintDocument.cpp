#include "reports/PrintDocument.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace vb {

void PrintDocument::setup(const TextMetrics& font, int pageHeight) {
    m_lineHeight = std::max(1, font.lineHeight());
    // A font taller than the page would leave no line at all, and a table
    // page needs one line for its heading and one for a row.
    m_linesPerPage = std::max(2, pageHeight / m_lineHeight);
}

const char* PrintDocument::TextSink::Controls::find(const char* p) const {
    const auto isControl = [](char c) { return static_cast<unsigned char>(c) < 32; };
    if constexpr (std::endian::native == std::endian::little) {
        // Eight bytes at a time: the lowest flagged byte of a word is its
        // first byte below 32.
        constexpr uint64_t kOnes = 0x0101010101010101u;
        for (; m_end - p >= 8; p += 8) {
            uint64_t w;
            std::memcpy(&w, p, sizeof w);
            const uint64_t below32 = (w - 32 * kOnes) & ~w & (0x80 * kOnes);
            if (below32)
                return p + std::countr_zero(below32) / 8;
        }
    }
    while (p < m_end && !isControl(*p))
        ++p;
    return p;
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
