#include "core/AddressRecord.h"

#include "core/StreamReader.h"

#include <algorithm>

namespace vb {

QByteArrayView AddressRecord::field(int k) const {
    if (k < 0 || k >= int(m_ends.size()))
        return {};
    const uint32_t begin = k == 0 ? 0 : m_ends[k - 1];
    return QByteArrayView(m_text.constData() + begin, qsizetype(m_ends[k] - begin));
}

void AddressRecord::append(QByteArrayView text) {
    // A field list grows by its step when it is full, as it always has.
    if (int(m_ends.size()) >= m_capacity)
        m_capacity =
            static_cast<int16_t>(std::min<int>(m_capacity + std::max<int>(m_delta, 1), INT16_MAX));
    m_text.append(text.data(), text.size());
    m_ends.push_back(uint32_t(m_text.size()));
}

void AddressRecord::setTexts(const std::vector<QByteArray>& texts) {
    clear();
    qsizetype total = 0;
    for (const QByteArray& t : texts)
        total += t.size();
    m_text.reserve(total);
    m_ends.reserve(texts.size());
    for (const QByteArray& t : texts)
        append(t);
}

void AddressRecord::clear() {
    m_text.clear();
    m_ends.clear();
}

void AddressRecord::setAllocation(int16_t capacity, int16_t delta) {
    m_capacity = std::max<int16_t>(capacity, static_cast<int16_t>(m_ends.size()));
    m_delta = delta;
}

} // namespace vb

namespace vb {

bool AddressRecord::readFields(StreamReader& in, int count) {
    clear();
    m_ends.reserve(size_t(count));
    for (int f = 0; f < count; ++f) {
        const uint16_t n = in.readWord();
        if (!in.appendBytes(m_text, n))
            return false;
        m_ends.push_back(uint32_t(m_text.size()));
    }
    // Growth while reading leaves slack; a loaded book should stay compact.
    if (m_text.capacity() > m_text.size() + m_text.size() / 4 + 16)
        m_text.squeeze();
    return in.ok();
}

} // namespace vb
