#pragma once
// Refuses a second copy of the program: a lock file in the user's runtime
// directory, held for the whole run. A lock left behind by a copy that
// crashed is recognised by its process id and taken over.

#include "platform/MessageService.h"

#include <QLockFile>
#include <QString>
#include <memory>

namespace vb {

class SingleInstance {
public:
    static constexpr const char* kLockName = "vellbook.lock";
    // directory empty: the runtime directory of the session.
    explicit SingleInstance(const QString& directory = {});
    ~SingleInstance();

    // True when this is the first copy; the lock is then held until destruction.
    bool acquire();
    // The same, telling a second copy's user why it ends (no owner window:
    // this copy has none).
    bool acquireOrReport(MessageService& messages);
    bool isFirstCopy() const { return m_held; }
    QString lockPath() const { return m_path; }

    static QString defaultDirectory();

private:
    QString m_path;
    std::unique_ptr<QLockFile> m_lock;
    bool m_held = false;
};

} // namespace vb
