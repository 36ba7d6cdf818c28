#pragma once
// What one sync did, and its summary line.

#include <QString>

namespace vb {

struct SyncCounts {
    int sent = 0;         // cards created or changed on the server
    int received = 0;     // records made or changed from the server's cards
    int deletedHere = 0;  // records deleted because their cards were
    int deletedThere = 0; // cards deleted because their records were
    int conflicts = 0;    // cards changed on both sides, or deleted on one and changed on the other
    int notBroughtIn = 0; // cards left on the server: the book is full

    bool operator==(const SyncCounts&) const = default;

    // "sent N, received N, deleted here N, deleted there N, conflicts N"
    QString line() const;
};

} // namespace vb
