#include "core/SafeSave.h"

#include "core/InputFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vb {

namespace {

// Passes writes through to the real file until its byte budget is spent.
class LimitedDevice : public QIODevice {
public:
    LimitedDevice(QIODevice& inner, qint64 limit) : m_inner(inner), m_left(limit) {
        open(QIODevice::WriteOnly);
    }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 len) override {
        if (m_left >= 0 && len > m_left) {
            if (m_left > 0)
                m_inner.write(data, m_left);
            m_left = 0;
            return -1;
        }
        if (m_left >= 0)
            m_left -= len;
        return m_inner.write(data, len);
    }

private:
    QIODevice& m_inner;
    qint64 m_left;
};

bool syncFile(QFile& f) {
    return f.flush() && ::fsync(f.handle()) == 0;
}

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
    if (!syncFile(out)) {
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

constexpr int kTempDigits = 8;

QString tempName(const QFileInfo& file, quint32 n) {
    return QDir(file.absolutePath())
        .filePath(QStringLiteral(".%1.%2.new")
                      .arg(file.fileName())
                      .arg(n, kTempDigits, 16, QLatin1Char('0')));
}

// The temporary files of saves of this file that never finished: only
// regular files of exactly the name pattern, nothing else that may be there.
void removeLeftovers(const QFileInfo& file) {
    const QString prefix = QLatin1Char('.') + file.fileName() + QLatin1Char('.');
    const QString suffix = QStringLiteral(".new");
    const QDir dir(file.absolutePath());
    const QStringList names =
        dir.entryList({prefix + QStringLiteral("*") + suffix},
                      QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    for (const QString& name : names) {
        if (name.size() != prefix.size() + kTempDigits + suffix.size())
            continue;
        const QStringView digits = QStringView(name).mid(prefix.size(), kTempDigits);
        if (!std::all_of(digits.begin(), digits.end(), [](QChar c) {
                return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
                       (c >= QLatin1Char('a') && c <= QLatin1Char('f'));
            }))
            continue;
        const QByteArray path = QFile::encodeName(dir.filePath(name));
        struct stat st;
        if (::lstat(path.constData(), &st) == 0 && S_ISREG(st.st_mode))
            ::unlink(path.constData());
    }
}

// A rename is on the disk only once its folder is.
void syncFolder(const QString& dir) {
    const int fd = ::open(QFile::encodeName(dir).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Step 1's file: created new beside the file, with the file's permissions. A
// file kept because it could not be read must not pass that on.
bool createTemp(const QFileInfo& file, bool makeOwnerReadable, QFile& out) {
    removeLeftovers(file);
    out.setFileName(tempName(file, QRandomGenerator::global()->generate()));
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
        return false;
    if (file.exists()) {
        QFile::Permissions perms = file.permissions();
        if (makeOwnerReadable)
            perms |= QFile::ReadOwner | QFile::WriteOwner;
        out.setPermissions(perms);
    }
    return true;
}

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
    if (::rename(QFile::encodeName(temp).constData(), QFile::encodeName(file).constData()) != 0) {
        QFile::remove(temp);
        // A backup made by renaming goes back to where it was.
        if (hadTarget && !exists(file) && !preservedAs.isEmpty())
            ::rename(QFile::encodeName(preservedAs).constData(),
                     QFile::encodeName(file).constData());
        return false;
    }
    syncFolder(QFileInfo(file).absolutePath());
    return true;
}

} // namespace

QString SafeSave::resolveLinks(const QString& name) {
    QFileInfo info(QFileInfo(name).absoluteFilePath());
    // As deep as the system itself follows links; a loop leads nowhere.
    for (int depth = 0; depth < 40 && info.isSymLink(); ++depth)
        info.setFile(info.symLinkTarget());
    if (info.isSymLink())
        return {};
    // Putting a regular file in place of a device or a FIFO would take it
    // from everyone who uses it.
    const InputFile::Kind kind = InputFile::kindOf(info.absoluteFilePath());
    if (kind != InputFile::Kind::Regular && kind != InputFile::Kind::Missing)
        return {};
    return info.absoluteFilePath();
}

bool SafeSave::save(const QString& target, const Writer& write, const SaveFaults& faults) {
    return replace(target, {}, {}, write, faults);
}

bool SafeSave::saveBytes(const QString& target, const QByteArray& bytes, const SaveFaults& faults) {
    return save(
        target, [&bytes](QIODevice& out) { return out.write(bytes) == bytes.size(); }, faults);
}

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
    const QFileInfo info(file);
    const bool hadTarget = info.exists();

    // 1. The complete new content, synced, under a temporary name.
    QFile out;
    if (!createTemp(info, bool(keep), out))
        return false;
    bool ok;
    if (faults.failAfterBytes >= 0) {
        LimitedDevice limited(out, faults.failAfterBytes);
        ok = write(limited);
    } else {
        ok = write(out);
    }
    // A writer that let a failed write pass still leaves its mark on the file.
    ok = ok && out.error() == QFileDevice::NoError && syncFile(out);
    out.close();
    if (!ok) {
        out.remove();
        return false;
    }
    return putInPlace(file, out.fileName(), hadTarget, backup, keep, faults);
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
