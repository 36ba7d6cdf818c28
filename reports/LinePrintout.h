#pragma once
// A report laid out in rows: the lines of every page list, each page list
// starting on a new page. A line of one form feed ends the page it is on.

#include "reports/PrintDocument.h"
#include "reports/ReportPages.h"

#include <functional>

namespace vb {

class LinePrintout : public PrintDocument {
public:
    // Fills the pages; false when progress stopped it.
    using Layout = std::function<bool(ReportPages&, WorkProgress*)>;

    // The pages stay the caller's and must outlive the document.
    LinePrintout(QByteArray title, const ReportPages& pages)
        : PrintDocument(std::move(title)), m_pages(&pages) {}
    // The pages come from layout, which runs when the document is set up
    // for printing or written to a file. Written, its page lists go to the
    // file one by one and are not kept.
    LinePrintout(QByteArray title, Layout layout)
        : PrintDocument(std::move(title)), m_layout(std::move(layout)) {}

    // Paginates: form feeds become filler lines up to the foot of their
    // page and every page list is padded to whole pages.
    bool setup(const TextMetrics& font, int pageHeight, WorkProgress* progress = nullptr) override;
    int pageCount() const override {
        return linesPerPage() > 0 ? int(m_paged.size() / size_t(linesPerPage())) : 0;
    }
    PageDrawing page(int p) const override;
    bool writeText(QIODevice& out, WorkProgress* progress = nullptr) const override;

    // Every line as printed, page after page (after setup).
    const std::vector<QByteArray>& pagedLines() const { return m_paged; }

private:
    const ReportPages& pages() const { return m_layout ? m_laidOut : *m_pages; }

    const ReportPages* m_pages = nullptr;
    Layout m_layout;
    // What layout gave for printing.
    ReportPages m_laidOut;
    std::vector<QByteArray> m_paged;
};

} // namespace vb
