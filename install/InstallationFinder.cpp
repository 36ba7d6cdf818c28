/*
 * Searches the mapped hard disks for a program file and returns the DOS path of the first folder
 * that holds it. Each drive is walked recursively with two paths side by side, the host folder
 * used for file access and the DOS form that is returned. The first match ends the whole search,
 * so the order of drives and folders decides which of several installations is reported.
 */
#include "install/InstallationFinder.h"

#include "install/TargetCheck.h"
#include "platform/Codec.h"

#include <QDir>
#include <QFileInfo>

namespace vb {

std::optional<QByteArray> InstallationFinder::find(QByteArrayView programFile,
                                                   const QString& installerFolder) const {
    const QString program = Codec::toUnicode(programFile);
    // A slash would let the name reach into other folders once it is appended to a host path, and
    // an empty name matches no file.
    if (program.isEmpty() || program.contains(QLatin1Char('/')))
        return std::nullopt;
    const std::optional<char> own = m_drives.driveOf(installerFolder);
    // Letters below C are left out here as in the loop, so an installer started from A: or B: does
    // not have its own disk searched.
    if (own && *own >= 'C' && m_drives.canEnter(*own)) {
        if (auto found = findOnDrive(*own, program))
            return found;
    }
    for (char c = 'C'; c <= 'Z'; ++c) {
        if (own && c == *own)
            continue;
        if (!m_drives.canEnter(c))
            continue;
        if (auto found = findOnDrive(c, program))
            return found;
    }
    return std::nullopt;
}

std::optional<QByteArray> InstallationFinder::findOnDrive(char letter,
                                                          const QString& programFile) const {
    const auto root = m_drives.folder(letter);
    if (!root)
        return std::nullopt;
    QByteArray dos;
    dos.append(letter).append(":\\");
    return search(*root, dos, programFile);
}

std::optional<QByteArray> InstallationFinder::search(const QString& folder,
                                                     const QByteArray& dosFolder,
                                                     const QString& programFile) const {
    if (QFileInfo(folder + QLatin1Char('/') + programFile).isFile())
        return dosFolder;
    // Sorting by name keeps the result independent of the order in which the file system lists its
    // entries.
    const QFileInfoList subfolders = QDir(folder).entryInfoList(
        QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name);
    for (const QFileInfo& sub : subfolders) {
        const QString name = sub.fileName();
        if (name.contains(QLatin1Char('.')) || sub.isSymLink())
            continue;
        const auto encoded = Codec::fromUnicode(name);
        // A host folder name may contain a backslash, which the DOS path would show as two levels;
        // names the codec cannot encode have no DOS form at all.
        if (!encoded || encoded->contains('\\'))
            continue;
        const QByteArray dos = dosFolder + *encoded + '\\';
        // Only a directory the installer can then use is recorded, and none
        // below an unusable one can be. The length also bounds the depth.
        if (dos.size() > kDirectoryMax || !TargetCheck::isValidName(dos))
            continue;
        if (auto found = search(sub.filePath(), dos, programFile))
            return found;
    }
    return std::nullopt;
}

} // namespace vb
