#include "reports/PdfFile.h"

#include "core/InputFile.h"

namespace vb {

namespace {
// The end mark and the line end after it, with room for trailing blanks.
constexpr qint64 kTail = 1024;
} // namespace

bool PdfFile::isWhole(const QString& path) {
    InputFile f(path, InputFile::kImportLimit);
    if (!f.isOpen() || !f.seek(std::max<qint64>(0, f.size() - kTail)))
        return false;
    return f.read(kTail).trimmed().endsWith("%%EOF");
}

} // namespace vb
