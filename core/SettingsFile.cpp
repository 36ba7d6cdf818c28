/*
 * Runs the caller's write function on a QSaveFile and commits only when that function reports
 * success.
 */
#include "core/SettingsFile.h"

#include <QSaveFile>

namespace vb {

bool saveSettingsFile(const QString& fileName, const std::function<bool(QIODevice&)>& write) {
    QSaveFile f(fileName);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    if (!write(f)) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}

} // namespace vb
