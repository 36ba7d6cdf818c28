/*
 * Ties the entries of DATA.sync to the book's records. bookLoaded matches them by text hash and
 * gives each matched entry its record's sequence number, which is what links them while the
 * program runs. writeState turns that link back into hashes, in record order, for the next load.
 * readDisk has to run before writeState whenever the book file has changed, because the size and
 * hash stored with the entries come from it.
 */
#include "share/SharedBook.h"

#include "core/InputFile.h"
#include "share/FieldsHash.h"

#include <QCryptographicHash>

namespace vb {

SharedBook::SharedBook(BookFile& book) : m_book(book) {}

bool SharedBook::setSettings(const ShareSettings& settings) {
    // The new settings hold in memory even when the file cannot be written.
    m_settings = settings;
    return settings.save(ShareSettings::fileFor(m_book.fileName()), m_faults);
}

void SharedBook::readDisk() {
    InputFile in(m_book.fileName(), InputFile::kBookLimit);
    if (!in.isOpen()) {
        // Size -1 with an empty hash stands for a book file that cannot be opened.
        m_diskSize = -1;
        m_diskHash.clear();
        return;
    }
    QCryptographicHash h(QCryptographicHash::Sha256);
    h.addData(&in);
    m_diskSize = in.size();
    m_diskHash = h.result();
}

void SharedBook::bookLoaded(BookFile& book) {
    m_settings = ShareSettings::load(ShareSettings::fileFor(book.fileName()));
    m_state = SyncState();
    m_changedOutside = false;
    m_stateFailed = false;
    if (!m_settings.isShared())
        return;
    readDisk();
    if (std::optional<SyncState> read = SyncState::load(SyncState::fileFor(book.fileName())))
        m_state = std::move(*read);
    m_changedOutside = m_state.bookSize != m_diskSize || m_state.bookHash != m_diskHash;

    // Each record takes the first entry of its texts still free.
    QHash<QByteArray, std::vector<size_t>> free;
    // Filled from the last entry to the first, so that back() is the lowest index: if entries 2
    // and 5 share a hash, the first equal record takes 2 and the next takes 5.
    for (size_t i = m_state.entries.size(); i-- > 0;) {
        SyncEntry& e = m_state.entries[i];
        e.sequence = 0;
        if (!e.saved.isEmpty())
            free[e.saved].push_back(i);
    }
    const RecordList& records = book.records();
    for (int p = 0; p < records.count(); ++p) {
        auto it = free.find(FieldsHash::of(records.at(p)));
        if (it == free.end() || it->empty())
            continue;
        m_state.entries[it->back()].sequence = records.at(p).sequence();
        it->pop_back();
    }
    if (!m_changedOutside)
        return;
    // An entry that had a record but found none would read as a deletion. After an outside change
    // it is marked Orphan instead; entries with an empty hash had no record to lose.
    for (SyncEntry& e : m_state.entries)
        if (e.sequence == 0 && !e.saved.isEmpty())
            e.flags |= SyncEntry::Orphan;
}

bool SharedBook::writeState() {
    // A record held outside the list would read as deleted at the next load.
    if (!m_settings.isShared() || !m_book.hasList() || m_book.records().heldOutside() > 0)
        return false;
    // Sequence 0 means no record, so such entries stay out of the index.
    QHash<int32_t, size_t> bySequence;
    for (size_t i = 0; i < m_state.entries.size(); ++i)
        if (m_state.entries[i].sequence != 0)
            bySequence.insert(m_state.entries[i].sequence, i);
    std::vector<SyncEntry> ordered;
    ordered.reserve(m_state.entries.size());
    std::vector<bool> taken(m_state.entries.size(), false);
    const RecordList& records = m_book.records();
    for (int p = 0; p < records.count(); ++p) {
        const auto it = bySequence.constFind(records.at(p).sequence());
        if (it == bySequence.cend())
            continue;
        taken[*it] = true;
        SyncEntry e = m_state.entries[*it];
        // The hash is taken from the record as it is now, so an edited record is found again at
        // the next load.
        e.saved = FieldsHash::of(records.at(p));
        ordered.push_back(std::move(e));
    }
    for (size_t i = 0; i < m_state.entries.size(); ++i) {
        if (taken[i])
            continue;
        SyncEntry e = m_state.entries[i];
        // The record is gone: with an empty hash the entry matches nothing at the next load, and
        // is not taken for an orphan either.
        e.saved.clear();
        e.sequence = 0;
        ordered.push_back(std::move(e));
    }
    m_state.entries = std::move(ordered);
    m_state.bookSize = m_diskSize;
    m_state.bookHash = m_diskHash;
    m_stateFailed = !m_state.save(SyncState::fileFor(m_book.fileName()), m_faults);
    if (!m_stateFailed)
        m_changedOutside = false;
    return !m_stateFailed;
}

void SharedBook::bookSaved(BookFile& book) {
    if (!m_settings.isShared() || &book != &m_book)
        return;
    // First the new file's size and hash, then the state that records them; the other way round
    // the next load would see an outside change.
    readDisk();
    writeState();
}

bool SharedBook::checkpoint() {
    if (!m_book.hasList())
        return false;
    const QByteArray bytes = m_book.bytes();
    // The book file already holds these bytes, so only DATA.sync is written. Otherwise the book is
    // saved, and m_stateFailed tells whether the state written by bookSaved reached the disk.
    if (bytes.size() == m_diskSize &&
        QCryptographicHash::hash(bytes, QCryptographicHash::Sha256) == m_diskHash)
        return writeState();
    return m_book.save() && !m_stateFailed;
}

} // namespace vb
