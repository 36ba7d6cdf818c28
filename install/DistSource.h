#pragma once
// Files read from the distribution folder. Only a regular file is read: a
// FIFO would hold the installer for good, a device never ends, and a link
// that leads out of the folder would copy some other file of the user's into
// the installation. Links that stay inside the folder are followed.

#include <QFile>
#include <QString>

namespace vb {

class DistSource {
public:
    // Opens path for reading when it is a regular file whose real place is
    // inside the folder path names it in. False, with file closed, otherwise.
    static bool open(const QString& path, QFile& file);
};

} // namespace vb
