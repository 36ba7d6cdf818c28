/*
 * Finds a text in the records by walking a (record, field, offset) place forward. searchAll and
 * searchOneField only choose the field range; scanFields walks it and hands the rest of each field
 * to findInText, which compares bytes through a fold table. The caller's place is both start and
 * result, and it is written only on a hit, so a miss can't lose the position.
 */
#include "book/SearchScan.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace vb {

namespace {

// Built at compile time and indexed by unsigned bytes, so values from 128 up are valid indexes and
// map to themselves.
constexpr std::array<unsigned char, 256> makeFoldTable() {
    std::array<unsigned char, 256> t{};
    for (int c = 0; c < 256; ++c)
        t[size_t(c)] = (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - 'a' + 'A')
                                              : static_cast<unsigned char>(c);
    return t;
}
constexpr std::array<unsigned char, 256> kFold = makeFoldTable();

// The first byte of the needle in either case, found with memchr.
const unsigned char* findLead(const unsigned char* from, const unsigned char* end,
                              unsigned char upper, unsigned char lower) {
    const size_t n = size_t(end - from);
    const auto* a = static_cast<const unsigned char*>(std::memchr(from, upper, n));
    if (upper == lower)
        return a;
    // The second search stops where the first one hit, so a result in b lies before a and is the
    // earlier of the two.
    const auto* b =
        static_cast<const unsigned char*>(std::memchr(from, lower, a ? size_t(a - from) : n));
    return b ? b : a;
}

} // namespace

int SearchScan::findInText(QByteArrayView haystack, QByteArrayView needle) {
    if (haystack.isEmpty() || needle.isEmpty() || needle.size() > haystack.size())
        return -1;
    const auto* h = reinterpret_cast<const unsigned char*>(haystack.data());
    const auto* n = reinterpret_cast<const unsigned char*>(needle.data());
    const size_t m = size_t(needle.size());
    const unsigned char upper = kFold[n[0]];
    const unsigned char lower =
        (upper >= 'A' && upper <= 'Z') ? static_cast<unsigned char>(upper - 'A' + 'a') : upper;
    // With 10 characters and a needle of 3 this is index 7. No start goes beyond it, so the
    // comparison below stays inside the haystack.
    const unsigned char* last = h + (haystack.size() - qsizetype(m)); // last possible start
    for (const unsigned char* p = h; p <= last;) {
        p = findLead(p, last + 1, upper, lower);
        if (!p)
            return -1;
        size_t i = 1;
        while (i < m && kFold[p[i]] == kFold[n[i]])
            ++i;
        if (i == m)
            return int(p - h);
        ++p;
    }
    return -1;
}

bool SearchScan::scanFields(const RecordList& records, QByteArrayView text, int firstField,
                            int lastField, SearchPlace& place) {
    const int count = records.count();
    // Also turns away an empty book, since no record number is below a count of 0; at(0) below
    // therefore has a record to read.
    if (place.record < 0 || place.record >= count || text.isEmpty() || lastField < 0)
        return false;
    // "Every field" reaches as far as the book's first record does; a scope's
    // own first field is still looked at in every record that has it.
    if (records.at(0).fieldCount() < lastField + 1)
        lastField = std::max(firstField, records.at(0).fieldCount() - 1);
    int r = place.record;
    int f = place.field;
    int o = place.offset;
    if (f < firstField || f > lastField)
        f = firstField;
    while (r < count) {
        const AddressRecord& rec = records.at(r);
        // A record with fewer fields than the range simply ends early, and the scan goes on with
        // the next one.
        if (f > lastField || f >= rec.fieldCount()) {
            ++r;
            f = firstField;
            o = 0;
            continue;
        }
        const QByteArrayView field = rec.field(f);
        if (!field.isEmpty() && o >= 0 && o <= field.size()) {
            const int e = findInText(field.sliced(o), text);
            if (e >= 0) {
                place = {r, f, o + e};
                return true;
            }
        }
        // The offset counts only in the field where the scan starts; later fields are read from
        // their first character.
        o = 0;
        ++f;
    }
    return false;
}

bool SearchScan::searchAll(const RecordList& records, QByteArrayView text, SearchPlace& place) {
    return scanFields(records, text, 0, kAllFields, place);
}

bool SearchScan::searchOneField(const RecordList& records, QByteArrayView text, int field,
                                SearchPlace& place) {
    // Works on a copy because the field is overwritten before the scan; after a miss the caller's
    // place must still name its old field.
    SearchPlace p{place.record, field, place.offset};
    if (!scanFields(records, text, field, field, p))
        return false;
    place = p;
    return true;
}

} // namespace vb
