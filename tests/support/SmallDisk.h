#pragma once
// A file system that is full: a small tmpfs mounted for one test (only root
// may mount one), then filled to the last block so that every further write
// fails as on a full disk. Unmounted when the test is done.

#include <QString>
#include <QTemporaryDir>

namespace vb::test {

class SmallDisk {
public:
    explicit SmallDisk(int kilobytes = 256);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool isMounted() const { return m_mounted; }
    // Why there is no disk, for QSKIP.
    const QString& whyNot() const { return m_whyNot; }
    QString path() const { return m_dir.path(); }
    QString filePath(const QString& name) const { return m_dir.filePath(name); }

    // Takes every free block; false when the disk did not fill up.
    bool fill();

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
    QString m_whyNot;
};

} // namespace vb::test
