/*
 * Resolves files kept per drive: the drive map's folder when the working directory is on a mapped
 * drive, otherwise the working directory itself made absolute.
 */
#include "platform/DriveRoot.h"

#include <QDir>
#include <QFileInfo>

namespace vb {

QString driveRootFolder(const DriveMap& drives, const QString& workingDirectory) {
    if (const auto letter = drives.driveOf(workingDirectory))
        if (const auto folder = drives.folder(*letter))
            return *folder;
    return QFileInfo(workingDirectory).absoluteFilePath();
}

QString driveRootFile(const DriveMap& drives, const QString& workingDirectory,
                      const QString& fileName) {
    // QDir returns an absolute fileName unchanged, so only relative names land in the root folder.
    return QDir(driveRootFolder(drives, workingDirectory)).absoluteFilePath(fileName);
}

} // namespace vb
