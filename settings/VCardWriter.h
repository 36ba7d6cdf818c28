#pragma once
// Writes records as vCard 3.0 cards, one after the other: UTF-8, CR LF line
// ends, lines folded at 75 octets (never inside a character), and the
// characters that the format gives a meaning (backslash, comma, semicolon,
// line breaks) escaped.
//
//   ORG                 Company Name
//   N, FN               Last Name and First Name; FN is the person's name,
//                       or the company's when the record names nobody
//   ADR;TYPE=WORK       Address 2 (extended), Address 1 (street), City,
//                       State, Zip, Country
//   TEL;TYPE=WORK,VOICE Phone 1      TEL;TYPE=HOME,VOICE Phone 2
//   TEL;TYPE=CELL       Cellular     TEL;TYPE=FAX        Fax
//   EMAIL;TYPE=INTERNET Email
//   CATEGORIES          Type, Category 1, Category 2 (empty places kept)
//   NOTE                Notes, line breaks as \n
//   X-VELLBOOK-DATE     Date, as stored (YYYY/MM/DD)
//   UID                 ContactUid's, from the fields written
//
// Only the included fields are written. A number typed like a tel: link is
// marked VALUE=text, so that it is read back as typed.

#include "core/RecordList.h"
#include "settings/ContactText.h"

#include <QIODevice>

namespace vb {

class VCardWriter {
public:
    static constexpr const char* kDateProperty = "X-VELLBOOK-DATE";
    static constexpr int kLineOctets = 75;

    explicit VCardWriter(const IncludedFields& included = ContactText::allFields())
        : m_included(included) {}

    // place: the record's among records with equal texts (ContactUid).
    void appendCard(const AddressRecord& rec, QByteArray& out, int place = 0) const;
    // A card with a UID of the caller's.
    void appendCard(const AddressRecord& rec, QByteArray& out, QByteArrayView uid) const;
    // Every record of the list in its order; false when the device took
    // fewer bytes than it was given.
    bool write(const RecordList& records, QIODevice& device) const;

    // For writers that change cards line by line: a Windows-1252 text as
    // an escaped UTF-8 value, and a content line folded as above, with its
    // line end.
    static QByteArray escaped(QByteArrayView cp1252);
    static void appendFolded(QByteArrayView line, QByteArray& out);
    // The FN of a card for these names (or the company's, when the record
    // names nobody).
    static QByteArray fullName(QByteArrayView company, QByteArrayView first, QByteArrayView last);

private:
    QByteArrayView field(const AddressRecord& rec, int f) const {
        return m_included[size_t(f)] ? rec.field(f) : QByteArrayView();
    }

    IncludedFields m_included;
};

} // namespace vb
