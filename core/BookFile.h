#pragma once
// The open book: its data file, its sorted record list and the operations
// that read, write, convert and switch book files. Problems are reported
// through the message service with the texts users have always seen.

#include "core/RecordList.h"
#include "core/SafeSave.h"
#include "platform/MessageService.h"

#include <QIODevice>
#include <QString>
#include <memory>

namespace vb {

class BookFile {
public:
    static constexpr uint16_t kCurrentMark = 0xFE20;
    static constexpr uint16_t kOldMark = 0xFEEF;
    static constexpr uint16_t kRecordTypeId = 9991;
    static constexpr uint16_t kListTypeId = 9992;
    static constexpr uint16_t kFieldListTypeId = 9993;
    static constexpr int kSignatureMax = 30;
    static const QByteArray kSignature;
    static const QString kDefaultName;

    enum LoadState : uint8_t { Idle = 0, Loading = 1, Saving = 2 };

    BookFile(MessageService& messages, SequenceCounter& sequence);

    // Names DATA.dat in the current directory; no list yet.
    void create();
    void create(const QString& fileName);
    void load();
    // False when nothing reached the file (declined conversion or a failure).
    bool save();
    // Switches to another file; a damaged one brings the previous book back.
    void open(const QString& newName);
    void close();

    const QString& fileName() const { return m_fileName; }
    LoadState loadState() const { return m_loadState; }
    bool needsDateConversion() const { return m_needsConversion; }
    bool hasList() const { return m_records != nullptr; }
    RecordList& records() { return *m_records; }
    const RecordList& records() const { return *m_records; }

    // The key in force: replaced by a book file's own key on reading.
    SortKey sortKey() const { return m_key; }
    void setSortKey(SortKey key);
    void resort(int field);

    // Makes a record numbered after every record made so far.
    std::unique_ptr<AddressRecord> newRecord();

    // DATA.dat -> DATA.$$$ beside it; decided by the file's own name only.
    static QString backupName(const QString& fileName);

    // The stream form, usable on any device (tests, fuzzing, benchmarks).
    enum class ReadResult { Ok, ForeignHeader, NoSignature, HeaderCut, BadRecords };
    struct ReadOutcome {
        ReadResult result = ReadResult::Ok;
        bool oldFormat = false;
        QByteArray foreignSignature;
        std::unique_ptr<RecordList> records;
    };
    // key is the key in force; a file's header replaces it.
    static ReadOutcome read(QIODevice& device, SortKey& key, SequenceCounter& sequence);
    static bool write(QIODevice& device, const RecordList& records, SortKey key);

    void setSaveFaults(const SaveFaults& faults) { m_faults = faults; }

private:
    void convertOldDates();

    MessageService& m_messages;
    SequenceCounter& m_sequence;
    QString m_fileName;
    std::unique_ptr<RecordList> m_records;
    SortKey m_key;
    LoadState m_loadState = Loading;
    bool m_needsConversion = false;
    SaveFaults m_faults;
};

} // namespace vb
