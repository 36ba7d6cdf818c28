#pragma once
// Replaces a file so that a crash or a full disk at any moment leaves either
// the old or the new content under the file's name, with the old content kept
// under a backup name once the new one is in place.
//
// Steps: write everything to a temporary file beside the target and sync it;
// delete the old backup; make the backup (a hard link to the current file, a
// copy where links are not possible); move the temporary file over the target.

#include <QIODevice>
#include <QString>
#include <functional>

namespace vb {

// Test seams: a write that fails after so many bytes, and a stop (as if the
// process died) before a step, leaving whatever is on disk at that moment.
struct SaveFaults {
    qint64 failAfterBytes = -1;
    int crashBefore = -1;
};

class SafeSave {
public:
    enum Step { WriteTemp = 0, RemoveBackup, MakeBackup, ReplaceTarget, StepCount };

    // write() fills the temporary file and answers whether everything went out.
    // An empty backup name skips the backup steps.
    static bool save(const QString& target, const QString& backup,
                     const std::function<bool(QIODevice&)>& write, const SaveFaults& faults = {});
};

} // namespace vb
