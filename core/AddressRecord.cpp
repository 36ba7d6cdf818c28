#include "core/AddressRecord.h"

#include "core/ListAllocation.h"
#include "core/RecordArena.h"
#include "core/StreamReader.h"

#include <algorithm>

namespace vb {

AddressRecord::AddressRecord(const AddressRecord& other)
    : m_sequence(other.m_sequence), m_capacity(other.m_capacity), m_delta(other.m_delta) {
    if (other.m_count) {
        char* out = allocate(other.m_count, other.allText().size());
        std::memcpy(out, other.m_data, other.usedBytes());
    }
}

AddressRecord& AddressRecord::operator=(const AddressRecord& other) {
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
    release();
    m_sequence = other.m_sequence;
    m_capacity = other.m_capacity;
    m_delta = other.m_delta;
    if (other.m_owned || !other.m_count) {
        m_data = other.m_data;
        m_count = other.m_count;
        m_owned = other.m_owned;
        other.m_data = nullptr;
        other.m_owned = false;
        other.m_count = 0;
    } else {
        // A block behind the other record lives and dies with it: copy it.
        char* out = allocate(other.m_count, other.allText().size());
        std::memcpy(out, other.m_data, other.usedBytes());
        other.clear();
    }
    return *this;
}

void AddressRecord::release() {
    if (m_owned)
        delete[] m_data;
    m_data = nullptr;
    m_owned = false;
}

char* AddressRecord::allocate(int count, qsizetype textBytes) {
    release();
    m_data = new char[4 * size_t(count) + size_t(textBytes)];
    m_owned = true;
    m_count = count;
    return m_data;
}

void AddressRecord::append(QByteArrayView t) {
    // A field list grows by its step when it is full, as it always has.
    m_capacity = grownCapacity(m_capacity, m_delta, m_count + 1);
    const QByteArrayView old = allText();
    const uint32_t newEnd = uint32_t(old.size() + t.size());
    char* data = new char[4 * size_t(m_count + 1) + newEnd];
    if (m_count)
        std::memcpy(data, m_data, 4 * size_t(m_count));
    std::memcpy(data + 4 * m_count, &newEnd, 4);
    char* out = data + 4 * (m_count + 1);
    if (!old.isEmpty())
        std::memcpy(out, old.data(), size_t(old.size()));
    if (!t.isEmpty())
        std::memcpy(out + old.size(), t.data(), size_t(t.size()));
    const int count = m_count + 1;
    release();
    m_data = data;
    m_owned = true;
    m_count = count;
}

char* AddressRecord::storeFields(char* out) const {
    const char* t = text();
    uint32_t begin = 0;
    for (int k = 0; k < m_count; ++k) {
        const uint32_t stop = end(k);
        const uint32_t n = stop - begin;
        out[0] = char(n & 0xFF);
        out[1] = char((n >> 8) & 0xFF);
        std::memcpy(out + 2, t + begin, n);
        out += 2 + n;
        begin = stop;
    }
    return out;
}

void AddressRecord::setTexts(std::span<const QByteArray> texts) {
    qsizetype total = 0;
    for (const QByteArray& t : texts)
        total += t.size();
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
    release();
    m_count = 0;
}

void AddressRecord::setAllocation(int16_t capacity, int16_t delta) {
    m_capacity = std::max<int16_t>(capacity, static_cast<int16_t>(m_count));
    m_delta = delta;
}

void* AddressRecord::allocate(size_t size, size_t trailing, RecordArena* arena) {
    void* at = arena ? arena->take(kPrefix + size + trailing) : nullptr;
    RecordArena::Block* block = at ? arena->block() : nullptr;
    if (!at)
        at = ::operator new(kPrefix + size + trailing);
    std::memcpy(at, &block, sizeof block);
    return static_cast<char*>(at) + kPrefix;
}

void AddressRecord::deallocate(void* p) {
    if (!p)
        return;
    char* at = static_cast<char*>(p) - kPrefix;
    RecordArena::Block* block;
    std::memcpy(&block, at, sizeof block);
    if (block)
        RecordArena::release(block);
    else
        ::operator delete(at);
}

std::unique_ptr<AddressRecord> AddressRecord::read(StreamReader& in, int count, int32_t sequence,
                                                   RecordArena* arena) {
    // Fast path: the whole record is already read ahead. One pass gathers the
    // ends and texts where the record's block will be: in the arena's free
    // room when it has some, else in the reader's scratch space, to be
    // copied behind a record of its own.
    const QByteArrayView ahead = in.buffered();
    const auto* p = reinterpret_cast<const unsigned char*>(ahead.data());
    const size_t head = 4 * size_t(count);
    constexpr int kShort = 16;
    constexpr size_t kRecordAt = kPrefix + sizeof(AddressRecord);
    char* out = nullptr;
    size_t room = 0;
    if (arena && size_t(arena->end() - arena->top()) > kRecordAt) {
        out = arena->top() + kRecordAt;
        room = size_t(arena->end() - out);
    }
    if (room < head + kShort) {
        std::vector<char>& scratch = in.scratch();
        if (scratch.size() < head + 4096)
            scratch.resize(head + 4096);
        out = scratch.data();
        room = scratch.size();
        arena = nullptr;
    }
    qsizetype at = 0;
    uint32_t e = 0;
    int f = 0;
    for (; f < count && at + 2 <= ahead.size(); ++f) {
        const int n = p[at] | (p[at + 1] << 8);
        if (at + 2 + n > ahead.size())
            break;
        if (head + e + size_t(n) + kShort > room) {
            if (arena)
                break; // the arena is full: a record of its own takes it
            std::vector<char>& scratch = in.scratch();
            scratch.resize(std::max(scratch.size() * 2, head + e + size_t(n) + kShort));
            out = scratch.data();
            room = scratch.size();
        }
        char* to = out + head + e;
        // Most fields are short: one fixed-size move, which the compiler
        // inlines, where the bytes after the field are there to be read.
        if (n <= kShort && at + 2 + kShort <= ahead.size())
            std::memcpy(to, p + at + 2, kShort);
        else
            std::memcpy(to, p + at + 2, size_t(n));
        e += uint32_t(n);
        std::memcpy(out + 4 * f, &e, 4);
        at += 2 + n;
    }
    if (f == count) {
        const size_t bytes = head + e;
        std::unique_ptr<AddressRecord> rec(
            ::new (allocate(sizeof(AddressRecord), bytes, arena)) AddressRecord(sequence));
        if (count > 0) {
            rec->m_data = reinterpret_cast<char*>(rec.get() + 1);
            // Texts gathered in the arena are already in place behind the record.
            if (rec->m_data != out)
                std::memcpy(rec->m_data, out, bytes);
            rec->m_count = count;
        }
        in.skip(at);
        return rec;
    }
    if (arena)
        return read(in, count, sequence, nullptr);

    // A record that runs past the read-ahead (or past the end of the file).
    std::vector<QByteArray> texts;
    texts.reserve(size_t(count));
    for (f = 0; f < count && in.ok(); ++f)
        texts.push_back(in.readCountedText());
    if (!in.ok())
        return nullptr;
    auto rec = std::make_unique<AddressRecord>(sequence);
    rec->setTexts(texts);
    rec->m_capacity = 1;
    return rec;
}

} // namespace vb
