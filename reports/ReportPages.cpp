#include "reports/ReportPages.h"

namespace vb {

void PageList::Block::reserve(size_t n) {
    n += kSlack;
    if (n <= m_capacity)
        return;
    std::unique_ptr<char[]> bigger(new char[n]);
    if (m_size)
        std::memcpy(bigger.get(), m_data.get(), m_size);
    m_data = std::move(bigger);
    m_capacity = n;
}

void ReportPages::startList() {
    if (passOn) {
        passOn(currentList());
        currentList().truncate(0);
    } else {
        lists.emplace_back();
    }
}

} // namespace vb
