#pragma once
// Looks for an earlier installation of a program on the hard disks: the
// installer's own drive first, then every other drive from C: to Z:, each
// searched depth-first from its root.
//
// Only folders whose names have no extension are entered and symbolic links
// are never followed, so the search stays inside the mapped drives and ends
// on any tree. Folders that could not be typed as a target directory (see
// TargetCheck::isValidName) are passed over with everything below them.

#include "platform/DriveMap.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

namespace vb {

class InstallationFinder {
public:
    // Directories are recorded with at most this many characters.
    static constexpr int kDirectoryMax = 80;

    explicit InstallationFinder(const DriveMap& drives) : m_drives(drives) {}

    // The first directory holding programFile, in DOS form with a trailing
    // backslash ("C:\VELLBOOK\"). installerFolder decides the drive searched
    // first.
    std::optional<QByteArray> find(QByteArrayView programFile,
                                   const QString& installerFolder) const;
    // One drive.
    std::optional<QByteArray> findOnDrive(char letter, const QString& programFile) const;

private:
    std::optional<QByteArray> search(const QString& folder, const QByteArray& dosFolder,
                                     const QString& programFile) const;

    const DriveMap& m_drives;
};

} // namespace vb
