/*
 * Turns a SyncState into bytes and back, and stores those bytes in a file beside the book. Reading
 * and writing go through the same fields in the same order, so a change to one side needs the same
 * change on the other. Lengths and counts from the file are checked against the bytes that remain
 * before anything is allocated for them. Damage is not reported where it occurs: the stream
 * remembers the failure, and read() turns it into an empty result. Loading and saving add only the
 * file handling around read() and write().
 */
#include "share/SyncState.h"

#include "core/InputFile.h"
#include "core/SafeSave.h"
#include "core/StreamWriter.h"
#include "share/SideFile.h"

namespace vb {

namespace {

// The least an entry takes: its flags, two empty hashes and four empty texts.
constexpr qint64 kLeastEntry = 1 + 2 + 4 * 4;

// Adds the two counted text forms to StreamReader. A failed read gives an empty or partial text
// and leaves in().ok() false, so a caller may read several fields and check once.
class Reader {
public:
    explicit Reader(QIODevice& device) : m_device(device), m_in(device) {}
    StreamReader& in() { return m_in; }

    // The bytes still to come; a text longer than that is damage.
    qint64 left() const {
        // A sequential device cannot tell its size, so a fixed bound of 64 MiB stands in for the
        // bytes left.
        return m_device.isSequential() ? (qint64(1) << 26) : m_device.size() - m_in.pos();
    }

    QByteArray text32() {
        const uint32_t n = m_in.readDword();
        QByteArray out;
        // The count is checked before the bytes are read, so a damaged length such as 0xFFFFFFFF
        // fails here and does not ask for 4 GB.
        if (!m_in.ok() || qint64(n) > left()) {
            m_in.fail();
            return out;
        }
        m_in.appendBytes(out, n);
        return out;
    }
    QByteArray text8() {
        // No check against left() is needed: a byte count asks for at most 255 bytes.
        const uint8_t n = m_in.readByte();
        QByteArray out;
        m_in.appendBytes(out, n);
        return out;
    }

private:
    QIODevice& m_device;
    StreamReader m_in;
};

void writeText32(StreamWriter& out, QByteArrayView text) {
    out.writeDword(uint32_t(text.size()));
    out.writeBytes(text);
}

void writeText8(StreamWriter& out, QByteArrayView text) {
    // Count and bytes are cut at the same 255, so a longer text cannot shift the fields after it.
    out.writeByte(uint8_t(std::min<qsizetype>(text.size(), 255)));
    out.writeBytes(text.first(std::min<qsizetype>(text.size(), 255)));
}

} // namespace

bool SyncState::operator==(const SyncState& o) const {
    auto same = [](const SyncEntry& a, const SyncEntry& b) {
        return a.uid == b.uid && a.href == b.href && a.etag == b.etag && a.card == b.card &&
               a.synced == b.synced && a.saved == b.saved && a.flags == b.flags;
    };
    // The sizes are compared before std::equal, which takes its length from the first range alone.
    // The order of the entries counts too.
    return addressBook == o.addressBook && syncToken == o.syncToken && lastSyncMs == o.lastSyncMs &&
           lastResult == o.lastResult && syncCollection == o.syncCollection &&
           bookSize == o.bookSize && bookHash == o.bookHash && entries.size() == o.entries.size() &&
           std::equal(entries.begin(), entries.end(), o.entries.begin(), same);
}

QString SyncState::fileFor(const QString& bookFile) {
    return SideFile::nameFor(bookFile, QString::fromLatin1(kExtension));
}

std::optional<SyncState> SyncState::read(QIODevice& device) {
    Reader r(device);
    StreamReader& in = r.in();
    char magic[8];
    if (!in.readBytes(magic, 8) || QByteArrayView(magic, 8) != QByteArrayView(kMagic, 8))
        return std::nullopt;
    if (in.readWord() != kVersion)
        return std::nullopt;
    SyncState s;
    s.syncCollection = (in.readWord() & 1) != 0;
    const uint32_t low = in.readDword();
    const uint32_t high = in.readDword();
    // 64-bit values travel as two dwords, low one first: 5368709120 is stored as 0x40000000, then
    // 1. A size of -1 is stored as two dwords of 0xFFFFFFFF and comes back as -1.
    s.bookSize = qint64((uint64_t(high) << 32) | low);
    s.bookHash = r.text8();
    const uint32_t lastLow = in.readDword();
    const uint32_t lastHigh = in.readDword();
    s.lastSyncMs = qint64((uint64_t(lastHigh) << 32) | lastLow);
    s.addressBook = QString::fromUtf8(r.text32());
    s.syncToken = r.text32();
    s.lastResult = QString::fromUtf8(r.text32());
    const uint32_t count = in.readDword();
    // Each entry takes at least 19 bytes, so a count of 10 needs 190 bytes still to come. This
    // keeps reserve() from acting on a damaged count.
    if (!in.ok() || count > kMaxEntries || qint64(count) * kLeastEntry > r.left())
        return std::nullopt;
    s.entries.reserve(count);
    for (uint32_t i = 0; i < count && in.ok(); ++i) {
        SyncEntry e;
        // Flag bits other than these two are dropped on reading.
        e.flags = in.readByte() & (SyncEntry::Orphan | SyncEntry::Held);
        e.synced = r.text8();
        e.saved = r.text8();
        e.uid = r.text32();
        e.href = r.text32();
        e.etag = r.text32();
        e.card = r.text32();
        s.entries.push_back(std::move(e));
    }
    // The entry a failed read left half filled is in the list by now, so the whole state is given
    // up. -1 is the lowest size accepted, being the default of a state without one.
    if (!in.ok() || s.bookSize < -1)
        return std::nullopt;
    return s;
}

bool SyncState::write(QIODevice& device) const {
    StreamWriter out(device);
    out.writeBytes(QByteArrayView(kMagic, 8));
    out.writeWord(kVersion);
    out.writeWord(syncCollection ? 1 : 0);
    const auto size = uint64_t(bookSize);
    out.writeDword(uint32_t(size & 0xFFFFFFFFu));
    out.writeDword(uint32_t(size >> 32));
    writeText8(out, bookHash);
    out.writeDword(uint32_t(uint64_t(lastSyncMs) & 0xFFFFFFFFu));
    out.writeDword(uint32_t(uint64_t(lastSyncMs) >> 32));
    writeText32(out, addressBook.toUtf8());
    writeText32(out, syncToken);
    writeText32(out, lastResult.toUtf8());
    out.writeDword(uint32_t(entries.size()));
    for (const SyncEntry& e : entries) {
        out.writeByte(e.flags);
        writeText8(out, e.synced);
        writeText8(out, e.saved);
        writeText32(out, e.uid);
        writeText32(out, e.href);
        writeText32(out, e.etag);
        writeText32(out, e.card);
    }
    return out.flush();
}

std::optional<SyncState> SyncState::load(const QString& file) {
    InputFile in(file, InputFile::kImportLimit);
    if (!in.isOpen())
        return std::nullopt;
    return read(in);
}

bool SyncState::save(const QString& file, const SaveFaults& faults) const {
    // The result of write() is handed to SafeSave, so a failed flush counts as a failed save.
    return SafeSave::save(
        file, [this](QIODevice& out) { return write(out); }, faults);
}

} // namespace vb
