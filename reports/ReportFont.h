#pragma once
// The font every report, the printed summary and the summary table print
// in: its description, and whether the printable font has been made from it.
// Releasing the handle keeps the description; the next job makes it again.

#include "reports/FontRecord.h"

namespace vb {

class ReportFont {
public:
    const FontRecord& description() const { return m_description; }
    // Takes the description and makes the font from it.
    void setDescription(const FontRecord& font) {
        m_description = font;
        m_hasHandle = true;
    }
    void resetToDefault(int printerDpiY, int screenDpiY) {
        setDescription(FontRecord::defaultReportFont(printerDpiY, screenDpiY));
    }
    bool hasHandle() const { return m_hasHandle; }
    void makeHandle() { m_hasHandle = true; }
    void releaseHandle() { m_hasHandle = false; }

private:
    FontRecord m_description = FontRecord::defaultReportFont(300, 96);
    bool m_hasHandle = false;
};

} // namespace vb
