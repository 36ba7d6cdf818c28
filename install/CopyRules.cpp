/*
 * Works on bare file names as bytes, to judge or rewrite them, without looking at the disk.
 */
#include "install/CopyRules.h"

namespace vb {

namespace {

bool startsWithFolded(QByteArrayView text, QByteArrayView prefix) {
    // The length is tested first because first() must not be asked for more bytes than text holds.
    return text.size() >= prefix.size() &&
           text.first(prefix.size()).compare(prefix, Qt::CaseInsensitive) == 0;
}

} // namespace

bool CopyRules::isSafeName(QByteArrayView name) {
    if (name.isEmpty() || name == "." || name == "..")
        return false;
    for (char c : name) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F || c == '/' || c == '\\' || c == ':')
            return false;
    }
    return true;
}

bool CopyRules::isDataFile(QByteArrayView name) {
    if (startsWithFolded(name, "data"))
        return true;
    const qsizetype dot = name.lastIndexOf('.');
    if (dot < 0)
        return false;
    // Only the part after the last "." counts, and only its beginning: "book.dat2" is data,
    // "book.dat.bak" is not, and a name ending in "." has an empty extension that matches nothing.
    const QByteArrayView ext = name.sliced(dot + 1);
    for (const char* kept : {"DAT", "CNT", "SHR", "LST", "CMB", "CAT", "STD"}) {
        if (startsWithFolded(ext, kept))
            return true;
    }
    return false;
}

QByteArray CopyRules::expandedName(QByteArrayView compressedName, char missing) {
    QByteArray name = compressedName.toByteArray();
    if (!name.endsWith('_'))
        return name;
    if (missing != 0) {
        // With 'e' recorded, "setup.ex_" becomes "setup.exe".
        name.back() = missing;
        return name;
    }
    name.chop(1);
    if (name.endsWith('.'))
        name.chop(1);
    return name;
}

QByteArray CopyRules::oldProgramName(QByteArrayView programFile) {
    const qsizetype dot = programFile.indexOf('.');
    QByteArray name = (dot < 0 ? programFile : programFile.first(dot)).toByteArray();
    return name + ".ex$";
}

} // namespace vb
