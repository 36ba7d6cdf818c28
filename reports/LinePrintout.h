#pragma once
// A report laid out in rows: the lines of every page list, each page list
// starting on a new page. A line of one form feed ends the page it is on.

#include "reports/PrintDocument.h"
#include "reports/ReportPages.h"

namespace vb {

class LinePrintout : public PrintDocument {
public:
    // The pages stay the caller's and must outlive the document.
    LinePrintout(QByteArray title, const ReportPages& pages)
        : PrintDocument(std::move(title)), m_pages(pages) {}

    // Paginates: form feeds become filler lines up to the foot of their
    // page and every page list is padded to whole pages.
    void setup(const TextMetrics& font, int pageHeight) override;
    int pageCount() const override { return int(m_paged.size() / size_t(linesPerPage())); }
    PageDrawing page(int p) const override;
    void writeText(QIODevice& out) const override;

    // Every line as printed, page after page (after setup).
    const std::vector<QByteArray>& pagedLines() const { return m_paged; }

private:
    const ReportPages& m_pages;
    std::vector<QByteArray> m_paged;
};

} // namespace vb
