#pragma once
// A book shared through a CardDAV server, as far as the book's own files go:
// DATA.share (how it is shared), DATA.sync (what the sync knows of each card),
// and which record each card belongs to.
//
// While the program runs a record is known by its sequence number: every
// record has its own, and keeps it through every edit, move, filter and
// re-sort. DATA.dat has no room for an identity, so each save writes beside
// it, for every record, the hash of its texts; at the next load each entry is
// given back to the record with that hash, equal records in order. A record
// that matches no entry is new; an entry that matches no record was deleted
// here, unless the book was changed by another program (DATA.sync records
// the size and hash of the DATA.dat it was written with): then nothing is
// deleted on the server for it.

#include "core/BookFile.h"
#include "core/BookObserver.h"
#include "share/ShareSettings.h"
#include "share/SyncState.h"

#include <QHash>

namespace vb {

class SharedBook : public BookObserver {
public:
    explicit SharedBook(BookFile& book);

    void bookLoaded(BookFile& book) override;
    void bookSaved(BookFile& book) override;

    BookFile& book() { return m_book; }
    bool isShared() const { return m_settings.isShared(); }
    const ShareSettings& settings() const { return m_settings; }
    // Writes DATA.share; false when it could not be written.
    bool setSettings(const ShareSettings& settings);
    SyncState& state() { return m_state; }

    // The book file on disk is not the one DATA.sync was written with.
    bool changedOutside() const { return m_changedOutside; }
    // Puts the book (when it differs from its file) and DATA.sync on disk,
    // so that whatever the sync does next can be found again after a crash.
    bool checkpoint();
    // DATA.sync could not be written at the last save.
    bool stateSaveFailed() const { return m_stateFailed; }

    void setSaveFaults(const SaveFaults& faults) { m_faults = faults; }

private:
    bool writeState();
    void readDisk();

    BookFile& m_book;
    ShareSettings m_settings;
    SyncState m_state;
    qint64 m_diskSize = -1;
    QByteArray m_diskHash;
    bool m_changedOutside = false;
    bool m_stateFailed = false;
    SaveFaults m_faults;
};

} // namespace vb
