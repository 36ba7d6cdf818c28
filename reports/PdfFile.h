#pragma once
// Whether a PDF file that the printing system wrote is whole. The printer
// does not tell when its writes failed (a full disk), but a PDF ends with
// its trailer's end mark, and a file cut short has lost it.

#include <QString>

namespace vb {

class PdfFile {
public:
    static bool isWhole(const QString& path);
};

} // namespace vb
