#pragma once
// The sort order of the book: a range of key fields compared with ASCII-only
// case folding, empty texts first, then the records' sequence numbers.

#include "core/AddressRecord.h"

#include <cstdint>

namespace vb {

struct SortKey {
    uint8_t first = 0;
    uint8_t last = 0;

    static SortKey byField(int field) { return {static_cast<uint8_t>(field), 0}; }
    bool operator==(const SortKey&) const = default;

    // -1 when a sorts before b, 0 when equal, +1 after.
    int compare(const AddressRecord& a, const AddressRecord& b) const;
    // The key fields alone, without the sequence tie-break.
    int compareKeys(const AddressRecord& a, const AddressRecord& b) const;

    // Empty first; bytes compared unsigned after folding a-z only; prefix first.
    static int compareTexts(QByteArrayView a, QByteArrayView b);
    static unsigned char fold(unsigned char c) {
        return (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - 'a' + 'A') : c;
    }
};

// Hands out the sequence numbers that order records of equal keys by age.
class SequenceCounter {
public:
    int32_t next() { return ++m_last; }
    int32_t last() const { return m_last; }

private:
    int32_t m_last = 0;
};

} // namespace vb
