#pragma once
// One book entry: an ordered list of text fields and a sequence number that
// breaks ties in the sort order. An empty text and an absent field are the
// same thing; the record never stores a zero-length text.
//
// The texts live in one buffer with an end offset per field, so a full book
// stays close to its file size in memory.

#include <QByteArray>
#include <QByteArrayView>
#include <cstdint>
#include <vector>

namespace vb {

class StreamReader;

class AddressRecord {
public:
    explicit AddressRecord(int32_t sequence = 0) : m_sequence(sequence) {}

    int32_t sequence() const { return m_sequence; }
    void setSequence(int32_t s) { m_sequence = s; }

    int fieldCount() const { return int(m_ends.size()); }
    // Empty when absent or when k is not below the field count.
    QByteArrayView field(int k) const;
    QByteArray text(int k) const { return field(k).toByteArray(); }
    bool isEmpty(int k) const { return field(k).isEmpty(); }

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
    QByteArray m_text;
    std::vector<uint32_t> m_ends;
    int32_t m_sequence = 0;
    int16_t m_capacity = 1;
    int16_t m_delta = 1;
};

} // namespace vb
