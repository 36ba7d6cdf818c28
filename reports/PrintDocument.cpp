/*
 * Sets the line measure that printouts page by, and gathers file text in a buffer before it
 * reaches the device. appendLines() splits a page list into lines, appendPrintable() drops their
 * control characters, and appendBytes() fills the buffer, which flush() empties. They share
 * m_used, the bytes waiting, and m_ok, which stays false after a failed write.
 */
#include "reports/PrintDocument.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace vb {

bool PrintDocument::setup(const TextMetrics& font, int pageHeight, WorkProgress*) {
    m_lineHeight = std::max(1, font.lineHeight());
    m_linesPerPage = linesFitting(m_lineHeight, pageHeight);
    return true;
}

namespace {

// Without the cast, bytes from 128 up would be negative where char is signed and be dropped as
// control characters.
bool isControl(char c) {
    return static_cast<unsigned char>(c) < 32;
}

// The first control character from p on before end, or end.
const char* findControl(const char* p, const char* end) {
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
    for (size_t i = 0, count = lines.size(); i < count; begin = ends[i++]) {
        appendPrintable(QByteArrayView(base + begin, base + ends[i]));
        endLine();
    }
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
    // A short write counts as failed. m_used returns to 0 even then, because the append loops need
    // room to go on.
    if (m_ok && m_used > 0 && m_out.write(m_buf.get(), m_used) != m_used)
        m_ok = false;
    m_used = 0;
}

} // namespace vb
