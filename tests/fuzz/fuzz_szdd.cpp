// Fuzz target for the distribution disk's files, compressed or stored as they
// are: any bytes are inspected and expanded without a crash, a leak or a
// hang; nothing is ever written past the length the header (or the file's
// size) gives, a successful expansion is exactly that long, and a plain file
// comes out as it went in.

#include "install/CompressedFile.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QTemporaryDir dir;
    if (!dir.isValid())
        std::abort();
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString source = dir.path() + QStringLiteral("/input_");
    const QString out = dir.path() + QStringLiteral("/output");
    {
        QFile f(source);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
            std::abort();
    }
    const auto info = vb::CompressedFile::inspect(source);
    const bool expanded = vb::CompressedFile::expand(source, out);
    if (!info) {
        if (expanded)
            std::abort();
        return 0;
    }
    const qint64 written = QFileInfo(out).size();
    if (written > info->length || (expanded && written != info->length))
        std::abort();
    if (!info->compressed) {
        QFile f(out);
        if (!expanded || !f.open(QIODevice::ReadOnly) || f.readAll() != bytes)
            std::abort();
    }
    QFile::remove(out);
    return 0;
}
