#pragma once
// A printer for logic tests: a fixed page at 300 dpi and a font in which
// every character has the same width, so that layouts can be counted by hand.
// The port can be told to refuse turning the page.

#include "reports/PrinterPort.h"

#include <cstdlib>

namespace vb::test {

class FixedMetrics : public TextMetrics {
public:
    FixedMetrics(int lineHeight, int charWidth) : m_line(lineHeight), m_char(charWidth) {}
    int lineHeight() const override { return m_line; }
    int width(QByteArrayView text) const override { return int(text.size()) * m_char; }

private:
    int m_line;
    int m_char;
};

struct FakePage {
    int width = 2400; // portrait; landscape swaps the two
    int height = 3300;
    int lineHeight = 50;
    int charWidth = 25;
    bool canTurn = true;
    // A line as high as the font's height says, whatever lineHeight is.
    bool lineFromFont = false;
};

class FakePrinterPort : public PrinterPort {
public:
    explicit FakePrinterPort(FakePage page = {}) : m_page(page) {}
    int dpiX() const override { return 300; }
    int dpiY() const override { return 300; }
    int pageWidth() const override { return m_landscape ? m_page.height : m_page.width; }
    int pageHeight() const override { return m_landscape ? m_page.width : m_page.height; }
    bool canSetOrientation() const override { return m_page.canTurn; }
    void setLandscape(bool landscape) override { m_landscape = landscape; }
    bool isLandscape() const override { return m_landscape; }
    std::unique_ptr<TextMetrics> metrics(const FontRecord& font) const override {
        const int line = m_page.lineFromFont ? std::abs(font.height) : m_page.lineHeight;
        return std::make_unique<FixedMetrics>(line, m_page.charWidth);
    }

private:
    FakePage m_page;
    bool m_landscape = false;
};

} // namespace vb::test
