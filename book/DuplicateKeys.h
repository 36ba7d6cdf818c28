#pragma once
// When two records stand for the same contact: the same e-mail address, the
// same telephone number, or the same person at the same company. Each test
// comes down to a key, and records with an equal key are alike, so a whole
// book is compared by looking keys up rather than record against record.
//
// Imports store "Unknown" for an empty Company Name and "9999/99/99" for an
// empty Date. Here, and in a merge, those count as empty.

#include "core/AddressRecord.h"
#include "core/FieldCatalog.h"

#include <QByteArrayView>
#include <array>
#include <string>

namespace vb {

class DuplicateKeys {
public:
    // A number is compared by this many digits at its end.
    static constexpr int kPhoneDigits = 7;
    // A number may stand in any of these fields of either record.
    static constexpr std::array<int, 4> kPhoneFields = {FieldId::Phone1, FieldId::Phone2,
                                                        FieldId::Cellular, FieldId::Fax};

    static bool isPlaceholder(int field, QByteArrayView text);
    // The field's text; empty for a placeholder.
    static QByteArrayView value(const AddressRecord& rec, int field);

    // Appends the address trimmed and with its letters in lower case; nothing
    // for an empty one.
    static void appendEmail(QByteArrayView email, std::string& out);
    // The same written at out, which has room for email.size() bytes;
    // answers where it ends.
    static char* writeEmail(QByteArrayView email, char* out);

    // The last kPhoneDigits digits as a number, once an extension (";ext=",
    // "ext", "ext.", "x" and its digits at the end) and a stored pause prefix
    // (digits and commas in front) are dropped; -1 when fewer digits are left.
    static int phoneTail(QByteArrayView number);

    // Appends the letters and digits of text, in lower case and with accents
    // folded (é as e, ß as ss, æ as ae); blanks and punctuation are left out.
    static void appendFolded(QByteArrayView text, std::string& out);

    // Appends First Name, Last Name and Company Name, each folded, with a
    // separator between them. False when neither the Last Name nor the
    // Company Name keeps a letter or digit: such a record has no person key.
    static bool appendPerson(const AddressRecord& rec, std::string& out);
    // The most bytes writePerson writes for rec.
    static size_t personRoom(const AddressRecord& rec);
    // The same written at out, which has personRoom(rec) bytes; answers
    // where it ends, out itself for a record without a person key.
    static char* writePerson(const AddressRecord& rec, char* out);
};

} // namespace vb
