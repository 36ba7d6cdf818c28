#include "install/CompressedFile.h"

#include <QFile>
#include <QFileInfo>

#include <memory>
#include <mspack.h>

namespace vb {

namespace {

struct Decompressor {
    msszdd_decompressor* d = mspack_create_szdd_decompressor(nullptr);
    ~Decompressor() {
        if (d)
            mspack_destroy_szdd_decompressor(d);
    }
};

// The magic of both SZDD flavours; anything else is a plain file. Checked
// here because libmspack cannot tell a short plain file from a cut one.
bool looksCompressed(const QString& path, bool& readable) {
    QFile f(path);
    readable = f.open(QIODevice::ReadOnly);
    if (!readable)
        return false;
    const QByteArray head = f.read(4);
    return head == "SZDD" || head == QByteArray("SZ \x88", 4);
}

} // namespace

std::optional<CompressedFile::Info> CompressedFile::inspect(const QString& path) {
    bool readable = false;
    const bool compressed = looksCompressed(path, readable);
    if (!readable)
        return std::nullopt;
    if (!compressed)
        return Info{false, 0, QFileInfo(path).size()};
    Decompressor dec;
    if (!dec.d)
        return std::nullopt;
    const QByteArray name = QFile::encodeName(path);
    msszddd_header* h = dec.d->open(dec.d, const_cast<char*>(name.constData()));
    if (!h)
        return std::nullopt;
    Info info{true, h->format == MSSZDD_FMT_NORMAL ? h->missing_char : char(0), qint64(h->length)};
    dec.d->close(dec.d, h);
    return info;
}

bool CompressedFile::expand(const QString& source, const QString& destination) {
    bool readable = false;
    const bool compressed = looksCompressed(source, readable);
    if (!readable)
        return false;
    if (!compressed) {
        QFile in(source);
        QFile out(destination);
        if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        QByteArray buf;
        while (!(buf = in.read(64 * 1024)).isEmpty()) {
            if (out.write(buf) != buf.size())
                return false;
        }
        return in.error() == QFileDevice::NoError && out.flush();
    }
    Decompressor dec;
    if (!dec.d)
        return false;
    const QByteArray in = QFile::encodeName(source);
    const QByteArray out = QFile::encodeName(destination);
    msszddd_header* h = dec.d->open(dec.d, const_cast<char*>(in.constData()));
    if (!h)
        return false;
    const qint64 length = qint64(h->length);
    const int rc = dec.d->extract(dec.d, h, const_cast<char*>(out.constData()));
    dec.d->close(dec.d, h);
    return rc == MSPACK_ERR_OK && QFileInfo(destination).size() == length;
}

} // namespace vb
