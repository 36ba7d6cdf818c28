#pragma once
// The rules of the SHARE dialog: what its fields may hold, what OK and Sync
// Now take from them, and its status line (the last sync, and its counts or
// its error).

#include "share/ShareSettings.h"
#include "share/SyncState.h"

#include <QString>

namespace vb {

class ShareDialogModel {
public:
    // Why the fields cannot be taken as they are; empty when they can. An
    // empty URL is taken: the book is then no longer shared.
    static QString check(const QString& url, const QString& user);
    // The settings the fields give, the URL and user name trimmed.
    static ShareSettings settings(const QString& url, const QString& user, bool autoSync);

    // "Last sync: 2027-01-04 10:12. sent 0, received 3, ..."; "Not synced
    // yet." before the first.
    static QString status(const SyncState& state);
};

} // namespace vb
