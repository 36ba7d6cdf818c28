#include "reports/PrintDocument.h"

#include <algorithm>

namespace vb {

void PrintDocument::setup(const TextMetrics& font, int pageHeight) {
    m_lineHeight = std::max(1, font.lineHeight());
    // A font taller than the page would leave no line at all, and a table
    // page needs one line for its heading and one for a row.
    m_linesPerPage = std::max(2, pageHeight / m_lineHeight);
}

qsizetype PrintDocument::TextSink::appendPrintable(QByteArrayView text) {
    const qsizetype before = m_buf.size();
    m_buf.resize(before + text.size());
    char* out = m_buf.data() + before;
    for (char c : text) {
        *out = c;
        out += static_cast<unsigned char>(c) >= 32;
    }
    const qsizetype written = out - (m_buf.data() + before);
    m_buf.truncate(before + written);
    return written;
}

void PrintDocument::TextSink::endLine() {
    const qsizetype at = m_buf.size();
    m_buf.resize(at + 2);
    m_buf.data()[at] = '\r';
    m_buf.data()[at + 1] = '\n';
    if (m_buf.size() >= kChunk)
        flush();
}

void PrintDocument::TextSink::flush() {
    if (!m_buf.isEmpty())
        m_out.write(m_buf);
    m_buf.resize(0); // keeps the room
}

} // namespace vb
