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
