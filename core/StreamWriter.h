#pragma once
// Little-endian writer, the counterpart of StreamReader. Writes are buffered;
// the first failed write sets a sticky error and later writes are dropped.

#include "core/StreamReader.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QIODevice>
#include <cstdint>
#include <cstring>
#include <memory>

namespace vb {

class StreamWriter {
public:
    explicit StreamWriter(QIODevice& device);
    ~StreamWriter();

    bool ok() const { return m_ok; }

    void writeByte(uint8_t v);
    void writeWord(uint16_t v);
    void writeInt16(int16_t v) { writeWord(static_cast<uint16_t>(v)); }
    void writeDword(uint32_t v);
    void writeInt32(int32_t v) { writeDword(static_cast<uint32_t>(v)); }
    void writeBytes(QByteArrayView bytes);
    // 16-bit length and the bytes; texts longer than 65535 bytes are cut.
    void writeCountedText(QByteArrayView text);
    // 8-bit length and the bytes; texts longer than 255 bytes are cut.
    void writeByteText(QByteArrayView text);
    void writeListHeader(const ListHeader& h);

    // Hands the buffer to the device; false once anything failed.
    bool flush();

private:
    static constexpr qsizetype kChunk = 256 * 1024;
    void put(const void* data, qsizetype n) {
        // An empty text may have no bytes at all to point at.
        if (n == 0)
            return;
        if (m_used + n <= kChunk) {
            std::memcpy(m_buf.get() + m_used, data, size_t(n));
            m_used += n;
        } else {
            putSlow(data, n);
        }
    }
    void putSlow(const void* data, qsizetype n);

    QIODevice& m_device;
    std::unique_ptr<char[]> m_buf;
    qsizetype m_used = 0;
    bool m_ok = true;
};

} // namespace vb
