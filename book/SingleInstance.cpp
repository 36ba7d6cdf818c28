/*
 * Lets one copy of the program run per lock directory by holding a QLockFile. The constructor only
 * settles the path; acquire takes the lock, and destroying the object releases it, so the object
 * must live as long as the program should count as running.
 */
#include "book/SingleInstance.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace vb {

SingleInstance::SingleInstance(const QString& directory) {
    const QString dir = directory.isEmpty() ? defaultDirectory() : directory;
    m_path = QDir(dir).absoluteFilePath(QString::fromLatin1(kLockName));
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::defaultDirectory() {
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath();
    return dir;
}

bool SingleInstance::acquire() {
    // A repeated call must not try for a lock this object already holds.
    if (m_held)
        return true;
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    m_lock = std::make_unique<QLockFile>(m_path);
    // Only a dead owner makes a lock stale, however long a copy runs.
    m_lock->setStaleLockTime(0);
    // A timeout of 0 answers at once instead of waiting for the other copy.
    m_held = m_lock->tryLock(0);
    if (!m_held)
        m_lock.reset();
    return m_held;
}

} // namespace vb

namespace vb {

bool SingleInstance::acquireOrReport(MessageService& messages) {
    if (acquire())
        return true;
    messages.show("Program is already running.", "INFO", MsgStyle::IconInformation | MsgStyle::Ok,
                  MsgOwner::None);
    return false;
}

} // namespace vb
