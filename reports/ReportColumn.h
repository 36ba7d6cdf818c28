#pragma once
// A column of a table printout: its heading (which may start with a style
// code), its width on paper in device units and its width in a text file in
// characters, both from the same count of characters.

#include <QByteArray>
#include <vector>

namespace vb {

struct ReportColumn {
    QByteArray heading;
    int width = 0;
    int fileWidth = 0;

    // n characters: n widths of "W" on paper, 2 n characters in a file.
    static ReportColumn make(const QByteArray& heading, int n, int widthOfW) {
        return {heading, n * widthOfW, 2 * n};
    }
};

using ColumnSet = std::vector<ReportColumn>;

} // namespace vb
