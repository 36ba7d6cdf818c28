/*
 * Turns a working directory into the folder of the drive holding it, or returns it unchanged when
 * either lookup finds nothing.
 */
#include "dial/DriveRoot.h"

namespace vb {

QString currentDriveRoot(const DriveMap& drives, const QString& workingDirectory) {
    if (const std::optional<char> letter = drives.driveOf(workingDirectory)) {
        if (const std::optional<QString> folder = drives.folder(*letter))
            return *folder;
    }
    return workingDirectory;
}

} // namespace vb
