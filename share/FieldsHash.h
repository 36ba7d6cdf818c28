#pragma once
// The hash that stands for a record's nineteen texts: a record is matched to
// what the sync knows of it by this, and a change since the last sync shows
// as a different hash. SHA-256 over each text with its length, so that no two
// different records give the same input.

#include "core/AddressRecord.h"
#include "settings/ContactText.h"

#include <QByteArray>

namespace vb {

class FieldsHash {
public:
    static constexpr int kSize = 32;
    static QByteArray of(const AddressRecord& rec);
    static QByteArray of(const ContactTexts& texts);
    // The nineteen texts of a record (more fields than that are not kept).
    static ContactTexts textsOf(const AddressRecord& rec);
};

} // namespace vb
