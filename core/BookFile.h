#pragma once
// The open book: its data file, its sorted record list and the operations
// that read, write, convert and switch book files. Problems are reported
// through the message service with the texts users have always seen.

#include "core/BookObserver.h"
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

    // Names DATA.dat in the current directory (or the one file whose name
    // differs from it only in letter case); no list yet.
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
    // DATA.dat -> DATA-kept1.dat, DATA-kept2.dat, ...: where a file that was
    // not read as a book is kept when the book is first saved over it.
    static QString keptName(const QString& fileName, int n);

    // The stream form, usable on any device (tests, fuzzing, benchmarks).
    enum class ReadResult { Ok, ForeignHeader, NoSignature, HeaderCut, BadRecords };
    struct ReadOutcome {
        ReadResult result = ReadResult::Ok;
        bool oldFormat = false;
        // Bytes follow the end of the book.
        bool trailingBytes = false;
        QByteArray foreignSignature;
        std::unique_ptr<RecordList> records;
    };
    // key is the key in force; a file's header replaces it.
    static ReadOutcome read(QIODevice& device, SortKey& key, SequenceCounter& sequence);
    static bool write(QIODevice& device, const RecordList& records, SortKey key);

    void setSaveFaults(const SaveFaults& faults) { m_faults = faults; }
    // Told after every load and every save that reached the file; none by default.
    void setObserver(BookObserver* observer) { m_observer = observer; }

    // The book as save() writes it.
    QByteArray bytes() const;

private:
    void convertOldDates();

    MessageService& m_messages;
    SequenceCounter& m_sequence;
    QString m_fileName;
    std::unique_ptr<RecordList> m_records;
    SortKey m_key;
    LoadState m_loadState = Loading;
    bool m_needsConversion = false;
    // The file under the book's name was not read as a book (damaged, foreign,
    // unreadable, or longer than the book read from it): a save over it keeps
    // it under keptName(), and an unchanged book is not saved at all.
    bool m_keepOriginal = false;
    // The book as it was written right after reading, while m_keepOriginal holds.
    QByteArray m_asRead;
    SaveFaults m_faults;
    BookObserver* m_observer = nullptr;
};

} // namespace vb
