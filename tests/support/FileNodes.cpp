/*
 * Puts special files in place of ordinary ones and turns whatever stands under a path into text
 * that can be compared. makeNode() makes one node with the matching system call and passes a
 * failure's reason back through failed(). describeNode() examines the entry itself and goes on to
 * a link's target or a file's bytes, and describeFolder() collects these texts by name.
 */
#include "tests/support/FileNodes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

namespace vb::test {

namespace {

// Returns false so that callers can write "call succeeded || failed(...)". The reason is made from
// errno as it stands at the call; why may be null.
bool failed(QString* why, const char* what) {
    if (why)
        *why = QString::fromLatin1(what) + QStringLiteral(": ") +
               QString::fromLocal8Bit(std::strerror(errno));
    return false;
}

bool makeSocket(const QByteArray& path, QString* why) {
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    // Room must remain for the ending zero, which the zeroed addr supplies: where sun_path has 108
    // bytes, 107 fit. No system call has failed here, so errno is set by hand.
    if (size_t(path.size()) >= sizeof addr.sun_path) {
        errno = ENAMETOOLONG;
        return failed(why, "socket");
    }
    std::memcpy(addr.sun_path, path.constData(), size_t(path.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return failed(why, "socket");
    // The node stays after the socket is closed, with nobody behind it.
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    ::close(fd);
    return bound || failed(why, "bind");
}

} // namespace

bool makeNode(const QString& path, FileNode node, QString* why) {
    const QByteArray p = QFile::encodeName(path);
    switch (node) {
    case FileNode::Fifo:
        return ::mkfifo(p.constData(), 0644) == 0 || failed(why, "mkfifo");
    case FileNode::Socket:
        return makeSocket(p, why);
    case FileNode::Folder:
        return ::mkdir(p.constData(), 0755) == 0 || failed(why, "mkdir");
    case FileNode::LinkToFifo: {
        // The link holds only the FIFO's bare name, which is resolved from the link's own folder:
        // d/a points to a.fifo beside it.
        const QString fifo = path + QStringLiteral(".fifo");
        return makeNode(fifo, FileNode::Fifo, why) &&
               (::symlink(QFile::encodeName(QFileInfo(fifo).fileName()).constData(),
                          p.constData()) == 0 ||
                failed(why, "symlink"));
    }
    case FileNode::Device:
        // The same device as /dev/zero, which never ends, but in the test's
        // own folder: whatever goes wrong cannot touch the system's.
        return ::mknod(p.constData(), S_IFCHR | 0666, makedev(1, 5)) == 0 ||
               failed(why, "mknod (needs root)");
    }
    return false;
}

QByteArray describeNode(const QString& path) {
    const QByteArray p = QFile::encodeName(path);
    struct stat st;
    // lstat does not follow links, so a link is reported as one even when its target is missing.
    if (::lstat(p.constData(), &st) != 0)
        return "missing";
    if (S_ISLNK(st.st_mode)) {
        char target[4096];
        const ssize_t n = ::readlink(p.constData(), target, sizeof target);
        // readlink writes no ending zero, so the length must come from n.
        const QByteArray to(target, n > 0 ? n : 0);
        return "link to " + to + " (" +
               describeNode(QFileInfo(path).dir().filePath(QFile::decodeName(to))) + ")";
    }
    if (S_ISFIFO(st.st_mode))
        return "fifo";
    if (S_ISSOCK(st.st_mode))
        return "socket";
    if (S_ISCHR(st.st_mode))
        return "character device " + QByteArray::number(major(st.st_rdev)) + "," +
               QByteArray::number(minor(st.st_rdev));
    if (S_ISBLK(st.st_mode))
        return "block device";
    if (S_ISDIR(st.st_mode))
        return "folder holding [" +
               QDir(path)
                   .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)
                   .join(QLatin1Char(','))
                   .toLocal8Bit() +
               "]";
    // FIFOs and devices have returned above: opening a FIFO could wait for a writer, and reading a
    // device might never end.
    QFile f(path);
    return "file " + (f.open(QIODevice::ReadOnly) ? f.readAll().toHex() : QByteArray("?"));
}

std::map<QString, QByteArray> describeFolder(const QString& dir) {
    std::map<QString, QByteArray> out;
    const QDir d(dir);
    // QDir::System is what brings FIFOs, sockets and devices into the listing.
    for (const QString& name :
         d.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        out[name] = describeNode(d.filePath(name));
    return out;
}

} // namespace vb::test
