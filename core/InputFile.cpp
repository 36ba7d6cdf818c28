/*
 * Gives read-only random access to a regular file through QIODevice, over a descriptor the object
 * owns. The constructor does all the checking and either sets m_fd, the size and the flags or
 * leaves m_fd at -1, which seeking, closing and reading test first. Reads start at m_offset, which
 * seek() and readData() move, and not at the descriptor's own position.
 */
#include "core/InputFile.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vb {

namespace {

InputFile::Kind kindOfMode(mode_t mode) {
    if (S_ISREG(mode))
        return InputFile::Kind::Regular;
    if (S_ISDIR(mode))
        return InputFile::Kind::Folder;
    return InputFile::Kind::Other;
}

} // namespace

InputFile::InputFile(const QString& name, qint64 limit) {
    if (name.isEmpty())
        return;
    const QByteArray path = QFile::encodeName(name);
    // A device is not even opened: opening some (a serial port, a tape) does
    // something of its own.
    struct stat st;
    if (::stat(path.constData(), &st) != 0)
        return;
    m_kind = kindOfMode(st.st_mode);
    if (m_kind != Kind::Regular)
        return;
    int fd;
    do
        fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return;
    // The name may lead elsewhere by now: what was opened decides.
    if (::fstat(fd, &st) != 0 || (m_kind = kindOfMode(st.st_mode)) != Kind::Regular) {
        ::close(fd);
        return;
    }
    m_fd = fd;
    m_private = st.st_uid == ::geteuid() && (st.st_mode & 077) == 0;
    // With a limit of 100, a file of 250 bytes gets size 100 and counts as cut; one of exactly 100
    // does not.
    m_size = std::min<qint64>(st.st_size, limit);
    m_cut = st.st_size > limit;
    QIODevice::open(QIODevice::ReadOnly);
}

InputFile::~InputFile() {
    close();
}

InputFile::Kind InputFile::kindOf(const QString& name) {
    struct stat st;
    if (name.isEmpty() || ::stat(QFile::encodeName(name).constData(), &st) != 0)
        return Kind::Missing;
    return kindOfMode(st.st_mode);
}

bool InputFile::seek(qint64 pos) {
    if (m_fd < 0 || pos < 0 || !QIODevice::seek(pos))
        return false;
    m_offset = pos;
    return true;
}

void InputFile::close() {
    // m_fd is -1 after the first close, so the destructor can call this again without closing a
    // descriptor number that has since been reused.
    if (m_fd >= 0) {
        QIODevice::close();
        ::close(m_fd);
        m_fd = -1;
    }
}

qint64 InputFile::readData(char* data, qint64 maxSize) {
    if (m_fd < 0)
        return -1;
    // With size 100 and offset 90, a request for 64 bytes is reduced to 10; at offset 100 nothing
    // is left and the read returns 0.
    const qint64 want = std::min(maxSize, m_size - m_offset);
    if (want <= 0)
        return 0;
    ssize_t got;
    do
        got = ::pread(m_fd, data, size_t(want), off_t(m_offset));
    while (got < 0 && errno == EINTR);
    if (got < 0)
        return -1;
    m_offset += got;
    return got;
}

qint64 InputFile::writeData(const char*, qint64) {
    return -1;
}

} // namespace vb
