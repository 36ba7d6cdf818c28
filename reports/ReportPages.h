#pragma once
// The content of a report before it is printed. Laid out in rows it is a
// list of page lists, each a list of lines, and each page list starts on a
// new printed page. Laid out in columns it is one list of rows of cells; a
// row may have fewer cells than there are columns.

#include <QByteArray>
#include <vector>

namespace vb {

using PageList = std::vector<QByteArray>;
using ReportRow = std::vector<QByteArray>;

struct ReportPages {
    std::vector<PageList> lists{PageList{}};
    std::vector<ReportRow> rows;

    PageList& currentList() { return lists.back(); }
};

} // namespace vb
