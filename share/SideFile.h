#pragma once
// The files a shared book keeps beside itself are named after it: for
// DATA.dat, DATA.share and DATA.sync. As with the book's backup, everything
// after the first dot of the file's own name gives way to the extension.

#include <QString>

namespace vb {

class SideFile {
public:
    static QString nameFor(const QString& bookFile, const QString& extension);
};

} // namespace vb
