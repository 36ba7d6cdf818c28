#pragma once
// Files that the program keeps "in the root of the current drive" (the sender
// list, the dialling prefixes): the folder that the drive map gives for the
// drive holding the working directory. A working directory on no mapped
// drive is its own root, so such files then sit beside the book.

#include "platform/DriveMap.h"

#include <QString>

namespace vb {

QString driveRootFolder(const DriveMap& drives, const QString& workingDirectory);

// driveRootFolder() joined with a bare file name.
QString driveRootFile(const DriveMap& drives, const QString& workingDirectory,
                      const QString& fileName);

} // namespace vb
