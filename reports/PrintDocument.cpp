#include "reports/PrintDocument.h"

#include <algorithm>

namespace vb {

void PrintDocument::setup(const TextMetrics& font, int pageHeight) {
    m_lineHeight = std::max(1, font.lineHeight());
    // A font taller than the page would leave no line at all, and a table
    // page needs one line for its heading and one for a row.
    m_linesPerPage = std::max(2, pageHeight / m_lineHeight);
}

QByteArray PrintDocument::printable(QByteArrayView text) {
    QByteArray out;
    out.reserve(text.size());
    for (char c : text) {
        if (static_cast<unsigned char>(c) >= 32)
            out.append(c);
    }
    return out;
}

} // namespace vb
