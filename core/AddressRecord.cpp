#include "core/AddressRecord.h"

#include "core/StreamReader.h"

#include <algorithm>

namespace vb {

AddressRecord::AddressRecord(const AddressRecord& other)
    : m_count(other.m_count), m_sequence(other.m_sequence), m_capacity(other.m_capacity),
      m_delta(other.m_delta) {
    if (other.m_data) {
        const size_t bytes = 4 * size_t(m_count) + size_t(other.allText().size());
        m_data = std::make_unique_for_overwrite<char[]>(bytes);
        std::memcpy(m_data.get(), other.m_data.get(), bytes);
    }
}

AddressRecord& AddressRecord::operator=(const AddressRecord& other) {
    if (this != &other)
        *this = AddressRecord(other);
    return *this;
}

void AddressRecord::allocate(int count, qsizetype textBytes) {
    m_data = std::make_unique_for_overwrite<char[]>(4 * size_t(count) + size_t(textBytes));
    m_count = count;
}

void AddressRecord::append(QByteArrayView t) {
    // A field list grows by its step when it is full, as it always has.
    if (m_count >= m_capacity)
        m_capacity =
            static_cast<int16_t>(std::min<int>(m_capacity + std::max<int>(m_delta, 1), INT16_MAX));
    const QByteArrayView old = allText();
    const uint32_t newEnd = uint32_t(old.size() + t.size());
    auto data = std::make_unique_for_overwrite<char[]>(4 * size_t(m_count + 1) + newEnd);
    if (m_count)
        std::memcpy(data.get(), m_data.get(), 4 * size_t(m_count));
    std::memcpy(data.get() + 4 * m_count, &newEnd, 4);
    char* out = data.get() + 4 * (m_count + 1);
    if (!old.isEmpty())
        std::memcpy(out, old.data(), size_t(old.size()));
    if (!t.isEmpty())
        std::memcpy(out + old.size(), t.data(), size_t(t.size()));
    m_data = std::move(data);
    ++m_count;
}

void AddressRecord::setTexts(const std::vector<QByteArray>& texts) {
    qsizetype total = 0;
    for (const QByteArray& t : texts)
        total += t.size();
    const int count = int(texts.size());
    if (count > m_capacity)
        m_capacity = static_cast<int16_t>(std::min<int>(count, INT16_MAX));
    allocate(count, total);
    char* out = m_data.get() + 4 * count;
    uint32_t e = 0;
    for (int k = 0; k < count; ++k) {
        if (!texts[k].isEmpty())
            std::memcpy(out + e, texts[k].constData(), size_t(texts[k].size()));
        e += uint32_t(texts[k].size());
        std::memcpy(m_data.get() + 4 * k, &e, 4);
    }
}

void AddressRecord::clear() {
    m_data.reset();
    m_count = 0;
}

void AddressRecord::setAllocation(int16_t capacity, int16_t delta) {
    m_capacity = std::max<int16_t>(capacity, static_cast<int16_t>(m_count));
    m_delta = delta;
}

bool AddressRecord::readFields(StreamReader& in, int count) {
    clear();
    // Fast path: the whole record is already read ahead. One pass gathers the
    // ends and texts in the reader's scratch space, then one block takes them.
    const QByteArrayView ahead = in.buffered();
    const auto* p = reinterpret_cast<const unsigned char*>(ahead.data());
    std::vector<char>& scratch = in.scratch();
    const size_t head = 4 * size_t(count);
    if (scratch.size() < head + 4096)
        scratch.resize(head + 4096);
    qsizetype at = 0;
    uint32_t e = 0;
    int f = 0;
    for (; f < count && at + 2 <= ahead.size(); ++f) {
        const int n = p[at] | (p[at + 1] << 8);
        if (at + 2 + n > ahead.size())
            break;
        if (head + e + size_t(n) > scratch.size())
            scratch.resize(std::max(scratch.size() * 2, head + e + size_t(n)));
        std::memcpy(scratch.data() + head + e, p + at + 2, size_t(n));
        e += uint32_t(n);
        std::memcpy(scratch.data() + 4 * f, &e, 4);
        at += 2 + n;
    }
    if (f == count) {
        if (count > 0) {
            allocate(count, e);
            std::memcpy(m_data.get(), scratch.data(), head + e);
        }
        in.skip(at);
        return true;
    }

    // A record that runs past the read-ahead (or past the end of the file).
    std::vector<QByteArray> read;
    read.reserve(size_t(count));
    for (f = 0; f < count && in.ok(); ++f)
        read.push_back(in.readCountedText());
    if (!in.ok())
        return false;
    const int16_t capacity = m_capacity;
    setTexts(read);
    m_capacity = capacity;
    return true;
}

} // namespace vb
