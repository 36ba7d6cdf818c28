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
// Every write is checked, and the temporary file is flushed and synced before
// it takes the file's name; the folder is synced after. A file whose save
// failed is as it was, byte for byte.
//
// A target that is a symbolic link stays one: the file it leads to is
// replaced, and the backup goes beside that file. Only a regular file, or no
// file yet, is replaced: a FIFO, a device, a socket or a folder under the name
// (or at the end of its links) makes the save fail.
//
// The temporary file is named .NAME.XXXXXXXX.new beside the file (eight hex
// digits); one left behind by a save that was killed goes at the next save.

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

    // Fills the temporary file and answers whether everything went out.
    using Writer = std::function<bool(QIODevice&)>;
    // Names the backup of the file a save replaces, from that file's path
    // (symbolic links followed). An empty name skips the backup steps.
    using BackupRule = std::function<QString(const QString& file)>;
    // Names the n-th place (1, 2, ...) a file that must outlive every later
    // save may be kept under.
    using KeepRule = std::function<QString(const QString& file, int n)>;

    // A file without a backup: settings, lists, exports, reports.
    static bool save(const QString& target, const Writer& write, const SaveFaults& faults = {});
    // The same for a file whose bytes are all at hand.
    static bool saveBytes(const QString& target, const QByteArray& bytes,
                          const SaveFaults& faults = {});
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

    // The file a name leads to once symbolic links are followed (also when
    // that file does not exist yet); the name itself when it is no link.
    // Empty when the links run in a loop or end at anything but a regular
    // file or no file.
    static QString resolveLinks(const QString& name);

private:
    static bool replace(const QString& target, const BackupRule& backup, const KeepRule& keep,
                        const Writer& write, const SaveFaults& faults);
};

} // namespace vb
