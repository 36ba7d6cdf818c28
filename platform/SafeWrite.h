#pragma once
// Replaces a file so that a crash or a full disk at any moment leaves either
// the old or the new content under the file's name: both programs write
// their files this way.
//
// Everything is written to a temporary file beside the target, every write
// checked; the file is flushed and synced, and only then one rename puts it
// in place; the folder is synced after. A file whose save failed is as it
// was, byte for byte.
//
// A target that is a symbolic link stays one: the file it leads to is
// replaced. Only a regular file, or no file yet, is replaced: a FIFO, a
// device, a socket or a folder under the name (or at the end of its links)
// makes the save fail.
//
// The temporary file is named .NAME.XXXXXXXX.new beside the file (eight hex
// digits); one left behind by a save that was killed goes at the next save.

#include <QFile>
#include <QFileInfo>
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

class SafeWrite {
public:
    // The steps of a save, for SaveFaults::crashBefore. A plain save has the
    // first and the last; a save that keeps a backup has them all.
    enum Step { WriteTemp = 0, RemoveBackup, MakeBackup, ReplaceTarget, StepCount };

    // Fills the temporary file and answers whether everything went out.
    using Writer = std::function<bool(QIODevice&)>;

    static bool save(const QString& target, const Writer& write, const SaveFaults& faults = {});
    // The same for a file whose bytes are all at hand.
    static bool saveBytes(const QString& target, const QByteArray& bytes,
                          const SaveFaults& faults = {});

    // The file a name leads to once symbolic links are followed (also when
    // that file does not exist yet); the name itself when it is no link.
    // Empty when the links run in a loop or end at anything but a regular
    // file or no file.
    static QString resolveLinks(const QString& name);

    // The pieces of a save, for one that does more between them.

    // The temporary file for file, created new beside it with its
    // permissions (the owner's to read and write when asked, for a file kept
    // because it could not be read), open in out.
    static bool createTemp(const QFileInfo& file, bool makeOwnerReadable, QFile& out);
    // The temporary file for file (links already followed) holding what
    // write puts out, synced and closed; empty, and nothing left behind,
    // when anything failed.
    static QString writeTemp(const QString& file, bool makeOwnerReadable, const Writer& write,
                             const SaveFaults& faults);
    // Puts temp in place under file with one rename, then syncs the folder.
    // When the rename fails, temp goes and file is as it was.
    static bool moveInPlace(const QString& temp, const QString& file);
    // Flushed and on the disk.
    static bool syncFile(QFile& f);
};

} // namespace vb
