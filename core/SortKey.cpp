/*
 * Orders address records by comparing a range of key fields and then, for equal keys, their
 * sequence numbers. compare() asks compareKeys(), which goes field by field through
 * compareTexts().
 */
#include "core/SortKey.h"

#include <cstring>

namespace vb {

int SortKey::compareTexts(QByteArrayView a, QByteArrayView b) {
    if (a.isEmpty() || b.isEmpty())
        return a.isEmpty() ? (b.isEmpty() ? 0 : -1) : 1;
    // Sorting by a city or a type compares equal texts more often than not.
    if (a.size() == b.size() && std::memcmp(a.data(), b.data(), size_t(a.size())) == 0)
        return 0;
    const qsizetype n = std::min(a.size(), b.size());
    const auto* pa = reinterpret_cast<const unsigned char*>(a.data());
    const auto* pb = reinterpret_cast<const unsigned char*>(b.data());
    for (qsizetype i = 0; i < n; ++i) {
        // Equal bytes are equal folded: only a difference needs folding.
        if (pa[i] == pb[i])
            continue;
        // Folding goes to upper case, so '_' (95) sorts after 'z', which counts as 'Z' (90).
        const unsigned char ca = fold(pa[i]);
        const unsigned char cb = fold(pb[i]);
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    if (a.size() == b.size())
        return 0;
    return a.size() < b.size() ? -1 : 1;
}

int SortKey::compareKeys(const AddressRecord& a, const AddressRecord& b) const {
    // The loop tests last at its end: byField(5) gives first 5 and last 0, and field 5 alone is
    // compared.
    int k = first;
    do {
        // A record too short to have field k sorts after one that has it, although an empty field
        // sorts first.
        if (a.fieldCount() <= k)
            return b.fieldCount() > k ? 1 : 0;
        if (b.fieldCount() <= k)
            return -1;
        const int r = compareTexts(a.field(k), b.field(k));
        if (r != 0)
            return r;
        ++k;
    } while (k <= last);
    return 0;
}

int SortKey::compare(const AddressRecord& a, const AddressRecord& b) const {
    const int r = compareKeys(a, b);
    if (r != 0)
        return r;
    if (a.sequence() == b.sequence())
        return 0;
    return a.sequence() < b.sequence() ? -1 : 1;
}

} // namespace vb
