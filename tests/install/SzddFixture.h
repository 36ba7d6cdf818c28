#pragma once
// Compressed files for the installer's tests, made by an independent
// compressor (mscompress) at test time. mscompress records no missing
// character; the tests set the one they need at offset 9 of the header.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace vb::test {

inline bool haveCompressor() {
    return !QStandardPaths::findExecutable("mscompress").isEmpty();
}

// Writes content compressed to folder/packedName; false when the compressor failed.
inline bool writeCompressed(const QString& folder, const QString& packedName,
                            const QByteArray& content, char missing) {
    QTemporaryDir scratch;
    if (!scratch.isValid())
        return false;
    QFile plain(scratch.path() + "/input");
    if (!plain.open(QIODevice::WriteOnly) || plain.write(content) != content.size())
        return false;
    plain.close();
    QProcess p;
    p.setWorkingDirectory(scratch.path());
    p.start("mscompress", {"input"});
    if (!p.waitForFinished(20000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return false;
    QFile packed(scratch.path() + "/input_");
    if (!packed.open(QIODevice::ReadOnly))
        return false;
    QByteArray bytes = packed.readAll();
    if (bytes.size() < 14 || !bytes.startsWith("SZDD"))
        return false;
    bytes[9] = missing;
    QFile out(folder + "/" + packedName);
    return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size();
}

inline bool writePlain(const QString& path, const QByteArray& content) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(content) == content.size();
}

// Puts at path what a hostile disk holds instead of a file: "fifo",
// "device" (a link to /dev/zero), "directory", "socket", "outward" (a link
// to the existing file outside) or "inward" (a link to the existing file
// inside, given by its name in path's folder).
inline bool makeNonFile(const QString& kind, const QString& path, const QString& outside = {},
                        const QString& inside = {}) {
    if (kind == "fifo")
        return mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
    if (kind == "device")
        return QFile::link("/dev/zero", path);
    if (kind == "directory")
        return QDir().mkdir(path);
    if (kind == "outward")
        return QFile::link(outside, path);
    if (kind == "inward")
        return QFile::link(inside, path);
    if (kind != "socket")
        return false;
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    if (size_t(name.size()) >= sizeof addr.sun_path)
        return false;
    memcpy(addr.sun_path, name.constData(), size_t(name.size()));
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    const bool bound = fd >= 0 && bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    if (fd >= 0)
        close(fd);
    return bound;
}

inline QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

// Bytes that compress poorly and well in turn, so both code paths of the
// expander run.
inline QByteArray mixedContent(int size, uint32_t seed) {
    QByteArray out;
    out.reserve(size);
    uint32_t x = seed;
    while (out.size() < size) {
        x = x * 1664525u + 1013904223u;
        if ((x >> 28) < 6) {
            out.append(char(x >> 16));
        } else {
            const int run = int((x >> 8) & 31) + 3;
            out.append(QByteArray("address book ").repeated(run / 13 + 1).left(run));
        }
    }
    out.truncate(size);
    return out;
}

} // namespace vb::test
