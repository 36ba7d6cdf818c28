#pragma once
// The forward text scan behind every search of the book: from a place
// (record, field, character offset) through the records in list order, the
// fields in field order and each field from left to right, never wrapping
// round. Letters a-z match their capitals; no other character is folded.

#include "core/RecordList.h"

#include <QByteArrayView>

namespace vb {

// Where a scan starts; after a hit, where the hit is.
struct SearchPlace {
    int record = 0;
    int field = 0;
    int offset = 0;
    bool operator==(const SearchPlace&) const = default;
};

class SearchScan {
public:
    // "All fields": as far as the book's first record has fields.
    static constexpr int kAllFields = 32767;

    // True and place moved to the hit, or false with place unchanged.
    static bool scanFields(const RecordList& records, QByteArrayView text, int firstField,
                           int lastField, SearchPlace& place);
    static bool searchAll(const RecordList& records, QByteArrayView text, SearchPlace& place);
    // Starts in field, whatever field place names; a hit leaves place.field = field.
    static bool searchOneField(const RecordList& records, QByteArrayView text, int field,
                               SearchPlace& place);

    // Index of the first occurrence of needle, or -1 (also when either is empty).
    static int findInText(QByteArrayView haystack, QByteArrayView needle);
};

} // namespace vb
