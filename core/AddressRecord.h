#pragma once
// One book entry: an ordered list of text fields and a sequence number that
// breaks ties in the sort order. An empty text and an absent field are the
// same thing; the record never stores a zero-length text.
//
// The field ends and the texts share one allocation, so a full book stays
// close to its file size in memory and loads with few allocations.

#include <QByteArray>
#include <QByteArrayView>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace vb {

class StreamReader;

class AddressRecord {
public:
    explicit AddressRecord(int32_t sequence = 0) : m_sequence(sequence) {}
    AddressRecord(const AddressRecord& other);
    AddressRecord& operator=(const AddressRecord& other);
    AddressRecord(AddressRecord&&) noexcept = default;
    AddressRecord& operator=(AddressRecord&&) noexcept = default;

    int32_t sequence() const { return m_sequence; }
    void setSequence(int32_t s) { m_sequence = s; }

    int fieldCount() const { return m_count; }
    // Empty when absent or when k is not below the field count.
    QByteArrayView field(int k) const {
        if (k < 0 || k >= m_count)
            return {};
        const uint32_t begin = k == 0 ? 0 : end(k - 1);
        return QByteArrayView(text() + begin, qsizetype(end(k) - begin));
    }
    QByteArray text(int k) const { return field(k).toByteArray(); }
    bool isEmpty(int k) const { return field(k).isEmpty(); }
    // Every field's text back to back.
    QByteArrayView allText() const {
        return QByteArrayView(text(), m_count ? qsizetype(end(m_count - 1)) : 0);
    }

    // Appends the next field; an empty text is appended as absent.
    void append(QByteArrayView text);
    // Releases every text, then appends these (the field list keeps its allocation).
    void setTexts(const std::vector<QByteArray>& texts);
    void clear();

    // The field list's allocation values, as they are written to a book file.
    int16_t capacity() const { return m_capacity; }
    int16_t delta() const { return m_delta; }
    void setAllocation(int16_t capacity, int16_t delta);

    // Reads count counted texts as the fields; false (stream failed) if short.
    bool readFields(StreamReader& in, int count);

private:
    // Layout of m_data: count end offsets (uint32), then the texts.
    uint32_t end(int k) const {
        uint32_t v;
        std::memcpy(&v, m_data.get() + 4 * k, 4);
        return v;
    }
    const char* text() const { return m_data.get() + 4 * m_count; }
    void allocate(int count, qsizetype textBytes);

    std::unique_ptr<char[]> m_data;
    int m_count = 0;
    int32_t m_sequence = 0;
    int16_t m_capacity = 1;
    int16_t m_delta = 1;
};

} // namespace vb
