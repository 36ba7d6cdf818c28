#include "install/CompressedFile.h"

#include "install/DistSource.h"

#include <QFile>

#include <cstdlib>
#include <cstring>
#include <mspack.h>

namespace vb {

namespace {

// libmspack reads and writes only through the callbacks of an mspack_system.
// Ours reads the one source that DistSource opened and checked, whatever name
// the library passes on, and writes the destination no further than the
// length the header gives: a write past it fails, and so does the expansion.
struct Handle {
    QFile* file = nullptr;
    bool writable = false;
    qint64 left = 0; // bytes a writable file may still take
};

struct BoundedSystem {
    mspack_system sys; // first, so that the library's pointer is one to the whole
    Handle in;
    Handle out;
};

Handle* handle(mspack_file* file) {
    return reinterpret_cast<Handle*>(file);
}

mspack_file* sysOpen(mspack_system* self, const char*, int mode) {
    auto* s = reinterpret_cast<BoundedSystem*>(self);
    Handle* h = mode == MSPACK_SYS_OPEN_READ    ? &s->in
                : mode == MSPACK_SYS_OPEN_WRITE ? &s->out
                                                : nullptr;
    return h && h->file ? reinterpret_cast<mspack_file*>(h) : nullptr;
}

// The files belong to the caller, who closes them.
void sysClose(mspack_file*) {}

int sysRead(mspack_file* file, void* buffer, int bytes) {
    Handle* h = handle(file);
    if (h->writable || bytes < 0)
        return -1;
    return int(h->file->read(static_cast<char*>(buffer), bytes));
}

int sysWrite(mspack_file* file, void* buffer, int bytes) {
    Handle* h = handle(file);
    if (!h->writable || bytes < 0 || bytes > h->left)
        return -1;
    const qint64 written = h->file->write(static_cast<const char*>(buffer), bytes);
    if (written > 0)
        h->left -= written;
    return int(written);
}

int sysSeek(mspack_file* file, off_t offset, int mode) {
    QFile* f = handle(file)->file;
    const qint64 base = mode == MSPACK_SYS_SEEK_START ? 0
                        : mode == MSPACK_SYS_SEEK_CUR ? f->pos()
                                                      : f->size();
    return base + offset >= 0 && f->seek(base + offset) ? 0 : -1;
}

off_t sysTell(mspack_file* file) {
    return off_t(handle(file)->file->pos());
}

void sysMessage(mspack_file*, const char*, ...) {}

void* sysAlloc(mspack_system*, size_t bytes) {
    return std::malloc(bytes);
}

void sysFree(void* p) {
    std::free(p);
}

void sysCopy(void* src, void* dest, size_t bytes) {
    std::memcpy(dest, src, bytes);
}

BoundedSystem boundedSystem(QFile& in) {
    return {{sysOpen, sysClose, sysRead, sysWrite, sysSeek, sysTell, sysMessage, sysAlloc, sysFree,
             sysCopy, nullptr},
            {&in, false, 0},
            {}};
}

struct Decompressor {
    explicit Decompressor(BoundedSystem& s) {
        int selftest = MSPACK_ERR_OK;
        MSPACK_SYS_SELFTEST(selftest);
        if (selftest == MSPACK_ERR_OK)
            d = mspack_create_szdd_decompressor(&s.sys);
    }
    ~Decompressor() {
        if (header)
            d->close(d, header);
        if (d)
            mspack_destroy_szdd_decompressor(d);
    }
    Decompressor(const Decompressor&) = delete;
    Decompressor& operator=(const Decompressor&) = delete;

    // Reads the header from the source's start; false when it is damaged.
    bool open() {
        if (d)
            header = d->open(d, "source");
        return header;
    }

    msszdd_decompressor* d = nullptr;
    msszddd_header* header = nullptr;
};

// Either header form starts so; anything else is a plain file. A file that
// starts so but whose header is damaged is refused rather than copied.
bool looksCompressed(const QByteArray& head) {
    return head.startsWith("SZDD") || head.startsWith(QByteArray("SZ \x88", 4));
}

CompressedFile::Info infoOf(const msszddd_header& h) {
    return {true, h.format == MSSZDD_FMT_NORMAL ? h.missing_char : char(0), qint64(h.length)};
}

// A plain file: its size when opened, and not a byte more.
bool copyPlain(QFile& in, QFile& out) {
    constexpr qint64 kChunk = 64 * 1024;
    qint64 left = in.size();
    while (left > 0) {
        const QByteArray buf = in.read(std::min(left, kChunk));
        if (buf.isEmpty() || out.write(buf) != buf.size())
            return false;
        left -= buf.size();
    }
    char extra;
    return in.read(&extra, 1) == 0;
}

} // namespace

std::optional<CompressedFile::Info> CompressedFile::inspect(const QString& path) {
    QFile in;
    if (!DistSource::open(path, in))
        return std::nullopt;
    const QByteArray head = in.peek(4);
    if (in.error() != QFileDevice::NoError)
        return std::nullopt;
    if (!looksCompressed(head))
        return Info{false, 0, in.size()};
    BoundedSystem sys = boundedSystem(in);
    Decompressor dec(sys);
    if (!dec.open())
        return std::nullopt;
    return infoOf(*dec.header);
}

bool CompressedFile::expand(const QString& source, const QString& destination) {
    QFile in;
    if (!DistSource::open(source, in))
        return false;
    const QByteArray head = in.peek(4);
    if (in.error() != QFileDevice::NoError)
        return false;
    QFile out(destination);
    if (!looksCompressed(head)) {
        return out.open(QIODevice::WriteOnly | QIODevice::Truncate) && copyPlain(in, out) &&
               out.flush();
    }
    BoundedSystem sys = boundedSystem(in);
    Decompressor dec(sys);
    if (!dec.open() || !out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    sys.out = {&out, true, qint64(dec.header->length)};
    return dec.d->extract(dec.d, dec.header, "destination") == MSPACK_ERR_OK && sys.out.left == 0 &&
           out.flush();
}

} // namespace vb
