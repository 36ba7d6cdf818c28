#pragma once
// What the sync knows of one card: its UID, where it lives on the server and
// in which version, the last text the server had of it, and the record of
// the book it belongs to.

#include <QByteArray>
#include <cstdint>

namespace vb {

struct SyncEntry {
    enum Flag : uint8_t {
        // The book was changed by another program (or the program ended
        // between the book and DATA.sync) and no record matched: the card is
        // never deleted for it, and comes back unless a record equals it.
        Orphan = 1,
        // On the server but not in the book, which was full: it is brought in
        // once there is room, and never deleted for being missing here.
        Held = 2,
    };

    QByteArray uid;
    // The card's path on the server.
    QByteArray href;
    // The card's version as the server last named it (empty when it named
    // none).
    QByteArray etag;
    // The last card text the server had (UTF-8): what was received, or sent.
    // Empty until the server has the card: a create may not have reached it.
    QByteArray card;
    // The hash of the texts that card gives the book; empty without a card.
    QByteArray synced;
    // The hash of the record's texts when the book was last saved: what the
    // record is known by at the next load. Empty when it has no record.
    QByteArray saved;
    uint8_t flags = 0;
    // While the program runs: the sequence number of the record the card
    // belongs to, 0 for none.
    int32_t sequence = 0;

    bool confirmed() const { return !card.isEmpty(); }
    bool has(Flag f) const { return (flags & f) != 0; }
};

} // namespace vb
