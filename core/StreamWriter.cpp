/*
 * Collects small writes in a 256 KB buffer and passes them to the device in order when it fills
 * up, on flush() or on destruction. Numbers are split low byte first, whatever the machine's own
 * byte order.
 */
#include "core/StreamWriter.h"

namespace vb {

StreamWriter::StreamWriter(QIODevice& device)
    : m_device(device), m_buf(std::make_unique<char[]>(kChunk)) {}

StreamWriter::~StreamWriter() {
    // A failure here can no longer be seen, so a caller that needs the outcome calls flush() first
    // and checks it.
    flush();
}

bool StreamWriter::flush() {
    if (m_ok && m_used > 0 && m_device.write(m_buf.get(), m_used) != m_used)
        m_ok = false;
    m_used = 0;
    return m_ok;
}

void StreamWriter::putSlow(const void* data, qsizetype n) {
    if (!m_ok)
        return;
    // What is already buffered has to go out first, or the bytes would reach the device out of
    // order.
    if (!flush())
        return;
    if (n > kChunk) {
        if (m_device.write(static_cast<const char*>(data), n) != n)
            m_ok = false;
        return;
    }
    std::memcpy(m_buf.get(), data, size_t(n));
    m_used = n;
}

void StreamWriter::writeBytes(QByteArrayView bytes) {
    // An empty text may have no data at all, and memcpy must never see null.
    if (m_ok && !bytes.isEmpty())
        put(bytes.data(), bytes.size());
}

void StreamWriter::writeByte(uint8_t v) {
    if (m_ok)
        put(&v, 1);
}

void StreamWriter::writeWord(uint16_t v) {
    const unsigned char b[2] = {static_cast<unsigned char>(v & 0xFF),
                                static_cast<unsigned char>(v >> 8)};
    if (m_ok)
        put(b, 2);
}

void StreamWriter::writeDword(uint32_t v) {
    const unsigned char b[4] = {
        static_cast<unsigned char>(v & 0xFF), static_cast<unsigned char>((v >> 8) & 0xFF),
        static_cast<unsigned char>((v >> 16) & 0xFF), static_cast<unsigned char>(v >> 24)};
    if (m_ok)
        put(b, 4);
}

void StreamWriter::writeCountedText(QByteArrayView text) {
    // Length and bytes share the same n, so a text of 70000 bytes is stored as 65535 and a reader
    // stays in step.
    const qsizetype n = std::min<qsizetype>(text.size(), 0xFFFF);
    writeWord(static_cast<uint16_t>(n));
    writeBytes(text.first(n));
}

void StreamWriter::writeByteText(QByteArrayView text) {
    const qsizetype n = std::min<qsizetype>(text.size(), 0xFF);
    writeByte(static_cast<uint8_t>(n));
    writeBytes(text.first(n));
}

void StreamWriter::writeListHeader(const ListHeader& h) {
    writeInt16(h.count);
    writeInt16(h.capacity);
    writeInt16(h.delta);
}

} // namespace vb
