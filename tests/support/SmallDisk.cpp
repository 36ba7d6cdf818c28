/*
 * Mounts a size-limited tmpfs over a temporary directory and fills it with one growing file until
 * writes fail; if the mount is not made, the reason is kept and isMounted() stays false.
 */
#include "tests/support/SmallDisk.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

namespace vb::test {

SmallDisk::SmallDisk(int kilobytes) {
    if (::geteuid() != 0) {
        m_whyNot = QStringLiteral("a full disk needs root, to mount a small tmpfs");
        return;
    }
    const QByteArray options = "size=" + QByteArray::number(kilobytes) + "k,mode=0700";
    if (::mount("tmpfs", QFile::encodeName(m_dir.path()).constData(), "tmpfs",
                MS_NOSUID | MS_NODEV | MS_NOEXEC, options.constData()) != 0) {
        m_whyNot = QStringLiteral("a small tmpfs could not be mounted: ") +
                   QString::fromLocal8Bit(std::strerror(errno));
        return;
    }
    m_mounted = true;
}

SmallDisk::~SmallDisk() {
    // This runs before m_dir is destroyed, so the directory is no longer a mount point when it is
    // removed; MNT_DETACH works even while files are open.
    if (m_mounted)
        ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
}

bool SmallDisk::fill() {
    const QByteArray name = QFile::encodeName(filePath(QStringLiteral("filler")));
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    const QByteArray block(4096, 'x');
    bool full = false;
    // Whole blocks first, then what is left of the last one byte by byte.
    for (qsizetype n : {block.size(), qsizetype(1)}) {
        while (true) {
            const ssize_t put = ::write(fd, block.constData(), size_t(n));
            if (put < 0) {
                // Each pass sets this anew, so the one-byte pass decides; an error other than
                // ENOSPC there gives false.
                full = errno == ENOSPC;
                break;
            }
        }
    }
    ::close(fd);
    return full;
}

} // namespace vb::test
