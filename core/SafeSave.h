#pragma once
// Replaces a file so that a crash or a full disk at any moment leaves either
// the old or the new content under the file's name, with the old content kept
// under a backup name once the new one is in place.
//
// Steps: write everything to a temporary file beside the target and sync it;
// delete the old backup; make the backup (a hard link to the current file, a
// copy where links are not possible, a rename where neither is); move the
// temporary file over the target. A save that cannot make its backup writes
// nothing.
//
// The temporary file, its writes and the final rename are those of every
// file the programs write (platform/SafeWrite); this adds the backup.
//
// A target that is a symbolic link stays one: the file it leads to is
// replaced, and the backup goes beside that file.

#include "platform/SafeWrite.h"

#include <QString>
#include <functional>

namespace vb {

// save() and saveBytes(), for a file without a backup (settings, lists,
// exports, reports), are SafeWrite's.
class SafeSave : public SafeWrite {
public:
    // Names the backup of the file a save replaces, from that file's path
    // (symbolic links followed). An empty name skips the backup steps.
    using BackupRule = std::function<QString(const QString& file)>;
    // Names the n-th place (1, 2, ...) a file that must outlive every later
    // save may be kept under.
    using KeepRule = std::function<QString(const QString& file, int n)>;

    static bool saveWithBackup(const QString& target, const BackupRule& backup, const Writer& write,
                               const SaveFaults& faults = {});
    // The same, but the file being replaced is kept under the first name of
    // keep that is still free, and the ordinary backup is left alone.
    static bool saveKeeping(const QString& target, const KeepRule& keep, const Writer& write,
                            const SaveFaults& faults = {});

    // For a writer that opens the file by its name itself (a PDF printer): it
    // writes to tempName(), and commit() puts the file in place as save()
    // does, once it is synced. Without commit() the temporary file goes.
    class Pending {
    public:
        explicit Pending(const QString& target, const SaveFaults& faults = {});
        ~Pending();
        Pending(const Pending&) = delete;
        Pending& operator=(const Pending&) = delete;

        // Empty when the target cannot be replaced.
        const QString& tempName() const { return m_temp; }
        // complete is the writer's word that everything went out; false
        // (the file as it was) when not, or when it cannot be put in place.
        bool commit(bool complete);

    private:
        QString m_file;
        QString m_temp;
        bool m_hadTarget = false;
        bool m_committed = false;
        SaveFaults m_faults;
    };

private:
    static bool replace(const QString& target, const BackupRule& backup, const KeepRule& keep,
                        const Writer& write, const SaveFaults& faults);
};

} // namespace vb
