/*
 * Keeps the widths of texts up to 64 bytes by their content and passes longer ones straight to the
 * wrapped measure.
 */
#include "reports/TextWidthCache.h"

namespace vb {

TextWidthCache::TextWidthCache(std::unique_ptr<TextMetrics> measure)
    : m_measure(std::move(measure)), m_lineHeight(m_measure->lineHeight()) {}

int TextWidthCache::width(QByteArrayView text) const {
    if (text.size() > kLongestKept)
        return m_measure->width(text);
    const std::string_view key(text.data(), size_t(text.size()));
    if (const auto it = m_widths.find(key); it != m_widths.end())
        return it->second;
    const int w = m_measure->width(text);
    // The map makes its own string here, as the key only views the caller's bytes.
    m_widths.emplace(key, w);
    return w;
}

} // namespace vb
