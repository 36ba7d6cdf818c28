#include "core/StreamWriter.h"

namespace vb {

namespace {
constexpr qsizetype kChunk = 64 * 1024;
}

StreamWriter::StreamWriter(QIODevice& device) : m_device(device) {
    m_buf.reserve(kChunk);
}

StreamWriter::~StreamWriter() {
    flush();
}

bool StreamWriter::flush() {
    if (m_ok && !m_buf.isEmpty()) {
        if (m_device.write(m_buf) != m_buf.size())
            m_ok = false;
    }
    m_buf.clear();
    return m_ok;
}

void StreamWriter::writeBytes(QByteArrayView bytes) {
    if (!m_ok)
        return;
    if (m_buf.size() + bytes.size() > kChunk) {
        flush();
        if (!m_ok)
            return;
        if (bytes.size() > kChunk) {
            if (m_device.write(bytes.data(), bytes.size()) != bytes.size())
                m_ok = false;
            return;
        }
    }
    m_buf.append(bytes.data(), bytes.size());
}

void StreamWriter::writeByte(uint8_t v) {
    const char c = static_cast<char>(v);
    writeBytes(QByteArrayView(&c, 1));
}

void StreamWriter::writeWord(uint16_t v) {
    const char b[2] = {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
    writeBytes(QByteArrayView(b, 2));
}

void StreamWriter::writeDword(uint32_t v) {
    const char b[4] = {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF),
                       static_cast<char>((v >> 16) & 0xFF), static_cast<char>(v >> 24)};
    writeBytes(QByteArrayView(b, 4));
}

void StreamWriter::writeCountedText(QByteArrayView text) {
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
