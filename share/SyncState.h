#pragma once
// DATA.sync, kept beside the book while it is shared: the address book the
// cards belong to, the server's sync token, the size and hash of the DATA.dat
// it was written with (a book changed by another program, or left by a crash
// between the two saves, shows as a mismatch), and one entry per card. The
// entries of the book's records come first, in the book's order, so that
// equal records match their entries in order at the next load.
//
// Layout, little-endian: "VBSYNC\r\n", version word 1, flags word (bit 0: the
// server offers sync-collection), the book's size (64 bits) and its hash
// (byte-counted), the time of the last complete sync (milliseconds since
// 1970, 64 bits, 0 for none), then 32-bit-counted texts: the address book's
// URL (UTF-8), the sync token and the last sync's summary or error (UTF-8);
// a 32-bit entry count; and each entry: flags byte, the byte-counted synced
// and saved hashes, and the 32-bit-counted UID, href, ETag and card text.

#include "share/SyncEntry.h"

#include <QIODevice>
#include <QString>
#include <optional>
#include <vector>

namespace vb {

struct SaveFaults;

class SyncState {
public:
    static constexpr const char* kExtension = "sync";
    static constexpr char kMagic[9] = "VBSYNC\r\n";
    static constexpr uint16_t kVersion = 1;
    // Far beyond the cards a book and a full server hold.
    static constexpr uint32_t kMaxEntries = 1u << 20;

    QString addressBook;
    QByteArray syncToken;
    bool syncCollection = false;
    qint64 bookSize = -1;
    QByteArray bookHash;
    qint64 lastSyncMs = 0;
    QString lastResult;
    std::vector<SyncEntry> entries;

    bool operator==(const SyncState& o) const;

    static QString fileFor(const QString& bookFile);
    // Empty when the bytes are not such a file, or are cut short.
    static std::optional<SyncState> read(QIODevice& device);
    bool write(QIODevice& device) const;
    // Empty when there is no such file or it cannot be read.
    static std::optional<SyncState> load(const QString& file);
    bool save(const QString& file, const SaveFaults& faults) const;
};

} // namespace vb
