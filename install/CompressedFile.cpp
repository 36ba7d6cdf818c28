#include "install/CompressedFile.h"

#include "install/DistSource.h"

#include <QFile>

namespace vb {

namespace {

constexpr qsizetype kChunk = 64 * 1024;

// The full signatures of the two header forms. The first four bytes alone
// make a file count as compressed, so a damaged header is refused rather than
// copied as it is.
const QByteArray kExpandMagic("SZDD\x88\xF0\x27\x33", 8);
const QByteArray kQbasicMagic("SZ \x88\xF0\x27\x33\xD1", 8);

enum class Format { Plain, Expand, Qbasic };

struct Header {
    Format format = Format::Plain;
    CompressedFile::Info info;
};

quint32 littleEndian32(const char* p) {
    return quint32(quint8(p[0])) | quint32(quint8(p[1])) << 8 | quint32(quint8(p[2])) << 16 |
           quint32(quint8(p[3])) << 24;
}

// Reads the header of an open file and leaves the file at its content.
std::optional<Header> readHeader(QFile& in) {
    const qint64 size = in.size();
    const QByteArray head = in.peek(14);
    if (in.error() != QFileDevice::NoError)
        return std::nullopt;
    Header h;
    if (!head.startsWith("SZDD") && !head.startsWith(QByteArray("SZ \x88", 4))) {
        h.info = {false, 0, size};
        return h;
    }
    if (head.startsWith(kExpandMagic) && head.size() == 14 && head[8] == 'A') {
        h.format = Format::Expand;
        h.info = {true, head[9], qint64(littleEndian32(head.constData() + 10))};
    } else if (head.startsWith(kQbasicMagic) && head.size() >= 12) {
        h.format = Format::Qbasic;
        h.info = {true, 0, qint64(littleEndian32(head.constData() + 8))};
    } else {
        return std::nullopt;
    }
    if (!in.skip(h.format == Format::Expand ? 14 : 12))
        return std::nullopt;
    return h;
}

// Output that refuses to grow past its length.
class BoundedOutput {
public:
    BoundedOutput(QFile& out, qint64 length) : m_out(out), m_left(length) {}

    bool put(char c) {
        if (m_left == 0)
            return false;
        --m_left;
        m_buffer.append(c);
        return m_buffer.size() < kChunk || flush();
    }
    bool put(const QByteArray& bytes) {
        if (bytes.size() > m_left)
            return false;
        m_left -= bytes.size();
        return m_out.write(bytes) == bytes.size();
    }
    bool flush() {
        const bool ok = m_out.write(m_buffer) == m_buffer.size();
        m_buffer.clear();
        return ok;
    }
    bool complete() const { return m_left == 0; }

private:
    QFile& m_out;
    qint64 m_left;
    QByteArray m_buffer;
};

class ByteInput {
public:
    explicit ByteInput(QFile& in) : m_in(in) {}
    // The next byte, or -1 at the end (or a read error, see failed()).
    int next() {
        if (m_pos == m_buffer.size()) {
            m_buffer = m_in.read(kChunk);
            m_pos = 0;
            if (m_buffer.isEmpty())
                return -1;
        }
        return quint8(m_buffer[m_pos++]);
    }
    bool failed() const { return m_in.error() != QFileDevice::NoError; }

private:
    QFile& m_in;
    QByteArray m_buffer;
    qsizetype m_pos = 0;
};

// The LZSS of both formats: a 4096-byte window filled with spaces; each
// flag byte tells, lowest bit first, whether a literal byte (bit set) or a
// two-byte back reference of 3 to 18 bytes (bit clear) follows. The content
// ends where the input does.
bool expandLzss(QFile& in, BoundedOutput& out, Format format) {
    constexpr int kWindow = 4096;
    char window[kWindow];
    std::fill(window, window + kWindow, ' ');
    int pos = kWindow - (format == Format::Qbasic ? 18 : 16);
    ByteInput input(in);
    while (true) {
        const int flags = input.next();
        if (flags < 0)
            break;
        for (int bit = 0; bit < 8; ++bit) {
            if (flags & (1 << bit)) {
                const int c = input.next();
                if (c < 0)
                    return !input.failed();
                window[pos] = char(c);
                pos = (pos + 1) & (kWindow - 1);
                if (!out.put(char(c)))
                    return false;
            } else {
                const int lo = input.next();
                const int hi = lo < 0 ? -1 : input.next();
                if (hi < 0)
                    return !input.failed();
                int from = lo | ((hi & 0xF0) << 4);
                for (int n = (hi & 0x0F) + 3; n > 0; --n) {
                    const char c = window[from];
                    window[pos] = c;
                    pos = (pos + 1) & (kWindow - 1);
                    from = (from + 1) & (kWindow - 1);
                    if (!out.put(c))
                        return false;
                }
            }
        }
    }
    return !input.failed();
}

// A plain file: its size when opened, and not a byte more.
bool copyPlain(QFile& in, BoundedOutput& out, qint64 size) {
    qint64 left = size;
    while (left > 0) {
        const QByteArray buf = in.read(std::min(left, qint64(kChunk)));
        if (buf.isEmpty())
            return false;
        if (!out.put(buf))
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
    const auto h = readHeader(in);
    if (!h)
        return std::nullopt;
    return h->info;
}

bool CompressedFile::expand(const QString& source, const QString& destination) {
    QFile in;
    if (!DistSource::open(source, in))
        return false;
    const auto h = readHeader(in);
    if (!h)
        return false;
    QFile outFile(destination);
    if (!outFile.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    BoundedOutput out(outFile, h->info.length);
    const bool read = h->format == Format::Plain ? copyPlain(in, out, h->info.length)
                                                 : expandLzss(in, out, h->format);
    return read && out.flush() && out.complete() && outFile.flush();
}

} // namespace vb
