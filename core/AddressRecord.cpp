/*
 * Packs a record's fields into one heap block: a table of 32-bit end offsets, then the texts back
 * to back, so a field runs from the end before it to its own. allocate() swaps in a new block with
 * its bytes unset, and its callers then fill both parts. Reading fills the block straight from the
 * read-ahead when the whole record is there, and goes through setTexts() otherwise. Capacity and
 * step are numbers kept for the book file; they do not size the block.
 */
#include "core/AddressRecord.h"

#include "core/ListAllocation.h"
#include "core/StreamReader.h"

#include <algorithm>
#include <utility>

namespace vb {

AddressRecord::AddressRecord(const AddressRecord& other)
    : m_sequence(other.m_sequence), m_capacity(other.m_capacity), m_delta(other.m_delta) {
    if (other.m_count) {
        char* out = allocate(other.m_count, size_t(other.allText().size()));
        std::memcpy(out, other.m_data.get(), other.usedBytes());
    }
}

AddressRecord& AddressRecord::operator=(const AddressRecord& other) {
    // The copy is built first and then moved in, so a failed allocation leaves this record as it
    // was.
    if (this != &other)
        *this = AddressRecord(other);
    return *this;
}

AddressRecord::AddressRecord(AddressRecord&& other) noexcept {
    *this = std::move(other);
}

AddressRecord& AddressRecord::operator=(AddressRecord&& other) noexcept {
    if (this == &other)
        return *this;
    m_data = std::move(other.m_data);
    // The count must drop with the block, so that a moved-from record reads as having no fields.
    m_count = std::exchange(other.m_count, 0);
    m_sequence = other.m_sequence;
    m_capacity = other.m_capacity;
    m_delta = other.m_delta;
    return *this;
}

char* AddressRecord::allocate(int count, size_t textBytes) {
    m_data = std::make_unique_for_overwrite<char[]>(4 * size_t(count) + textBytes);
    m_count = count;
    return m_data.get();
}

void AddressRecord::append(QByteArrayView t) {
    // A field list grows by its step when it is full, as it always has.
    m_capacity = grownCapacity(m_capacity, m_delta, m_count + 1);
    // The old block is held here because allocate() replaces both m_data and m_count. Appending
    // three bytes to fields ending at 2 and 5 grows the table from 8 to 12 bytes, and the ends
    // become 2, 5 and 8.
    std::unique_ptr<char[]> old = std::move(m_data);
    const int count = m_count;
    const uint32_t oldText = count ? end(count - 1, old.get()) : 0;
    const uint32_t newEnd = oldText + uint32_t(t.size());
    char* data = allocate(count + 1, newEnd);
    if (count)
        std::memcpy(data, old.get(), 4 * size_t(count));
    std::memcpy(data + 4 * count, &newEnd, 4);
    char* out = data + 4 * (count + 1);
    if (oldText)
        std::memcpy(out, old.get() + 4 * count, oldText);
    if (!t.isEmpty())
        std::memcpy(out + oldText, t.data(), size_t(t.size()));
}

void AddressRecord::setTexts(std::span<const QByteArray> texts) {
    size_t total = 0;
    for (const QByteArray& t : texts)
        total += size_t(t.size());
    const int count = int(texts.size());
    if (count > m_capacity)
        m_capacity = static_cast<int16_t>(std::min<int>(count, INT16_MAX));
    if (count == 0) {
        clear();
        return;
    }
    char* ends = allocate(count, total);
    char* out = ends + 4 * count;
    uint32_t e = 0;
    for (int k = 0; k < count; ++k) {
        if (!texts[k].isEmpty())
            std::memcpy(out + e, texts[k].constData(), size_t(texts[k].size()));
        e += uint32_t(texts[k].size());
        std::memcpy(ends + 4 * k, &e, 4);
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

std::unique_ptr<AddressRecord> AddressRecord::read(StreamReader& in, int count, int32_t sequence) {
    auto rec = std::make_unique<AddressRecord>(sequence);
    if (count == 0)
        return rec;
    // Nearly every record lies whole in what the reader has read ahead: its
    // length words are walked once to size the block, and once to fill it.
    const QByteArrayView ahead = in.buffered();
    const auto* p = reinterpret_cast<const unsigned char*>(ahead.data());
    const auto length = [p](qsizetype at) { return qsizetype(p[at] | (p[at + 1] << 8)); };
    qsizetype at = 0;
    int f = 0;
    // Room for the length word is tested before the word is read.
    for (; f < count && at + 2 <= ahead.size() && at + 2 + length(at) <= ahead.size(); ++f)
        at += 2 + length(at);
    if (f == count) {
        // Text lengths 3, 0 and 4 leave at on 13; less three length words of 2 bytes, 7 bytes are
        // text.
        char* ends = rec->allocate(count, size_t(at - 2 * count));
        char* out = ends + 4 * count;
        uint32_t e = 0;
        at = 0;
        for (f = 0; f < count; ++f) {
            const qsizetype n = length(at);
            std::memcpy(out + e, p + at + 2, size_t(n));
            e += uint32_t(n);
            std::memcpy(ends + 4 * f, &e, 4);
            at += 2 + n;
        }
        in.skip(at);
        return rec;
    }

    // A record that runs past the read-ahead (or past the end of the file).
    std::vector<QByteArray> texts;
    texts.reserve(size_t(count));
    for (f = 0; f < count && in.ok(); ++f)
        texts.push_back(in.readCountedText());
    if (!in.ok())
        return nullptr;
    rec->setTexts(texts);
    // setTexts() raised this to the field count; a record taken from the read-ahead keeps the
    // initial 1.
    rec->m_capacity = 1;
    return rec;
}

} // namespace vb
