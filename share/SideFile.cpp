/*
 * Swaps everything after the first dot of the file name for the extension, in the same directory:
 * books.d/old.1.dat gives books.d/old.share.
 */
#include "share/SideFile.h"

#include <QDir>
#include <QFileInfo>

namespace vb {

QString SideFile::nameFor(const QString& bookFile, const QString& extension) {
    const QFileInfo info(bookFile);
    QString name = info.fileName();
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    name = (dot < 0 ? name : name.left(dot)) + QLatin1Char('.') + extension;
    return QDir(info.path()).filePath(name);
}

} // namespace vb
