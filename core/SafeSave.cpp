#include "core/SafeSave.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <fcntl.h>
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

} // namespace

bool SafeSave::save(const QString& target, const QString& backup,
                    const std::function<bool(QIODevice&)>& write, const SaveFaults& faults) {
    const QFileInfo info(target);
    const QString dir = info.absolutePath();
    const QString temp = QDir(dir).filePath(
        QStringLiteral(".%1.%2.new")
            .arg(info.fileName())
            .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')));

    // 1. The complete new content, synced, under a temporary name.
    QFile out(temp);
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
        return false;
    if (info.exists())
        out.setPermissions(QFile(target).permissions());
    bool ok;
    if (faults.failAfterBytes >= 0) {
        LimitedDevice limited(out, faults.failAfterBytes);
        ok = write(limited);
    } else {
        ok = write(out);
    }
    ok = ok && syncFile(out);
    out.close();
    if (!ok) {
        QFile::remove(temp);
        return false;
    }

    const QByteArray targetName = QFile::encodeName(target);
    const bool hadTarget = info.exists();
    if (!backup.isEmpty()) {
        const QByteArray backupName = QFile::encodeName(backup);
        // 2. The previous backup goes, also when there is no file to back up.
        if (faults.crashBefore == RemoveBackup)
            return false;
        ::unlink(backupName.constData());
        // 3. The current file becomes the backup while keeping its own name.
        if (faults.crashBefore == MakeBackup)
            return false;
        if (hadTarget && ::link(targetName.constData(), backupName.constData()) != 0)
            copyFile(target, backup);
    }

    // 4. One atomic rename puts the new content in place.
    if (faults.crashBefore == ReplaceTarget)
        return false;
    if (::rename(QFile::encodeName(temp).constData(), targetName.constData()) != 0) {
        QFile::remove(temp);
        return false;
    }
    return true;
}

} // namespace vb
