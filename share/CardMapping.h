#pragma once
// What a card on the server gives the book: its nineteen texts, read by the
// same rules as an imported vCard, and the card's lines with where each field
// came from, so that the card can be sent back changed only where the book's
// texts changed.

#include "settings/VCardReader.h"

#include <QByteArrayView>
#include <optional>

namespace vb {

struct MappedCard {
    ContactTexts texts;
    VCardReader::CardSource source;
};

class CardMapping {
public:
    // The first card of the text; empty when there is none, or it gives the
    // book nothing at all.
    static std::optional<MappedCard> read(QByteArrayView card);
    // The UID the card gives itself; empty when it has none.
    static QByteArray uidOf(const MappedCard& card);
};

} // namespace vb
