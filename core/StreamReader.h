#pragma once
// Little-endian reader for the program's files: bytes, 16- and 32-bit words,
// counted texts, byte-length texts and stored-list headers.
//
// Errors are sticky: once a read runs short, every later read yields zeros
// (or empty texts) and ok() stays false until clearError().

#include <QByteArray>
#include <QIODevice>
#include <cstdint>
#include <vector>

namespace vb {

// The header every stored list starts with.
struct ListHeader {
    int16_t count = 0;
    int16_t capacity = 0;
    int16_t delta = 0;
};

class StreamReader {
public:
    explicit StreamReader(QIODevice& device);

    bool ok() const { return m_ok; }
    void clearError() { m_ok = true; }
    void fail() { m_ok = false; }

    // Absolute position in the device; seeking drops the read-ahead.
    qint64 pos() const { return m_base + m_at; }
    bool seek(qint64 pos);
    bool atEnd();

    uint8_t readByte() {
        if (m_ok && m_at < m_buf.size())
            return static_cast<uint8_t>(m_buf.constData()[m_at++]);
        return readByteSlow();
    }
    uint16_t readWord() {
        if (m_ok && m_at + 2 <= m_buf.size()) {
            const auto* p = reinterpret_cast<const unsigned char*>(m_buf.constData() + m_at);
            m_at += 2;
            return static_cast<uint16_t>(p[0] | (p[1] << 8));
        }
        return readWordSlow();
    }
    int16_t readInt16() { return static_cast<int16_t>(readWord()); }
    uint32_t readDword();
    int32_t readInt32() { return static_cast<int32_t>(readDword()); }
    bool readBytes(char* out, qint64 n);

    // 16-bit length, then that many bytes.
    QByteArray readCountedText();
    // 8-bit length, then that many bytes.
    QByteArray readByteText();
    ListHeader readListHeader();

    // Reads n bytes and appends them to out; false (and the error set) if short.
    bool appendBytes(QByteArray& out, qint64 n);

    // The bytes already read ahead from the current position, for parsers that
    // look at a whole structure before taking it; skip() then consumes them.
    QByteArrayView buffered() const {
        return m_ok ? QByteArrayView(m_buf.constData() + m_at, m_buf.size() - m_at)
                    : QByteArrayView();
    }
    void skip(qint64 n) { m_at += std::min<qint64>(n, m_buf.size() - m_at); }
    // Reads ahead until at least n bytes are buffered, or the device has no more.
    void readAhead(qint64 n);

private:
    bool fill(qint64 need);
    uint8_t readByteSlow();
    uint16_t readWordSlow();

    QIODevice& m_device;
    QByteArray m_buf;
    qint64 m_at = 0;   // read position inside m_buf
    qint64 m_base = 0; // device position of m_buf[0]
    bool m_ok = true;
};

} // namespace vb
