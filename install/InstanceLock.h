#pragma once
// Keeps a second copy of a program from running beside the first: a lock
// file in the user's runtime directory, taken over when the process that left
// it has gone.

#include <QLockFile>
#include <QString>
#include <memory>

namespace vb {

class InstanceLock {
public:
    // name is the lock file's name; folder defaults to the runtime directory.
    explicit InstanceLock(const QString& name, const QString& folder = {});
    // False when another running process holds the lock.
    bool acquire();

private:
    std::unique_ptr<QLockFile> m_lock;
};

} // namespace vb
