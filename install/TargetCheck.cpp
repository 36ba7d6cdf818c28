/*
 * Judges a typed DOS directory and creates directories, leaving the mapping from DOS to native
 * paths to DriveMap. check() first closes the text with a backslash through normalized(), then
 * tests drive, room and name in that order, and the first failing test decides the verdict.
 * create() hands each directory to makePath(), which reports whether the last folder was made, was
 * there already or could not be had. Nothing is kept between calls, and create() does not run
 * check() itself.
 */
#include "install/TargetCheck.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

namespace vb {

namespace {

char upper(char c) {
    return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
}

bool isLetter(char c) {
    c = upper(c);
    return c >= 'A' && c <= 'Z';
}

// Characters a directory name cannot hold: the old file system's reserved
// ones, wildcards, and what would reach past a single native name.
bool isForbidden(char c) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7F)
        return true;
    for (char f : QByteArrayView(" \"+,;<=>[]|*?/:"))
        if (c == f)
            return true;
    return false;
}

enum class Made { Created, Existed, Failed };

// Every folder from the drive down to dir, in turn; the outcome is that of
// dir itself.
Made makePath(QByteArrayView dir, const DriveMap& drives) {
    // Collects the length of each prefix to create, parents first because QDir::mkdir makes one
    // level only: "C:\A\B\" gives 4 and 6, so "C:\A" and then "C:\A\B". The scan starts at 3 to
    // pass over the drive's own backslash.
    QList<qsizetype> ends;
    for (qsizetype i = 3; i < dir.size(); ++i) {
        if (dir[i] == '\\')
            ends.append(i);
    }
    if (dir.size() > 3 && !dir.endsWith('\\'))
        ends.append(dir.size());
    if (ends.isEmpty()) {
        // The drive's own folder.
        const auto native = drives.toNative(dir);
        const QFileInfo info(native ? *native : QString());
        return native && info.isDir() && info.isExecutable() ? Made::Existed : Made::Failed;
    }
    Made made = Made::Failed;
    for (qsizetype end : ends) {
        const auto native = drives.toNative(dir.first(end));
        if (!native)
            return Made::Failed;
        // mkdir also fails for a folder that is already there, so the file system is asked before
        // that counts as a failure. Each pass overwrites made, which leaves the outcome of the
        // last folder.
        if (QDir().mkdir(*native)) {
            made = Made::Created;
        } else {
            const QFileInfo info(*native);
            made = info.isDir() && info.isExecutable() ? Made::Existed : Made::Failed;
        }
    }
    return made;
}

} // namespace

QByteArray TargetCheck::normalized(QByteArrayView typed) {
    QByteArray out = typed.toByteArray();
    if (!out.endsWith('\\'))
        out.append('\\');
    return out;
}

bool TargetCheck::isValidName(QByteArrayView dir) {
    if (dir.size() < 3 || !isLetter(dir[0]) || dir[1] != ':' || dir[2] != '\\')
        return false;
    const QByteArrayView path = dir.sliced(3);
    for (char c : path) {
        if (isForbidden(c))
            return false;
    }
    // Parts between backslashes: none empty, none naming the folder itself or
    // its parent, none longer than the old file system allowed.
    qsizetype start = 0;
    // A trailing backslash adds no empty part: in "MYDIR\" end is 5, start becomes 6, the size,
    // and the loop ends. "C:\" alone has no parts and passes.
    while (start < path.size()) {
        qsizetype end = path.indexOf('\\', start);
        if (end < 0)
            end = path.size();
        const QByteArrayView part = path.sliced(start, end - start);
        if (part.isEmpty() || part.size() > kPartMax || part == "." || part == "..")
            return false;
        start = end + 1;
    }
    return true;
}

quint64 TargetCheck::blockSize(QByteArrayView dir, const DriveMap& drives) {
    const auto folder = dir.isEmpty() ? std::nullopt : drives.folder(dir[0]);
    if (!folder)
        return 1;
    const QStorageInfo storage(*folder);
    return storage.isValid() && storage.blockSize() > 0 ? quint64(storage.blockSize()) : 1;
}

TargetCheck::Verdict TargetCheck::check(QByteArrayView typed, quint64 required,
                                        const DriveMap& drives) {
    const QByteArray dir = normalized(typed);
    const char first = upper(dir[0]);
    if (first < 'C')
        return Verdict::InvalidDrive;
    // Unknown free space does not stop the check. Empty input, normalized to "\", is no letter and
    // falls through to InvalidName.
    if (isLetter(first)) {
        const auto free = drives.freeSpace(first);
        if (free && *free < required)
            return Verdict::NotEnoughSpace;
    }
    if (!isValidName(dir))
        return Verdict::InvalidName;
    return Verdict::Ok;
}

TargetCheck::CreationResult
TargetCheck::create(QByteArrayView target, const QList<QByteArray>& more, const DriveMap& drives) {
    CreationResult existed{Creation::Created, {}};
    QList<QByteArray> all{target.toByteArray()};
    all += more;
    for (const QByteArray& dir : all) {
        switch (makePath(dir, drives)) {
        case Made::Failed:
            return {Creation::Failed, dir};
        case Made::Existed:
            // Only the first directory found existing is kept, and the loop goes on, so a later
            // failure still overrides it.
            if (existed.result == Creation::Created)
                existed = {Creation::Exists, dir};
            break;
        case Made::Created:
            break;
        }
    }
    return existed;
}

} // namespace vb
