#pragma once
// Where a report goes: the printer, or a text file by name. A file target
// without a name (the save dialog was cancelled) produces nothing.

#include <QString>

namespace vb {

struct ReportTarget {
    enum Kind { Printer, File };
    Kind kind = File;
    QString fileName;

    bool producesNothing() const { return kind == File && fileName.isEmpty(); }
};

} // namespace vb
