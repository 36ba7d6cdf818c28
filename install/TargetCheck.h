#pragma once
// The target directory a user types: whether it names a usable directory on a
// hard disk with room enough, and creating it with every folder above it.

#include "platform/DriveMap.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

namespace vb {

class TargetCheck {
public:
    static constexpr int kPartMax = 8;

    enum class Verdict { Ok, InvalidDrive, NotEnoughSpace, InvalidName };

    // The typed text with a backslash added when it does not end with one.
    static QByteArray normalized(QByteArrayView typed);

    // Drive first (A and B are floppies), then room on the drive when it is
    // mapped, then the form "C:\MYDIR\" with parts of at most 8 characters.
    static Verdict check(QByteArrayView typed, quint64 required, const DriveMap& drives);
    static bool isValidName(QByteArrayView directory);
    // The unit in which the file system of dir's drive hands out space; 1
    // when unknown.
    static quint64 blockSize(QByteArrayView dir, const DriveMap& drives);

    enum class Creation { Created, Exists, Failed };
    struct CreationResult {
        Creation result = Creation::Failed;
        QByteArray directory; // the directory that existed or failed
    };
    // Creates target and then each of more (all DOS paths with a trailing
    // backslash), each with every folder above it. Failed when one of them is
    // not a directory afterwards; Exists when one of them was there already.
    static CreationResult create(QByteArrayView target, const QList<QByteArray>& more,
                                 const DriveMap& drives);
};

} // namespace vb
