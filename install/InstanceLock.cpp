#include "install/InstanceLock.h"

#include <QDir>
#include <QStandardPaths>

namespace vb {

InstanceLock::InstanceLock(const QString& name, const QString& folder) {
    QString dir = folder;
    if (dir.isEmpty())
        dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath();
    m_lock = std::make_unique<QLockFile>(dir + QLatin1Char('/') + name);
    // Only a lock whose process has gone is stale, however old it is.
    m_lock->setStaleLockTime(0);
}

bool InstanceLock::acquire() {
    return m_lock->tryLock(0);
}

} // namespace vb
