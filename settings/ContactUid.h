#pragma once
// The UID of an exported card. A record has no identity of its own, so the
// UID is a name-based UUID (version 5) of what the card holds: the texts of
// the exported fields, and the record's place among records whose exported
// texts are all equal. It stays the same on every export for as long as the
// record is unchanged, and gives nothing of the fields left out away.

#include "core/AddressRecord.h"
#include "settings/ContactText.h"

#include <QByteArray>

namespace vb {

class ContactUid {
public:
    // "urn:uuid:" and the UUID; place counts from 0 among equal records.
    static QByteArray of(const AddressRecord& rec, const IncludedFields& included, int place);
};

} // namespace vb
