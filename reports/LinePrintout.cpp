/*
 * Flattens page lists into one run of printed lines that fills whole pages, so that a page is
 * found by arithmetic alone. setup() builds the run and page() cuts from it, giving nothing before
 * setup() has run. Writing to a file does not use the run: it reads the page lists or runs the
 * layout afresh, so it needs no setup.
 */
#include "reports/LinePrintout.h"

namespace vb {

namespace {
const QByteArray kFiller(" ");
}

bool LinePrintout::setup(const TextMetrics& font, int pageHeight, WorkProgress* progress) {
    PrintDocument::setup(font, pageHeight, progress);
    const size_t perPage = size_t(linesPerPage());
    m_paged.clear();
    if (m_layout) {
        m_laidOut = ReportPages();
        if (!m_layout(m_laidOut, progress))
            return false;
    }
    // Nothing fits on a page: nothing prints.
    if (perPage == 0)
        return true;
    for (const PageList& list : pages().lists) {
        const size_t start = m_paged.size(); // a multiple of perPage
        for (const QByteArrayView line : list) {
            if (!line.startsWith(kFormFeed)) {
                m_paged.push_back(line.toByteArray());
                continue;
            }
            const size_t j = m_paged.size() - start;
            // At the top of a page the break has nothing left to end; kept,
            // it would print a blank page.
            if (j % perPage == 0)
                continue;
            // The break line loses its form feed and serves as the first filler. With 10 lines per
            // page and j = 13, it and 6 more fillers bring the list to 20.
            QByteArray text = line.toByteArray();
            text[0] = ' ';
            m_paged.push_back(text);
            m_paged.insert(m_paged.end(), perPage - 1 - j % perPage, kFiller);
        }
        // 23 lines at 10 per page leave a rest of 3 and get 7 fillers.
        const size_t rest = (m_paged.size() - start) % perPage;
        if (rest)
            m_paged.insert(m_paged.end(), perPage - rest, kFiller);
    }
    return true;
}

PageDrawing LinePrintout::page(int p) const {
    PageDrawing out;
    if (p < 1 || p > pageCount())
        return out;
    const size_t perPage = size_t(linesPerPage());
    // m_paged holds whole pages, so a valid p keeps every index in range: at 10 lines per page,
    // page 2 reads 10 to 19.
    const size_t first = size_t(p - 1) * perPage;
    for (size_t i = 0; i < perPage; ++i) {
        const QByteArray& line = m_paged[first + i];
        const StyleCode style = styleCodeOf(line);
        out.push_back(
            {0, int(i) * lineHeight(), 0, 0, style, withoutStyleCode(line).toByteArray()});
    }
    return out;
}

bool LinePrintout::writeText(QIODevice& out, WorkProgress* progress) const {
    TextSink sink(out);
    if (!m_layout) {
        for (const PageList& list : m_pages->lists)
            sink.appendLines(list);
        return sink.finish();
    }
    ReportPages pages;
    // Lists passed on during layout are written at once; those still in pages.lists afterwards
    // follow them.
    pages.passOn = [&sink](const PageList& list) { sink.appendLines(list); };
    if (!m_layout(pages, progress))
        return false;
    for (const PageList& list : pages.lists)
        sink.appendLines(list);
    return sink.finish();
}

} // namespace vb
