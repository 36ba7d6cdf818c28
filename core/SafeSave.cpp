#include "core/SafeSave.h"

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

namespace vb {

namespace {

bool copyFile(const QString& from, const QString& to) {
    // Through a temporary name so a half copy never stands under the backup name.
    const QString tmp = to + QStringLiteral(".tmp");
    QFile::remove(tmp);
    QFile in(from);
    QFile out(tmp);
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(64 * 1024);
        if (chunk.isEmpty() || out.write(chunk) != chunk.size()) {
            out.close();
            QFile::remove(tmp);
            return false;
        }
    }
    if (!SafeWrite::syncFile(out)) {
        out.close();
        QFile::remove(tmp);
        return false;
    }
    out.close();
    return ::rename(QFile::encodeName(tmp).constData(), QFile::encodeName(to).constData()) == 0;
}

bool exists(const QString& name) {
    struct stat st;
    return ::lstat(QFile::encodeName(name).constData(), &st) == 0;
}

// Puts the content of from under the name to as well: a hard link, else a
// copy, else a rename (from is then missing until the new file takes its place).
bool preserve(const QString& from, const QString& to) {
    const QByteArray f = QFile::encodeName(from);
    const QByteArray t = QFile::encodeName(to);
    return ::link(f.constData(), t.constData()) == 0 || copyFile(from, to) ||
           ::rename(f.constData(), t.constData()) == 0;
}

// A folder holding this many kept files has something else wrong with it.
constexpr int kMaxKept = 9999;

// Steps 2 to 4, once the temporary file holds the whole new content, synced.
bool putInPlace(const QString& file, const QString& temp, bool hadTarget,
                const SafeSave::BackupRule& backup, const SafeSave::KeepRule& keep,
                const SaveFaults& faults) {
    const QString backupName = backup ? backup(file) : QString();
    QString preservedAs;
    if (keep) {
        // 2-3. The file is kept under a name of its own; the backup stays as it is.
        if (faults.crashBefore == SafeSave::RemoveBackup ||
            faults.crashBefore == SafeSave::MakeBackup)
            return false;
        if (hadTarget) {
            int n = 1;
            while (n <= kMaxKept && exists(keep(file, n)))
                ++n;
            preservedAs = keep(file, n);
            if (n > kMaxKept || !preserve(file, preservedAs)) {
                QFile::remove(temp);
                return false;
            }
        }
    } else if (!backupName.isEmpty()) {
        // 2. The previous backup goes, also when there is no file to back up.
        if (faults.crashBefore == SafeSave::RemoveBackup)
            return false;
        ::unlink(QFile::encodeName(backupName).constData());
        // 3. The current file becomes the backup, keeping its own name where it can.
        if (faults.crashBefore == SafeSave::MakeBackup)
            return false;
        if (hadTarget) {
            preservedAs = backupName;
            if (!preserve(file, backupName)) {
                QFile::remove(temp);
                return false;
            }
        }
    }

    // 4. One atomic rename puts the new content in place.
    if (faults.crashBefore == SafeSave::ReplaceTarget)
        return false;
    if (!SafeWrite::moveInPlace(temp, file)) {
        // A backup made by renaming goes back to where it was.
        if (hadTarget && !exists(file) && !preservedAs.isEmpty())
            ::rename(QFile::encodeName(preservedAs).constData(),
                     QFile::encodeName(file).constData());
        return false;
    }
    return true;
}

} // namespace

bool SafeSave::saveWithBackup(const QString& target, const BackupRule& backup, const Writer& write,
                              const SaveFaults& faults) {
    return replace(target, backup, {}, write, faults);
}

bool SafeSave::saveKeeping(const QString& target, const KeepRule& keep, const Writer& write,
                           const SaveFaults& faults) {
    return replace(target, {}, keep, write, faults);
}

bool SafeSave::replace(const QString& target, const BackupRule& backup, const KeepRule& keep,
                       const Writer& write, const SaveFaults& faults) {
    const QString file = resolveLinks(target);
    if (file.isEmpty())
        return false;
    const bool hadTarget = QFileInfo::exists(file);
    // 1. The complete new content, synced, under a temporary name.
    const QString temp = writeTemp(file, bool(keep), write, faults);
    return !temp.isEmpty() && putInPlace(file, temp, hadTarget, backup, keep, faults);
}

SafeSave::Pending::Pending(const QString& target, const SaveFaults& faults)
    : m_file(resolveLinks(target)), m_faults(faults) {
    if (m_file.isEmpty())
        return;
    const QFileInfo info(m_file);
    m_hadTarget = info.exists();
    QFile out;
    if (createTemp(info, false, out))
        m_temp = out.fileName();
}

SafeSave::Pending::~Pending() {
    if (!m_temp.isEmpty() && !m_committed)
        QFile::remove(m_temp);
}

bool SafeSave::Pending::commit(bool complete) {
    if (m_temp.isEmpty() || m_committed)
        return false;
    m_committed = true;
    QFile written(m_temp);
    if (!complete || !written.open(QIODevice::ReadOnly) || ::fsync(written.handle()) != 0) {
        written.remove();
        return false;
    }
    written.close();
    return putInPlace(m_file, m_temp, m_hadTarget, {}, {}, m_faults);
}

} // namespace vb
