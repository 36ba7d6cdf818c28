#pragma once
// One book entry: an ordered list of text fields and a sequence number that
// breaks ties in the sort order. An empty text and an absent field are the
// same thing; the record never stores a zero-length text.
//
// The field ends and the texts share one block of the record's own, so a
// record costs two allocations whatever its number of fields, and a full
// book stays close to its file size.

#include <QByteArray>
#include <QByteArrayView>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <vector>

namespace vb {

class StreamReader;

class AddressRecord {
public:
    explicit AddressRecord(int32_t sequence = 0) : m_sequence(sequence) {}
    AddressRecord(const AddressRecord& other);
    AddressRecord& operator=(const AddressRecord& other);
    AddressRecord(AddressRecord&& other) noexcept;
    AddressRecord& operator=(AddressRecord&& other) noexcept;
    ~AddressRecord() = default;

    // Reads count counted texts as the fields of a new record; empty (and the
    // stream failed) when the file runs short.
    static std::unique_ptr<AddressRecord> read(StreamReader& in, int count, int32_t sequence);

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
    // Where the texts begin: every field's text lies back to back from here.
    const char* texts() const { return text(); }
    // Every field's text back to back.
    QByteArrayView allText() const {
        return QByteArrayView(text(), m_count ? qsizetype(end(m_count - 1)) : 0);
    }

    // Appends the next field; an empty text is appended as absent.
    void append(QByteArrayView text);
    // Releases every text, then appends these (the field list keeps its allocation).
    void setTexts(const std::vector<QByteArray>& texts) { setTexts(std::span(texts)); }
    void setTexts(std::span<const QByteArray> texts);
    void clear();

    // The field list's allocation values, as they are written to a book file.
    int16_t capacity() const { return m_capacity; }
    int16_t delta() const { return m_delta; }
    void setAllocation(int16_t capacity, int16_t delta);

private:
    // Layout of m_data: count end offsets (uint32), then the texts.
    uint32_t end(int k) const { return end(k, m_data.get()); }
    static uint32_t end(int k, const char* data) {
        uint32_t v;
        std::memcpy(&v, data + 4 * k, 4);
        return v;
    }
    const char* text() const { return m_data.get() + 4 * m_count; }
    size_t usedBytes() const { return 4 * size_t(m_count) + size_t(allText().size()); }
    // A fresh block for count ends and textBytes of text.
    char* allocate(int count, size_t textBytes);

    std::unique_ptr<char[]> m_data;
    int m_count = 0;
    int32_t m_sequence = 0;
    int16_t m_capacity = 1;
    int16_t m_delta = 1;
};

} // namespace vb
