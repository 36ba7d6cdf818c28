/*
 * Finds the path under which a file already stands, trying the exact name, then a scan of the
 * directory, then for shipped files a second directory. When nothing is found the exact path still
 * comes back, so the result is never empty-handed for the caller.
 */
#include "core/FileLookup.h"

#include <QDir>
#include <QFileInfo>

namespace vb {

namespace {

// Only a to z are folded, so accented letters must match exactly.
bool sameIgnoringAsciiCase(const QString& a, const QString& b) {
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        char16_t x = a[i].unicode();
        char16_t y = b[i].unicode();
        if (x >= 'a' && x <= 'z')
            x = char16_t(x - 'a' + 'A');
        if (y >= 'a' && y <= 'z')
            y = char16_t(y - 'a' + 'A');
        if (x != y)
            return false;
    }
    return true;
}

} // namespace

QString lookUpFile(const QString& directory, const QString& name) {
    const QDir dir(directory);
    const QString exact = dir.absoluteFilePath(name);
    const QFileInfo info(exact);
    if (info.exists() || info.isSymLink())
        return exact;
    // Hidden and System are included so that dot files and dangling links can match too.
    const QStringList entries = dir.entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& entry : entries) {
        if (sameIgnoringAsciiCase(entry, name))
            return dir.absoluteFilePath(entry);
    }
    return exact;
}

QString lookUpStarterFile(const QString& directory, const QString& starterDirectory,
                          const QString& name) {
    const QString own = lookUpFile(directory, name);
    const QFileInfo ownInfo(own);
    if (ownInfo.exists() || ownInfo.isSymLink() || starterDirectory.isEmpty())
        return own;
    const QString shipped = QDir(starterDirectory).filePath(name);
    // The starter directory is asked for the exact name only.
    return QFileInfo::exists(shipped) ? shipped : own;
}

} // namespace vb
