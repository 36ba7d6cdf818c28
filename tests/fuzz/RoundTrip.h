#pragma once
// For fuzz targets of readers that have a writer: the bytes a value writes,
// and a read from bytes that says whether the reader took all of them.

#include <QBuffer>
#include <QByteArray>

#include <cstdint>
#include <cstdlib>

namespace vb::fuzz {

// What value.write() puts out; a writer that reports a failure on memory is a fault.
template <class T> QByteArray written(const T& value) {
    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    if (!value.write(out))
        std::abort();
    return bytes;
}

// value.read() on bytes: its own answer; atEnd tells whether every byte was read.
template <class T> auto readFrom(T& value, QByteArray bytes, bool* atEnd = nullptr) {
    QBuffer in(&bytes);
    in.open(QIODevice::ReadOnly);
    auto result = value.read(in);
    if (atEnd)
        *atEnd = in.atEnd();
    return result;
}

inline QByteArray input(const uint8_t* data, size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

} // namespace vb::fuzz
