#include "platform/SafeWrite.h"

#include <QDir>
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

} // namespace

QString SafeWrite::resolveLinks(const QString& name) {
    QFileInfo info(QFileInfo(name).absoluteFilePath());
    // As deep as the system itself follows links; a loop leads nowhere.
    for (int depth = 0; depth < 40 && info.isSymLink(); ++depth)
        info.setFile(info.symLinkTarget());
    if (info.isSymLink())
        return {};
    // Putting a regular file in place of a device or a FIFO would take it
    // from everyone who uses it.
    struct stat st;
    if (::stat(QFile::encodeName(info.absoluteFilePath()).constData(), &st) == 0 &&
        !S_ISREG(st.st_mode))
        return {};
    return info.absoluteFilePath();
}

bool SafeWrite::syncFile(QFile& f) {
    return f.flush() && ::fsync(f.handle()) == 0;
}

bool SafeWrite::createTemp(const QFileInfo& file, bool makeOwnerReadable, QFile& out) {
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

QString SafeWrite::writeTemp(const QString& file, bool makeOwnerReadable, const Writer& write,
                             const SaveFaults& faults) {
    QFile out;
    if (!createTemp(QFileInfo(file), makeOwnerReadable, out))
        return {};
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
        return {};
    }
    return out.fileName();
}

bool SafeWrite::moveInPlace(const QString& temp, const QString& file) {
    if (::rename(QFile::encodeName(temp).constData(), QFile::encodeName(file).constData()) != 0) {
        QFile::remove(temp);
        return false;
    }
    syncFolder(QFileInfo(file).absolutePath());
    return true;
}

bool SafeWrite::save(const QString& target, const Writer& write, const SaveFaults& faults) {
    const QString file = resolveLinks(target);
    if (file.isEmpty())
        return false;
    const QString temp = writeTemp(file, false, write, faults);
    if (temp.isEmpty() || faults.crashBefore == ReplaceTarget)
        return false;
    return moveInPlace(temp, file);
}

bool SafeWrite::saveBytes(const QString& target, const QByteArray& bytes,
                          const SaveFaults& faults) {
    return save(
        target, [&bytes](QIODevice& out) { return out.write(bytes) == bytes.size(); }, faults);
}

} // namespace vb
