#include "core/StreamReader.h"

#include <cstring>

namespace vb {

namespace {
constexpr qint64 kChunk = 64 * 1024;
// A larger file is read through a window of this size, which stays in the
// processor's cache and costs the process no fresh memory per megabyte.
constexpr qint64 kWindow = 256 * 1024;
} // namespace

StreamReader::StreamReader(QIODevice& device) : m_device(device) {
    m_base = device.isSequential() ? 0 : device.pos();
    // A small file is taken in one read; the parsers then walk memory.
    if (!device.isSequential()) {
        const qint64 rest = device.size() - m_base;
        if (rest > 0)
            fill(std::min(rest, kWindow));
    }
}

void StreamReader::readAhead(qint64 n) {
    if (m_ok && m_buf.size() - m_at < n)
        fill(std::max(n, kWindow));
}

bool StreamReader::fill(qint64 need) {
    // Keep the unread tail at the front and top the buffer up with at least
    // `need` bytes; the buffer keeps its allocation.
    if (m_at > 0) {
        const qint64 rest = m_buf.size() - m_at;
        if (rest > 0)
            std::memmove(m_buf.data(), m_buf.constData() + m_at, size_t(rest));
        m_buf.resize(rest);
        m_base += m_at;
        m_at = 0;
    }
    while (m_buf.size() < need) {
        const qint64 want = std::max(kChunk, need - m_buf.size());
        const qint64 old = m_buf.size();
        m_buf.resize(old + want);
        const qint64 got = m_device.read(m_buf.data() + old, want);
        m_buf.resize(old + std::max<qint64>(got, 0));
        if (got <= 0)
            return m_buf.size() >= need;
    }
    return true;
}

bool StreamReader::seek(qint64 pos) {
    m_buf.clear();
    m_at = 0;
    // A successful seek does not clear an earlier error; that takes clearError().
    if (!m_device.seek(pos)) {
        m_ok = false;
        return false;
    }
    m_base = pos;
    return true;
}

bool StreamReader::atEnd() {
    return m_at >= m_buf.size() && !fill(1);
}

bool StreamReader::readBytes(char* out, qint64 n) {
    if (n <= 0)
        return m_ok;
    if (!m_ok || (m_buf.size() - m_at < n && !fill(n))) {
        m_ok = false;
        // The zeros matter: readByteSlow(), readWordSlow() and readDword() use their bytes without
        // checking the result.
        std::memset(out, 0, static_cast<size_t>(n));
        return false;
    }
    std::memcpy(out, m_buf.constData() + m_at, static_cast<size_t>(n));
    m_at += n;
    return true;
}

bool StreamReader::appendBytes(QByteArray& out, qint64 n) {
    if (n <= 0)
        return m_ok;
    if (!m_ok || (m_buf.size() - m_at < n && !fill(n))) {
        m_ok = false;
        return false;
    }
    out.append(m_buf.constData() + m_at, n);
    m_at += n;
    return true;
}

uint8_t StreamReader::readByteSlow() {
    char c = 0;
    readBytes(&c, 1);
    return static_cast<uint8_t>(c);
}

uint16_t StreamReader::readWordSlow() {
    unsigned char b[2];
    readBytes(reinterpret_cast<char*>(b), 2);
    return static_cast<uint16_t>(b[0] | (b[1] << 8));
}

uint32_t StreamReader::readDword() {
    unsigned char b[4];
    readBytes(reinterpret_cast<char*>(b), 4);
    return uint32_t(b[0]) | (uint32_t(b[1]) << 8) | (uint32_t(b[2]) << 16) | (uint32_t(b[3]) << 24);
}

QByteArray StreamReader::readCountedText() {
    const uint16_t n = readWord();
    QByteArray out;
    if (!appendBytes(out, n))
        return {};
    return out;
}

QByteArray StreamReader::readByteText() {
    const uint8_t n = readByte();
    QByteArray out;
    if (!appendBytes(out, n))
        return {};
    return out;
}

ListHeader StreamReader::readListHeader() {
    ListHeader h;
    h.count = readInt16();
    h.capacity = readInt16();
    h.delta = readInt16();
    return h;
}

} // namespace vb
