#pragma once
// The card a record is sent as. A card that came from the server goes back as
// that card, changed only where the book's texts changed since: every line the
// book has no field for (photos, birthdays, further numbers, e-mail addresses
// and addresses, X- properties) stays as it was, and so does the server's own
// text of every field the book left alone, however the book had to cut it or
// put "?" for a character it cannot hold. A changed field is rewritten in its
// own line, a cleared one loses its line, a field the card lacked gets one.
// A record new to the server gets a card of the program's vCard writer.

#include "share/CardMapping.h"

namespace vb {

class CardMerge {
public:
    static QByteArray merged(const MappedCard& base, const ContactTexts& now);
    // The same under another UID: the record sent again as a new card.
    static QByteArray merged(const MappedCard& base, const ContactTexts& now,
                             QByteArrayView newUid);
    static QByteArray fresh(const ContactTexts& texts, QByteArrayView uid);
};

} // namespace vb
