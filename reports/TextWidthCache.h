#pragma once
// The printer's measure of a font, answering each distinct short text from
// what it measured the first time. A report of a full book asks for the
// widths of the same names, cities, dates and numbers tens of thousands of
// times, and the printer shapes a text anew at every call. The answer for a
// text is the one the measure gave for that whole text, never a sum of its
// parts, so every line breaks where the measure alone would break it.

#include "reports/TextMetrics.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace vb {

class TextWidthCache : public TextMetrics {
public:
    // Longer texts (notes and their pieces) seldom come again and are
    // measured every time, which keeps the cache small.
    static constexpr qsizetype kLongestKept = 64;

    explicit TextWidthCache(std::unique_ptr<TextMetrics> measure);
    int lineHeight() const override { return m_lineHeight; }
    int width(QByteArrayView text) const override;

private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
    };

    std::unique_ptr<TextMetrics> m_measure;
    int m_lineHeight;
    mutable std::unordered_map<std::string, int, Hash, std::equal_to<>> m_widths;
};

} // namespace vb
