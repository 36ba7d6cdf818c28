/*
 * Reads a book file into a record list, converts old dates, and writes the list back. load() ends
 * with a list whatever happened, an empty one if nothing could be read, and then tells the
 * observer. Its load state becomes Idle unless the stream broke off or was damaged, and open()
 * goes by that to return to the previous file. When the file on disk was not wholly read as a
 * book, load() also keeps a snapshot of the list as bytes, which save() compares to decide whether
 * there is anything to write.
 */
#include "core/BookFile.h"

#include "core/FieldCatalog.h"
#include "core/FileLookup.h"
#include "core/InputFile.h"
#include "core/StreamReader.h"
#include "core/StreamWriter.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>

#include <cstring>

namespace vb {

const QByteArray BookFile::kSignature("Vellumark Address Book");
const QString BookFile::kDefaultName(QStringLiteral("DATA.dat"));

namespace {

// Old books keep fields 0..18 and put "19" in front of the date (field 17).
constexpr int kOldLastField = 18;
constexpr int kOldDateField = FieldId::Date;
constexpr qint64 kRecordReadAhead = 64 * 1024;

const char* const kCannotOpen[] = {"Cannot open the data file!", "A new file will be created."};
const char* const kCorrupted[] = {"Data file corrupted or in the wrong format!",
                                  "File not loaded."};

QByteArray joined(const char* const (&parts)[2]) {
    return MessageService::lines({parts[0], parts[1]});
}

} // namespace

BookFile::BookFile(MessageService& messages, SequenceCounter& sequence)
    : m_messages(messages), m_sequence(sequence) {}

void BookFile::create() {
    create(lookUpFile(QDir::currentPath(), kDefaultName));
}

// Only names the file: until load() or save() has made a list, records() must not be called.
void BookFile::create(const QString& fileName) {
    m_fileName = QFileInfo(fileName).absoluteFilePath();
    m_records.reset();
    m_loadState = Loading;
}

void BookFile::setSortKey(SortKey key) {
    // The key is kept even without a list, since load() uses it for a bare record list and for an
    // empty book.
    m_key = key;
    if (m_records)
        m_records->setSortKey(key);
}

void BookFile::resort(int field) {
    m_key = SortKey::byField(field);
    if (m_records)
        m_records->resort(m_key);
}

std::unique_ptr<AddressRecord> BookFile::newRecord() {
    return std::make_unique<AddressRecord>(m_sequence.next());
}

QString BookFile::backupName(const QString& fileName) {
    const QFileInfo info(fileName);
    QString name = info.fileName();
    // The first dot counts, not the last: my.book.dat gives my.$$$.
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    if (dot < 0)
        name += QStringLiteral(".$$$");
    else
        name = name.left(dot + 1) + QStringLiteral("$$$");
    const QString dir = info.path();
    // A bare file name has the path "." too; it comes back bare, and the directory is put in front
    // only if the caller wrote one.
    return dir == QStringLiteral(".") && !fileName.startsWith(QStringLiteral("./"))
               ? name
               : QDir(dir).filePath(name);
}

QString BookFile::keptName(const QString& fileName, int n) {
    const QFileInfo info(fileName);
    QString name = info.fileName();
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    const QString mark = QStringLiteral("-kept%1").arg(n);
    if (dot < 0)
        name += mark;
    else
        name.insert(dot, mark);
    // The mark goes before the first dot, so my.book.dat with n = 2 becomes my-kept2.book.dat.
    return QDir(info.path()).filePath(name);
}

BookFile::ReadOutcome BookFile::read(QIODevice& device, SortKey& key, SequenceCounter& sequence) {
    ReadOutcome out;
    StreamReader in(device);

    const uint16_t mark = in.readWord();
    if (mark != kCurrentMark && mark != kOldMark) {
        // A bare record list: no header, and the key in force stays.
        in.clearError();
        in.seek(0);
    } else {
        out.oldFormat = mark == kOldMark;
        const QByteArray signature = in.readByteText();
        // Tested before the signature itself, so that one cut short is reported as a cut header
        // and not as an empty or foreign signature.
        if (!in.ok()) {
            out.result = ReadResult::HeaderCut;
            return out;
        }
        if (signature.isEmpty()) {
            out.result = ReadResult::NoSignature;
            return out;
        }
        if (signature != kSignature) {
            out.result = ReadResult::ForeignHeader;
            out.foreignSignature = signature.left(kSignatureMax);
            return out;
        }
        SortKey stored;
        stored.first = in.readByte();
        stored.last = in.readByte();
        if (!in.ok()) {
            out.result = ReadResult::HeaderCut;
            return out;
        }
        // Replaced only when both bytes were read; a header cut before this point leaves the key
        // in force.
        key = stored;
    }

    const ListHeader header = in.readListHeader();
    // A count the list could never hold is damage, not a reason to allocate.
    if (!in.ok() || header.count < 0 || header.count > RecordList::kMaxCount) {
        out.result = ReadResult::BadRecords;
        return out;
    }
    auto list = std::make_unique<RecordList>(std::max<int>(header.capacity, header.count),
                                             header.delta, key);
    list->reserve(header.count);
    for (int i = 0; i < header.count; ++i) {
        // Enough read ahead for any ordinary record to be taken in one piece.
        in.readAhead(kRecordReadAhead);
        // A wrong type word means the reader has lost its place. Failing the stream makes the
        // check after the loop reject the whole book, not just the records from here on.
        if (in.readWord() != kRecordTypeId) {
            in.fail();
            break;
        }
        const int16_t fieldCount = in.readInt16();
        const int16_t capacity = in.readInt16();
        const int16_t delta = in.readInt16();
        if (!in.ok() || fieldCount < 0) {
            in.fail();
            break;
        }
        auto rec = AddressRecord::read(in, fieldCount, sequence.next());
        if (!rec)
            break;
        // Must follow the reading, which leaves a capacity of 1; a stored capacity below the field
        // count is raised to it.
        rec->setAllocation(capacity, delta);
        list->appendUnsorted(std::move(rec));
    }
    in.readByte(); // the duplicates flag; anything after it is ignored
    // The flag's value is not used, but the byte must be there: a file that ends right after its
    // last record is still rejected.
    if (!in.ok()) {
        out.result = ReadResult::BadRecords;
        return out;
    }
    out.trailingBytes = !in.atEnd();
    out.records = std::move(list);
    return out;
}

bool BookFile::write(QIODevice& device, const RecordList& records, SortKey key) {
    StreamWriter out(device);
    // The current mark is written whatever format was read, so saving a converted book changes its
    // file to the new format.
    out.writeWord(kCurrentMark);
    out.writeByteText(kSignature);
    out.writeByte(key.first);
    out.writeByte(key.last);
    out.writeListHeader({static_cast<int16_t>(records.count()),
                         std::max<int16_t>(records.capacity(), int16_t(records.count())),
                         records.delta()});
    for (int i = 0; i < records.count(); ++i) {
        const AddressRecord& rec = records.at(i);
        const int fields = rec.fieldCount();
        const int16_t capacity = std::max<int16_t>(rec.capacity(), int16_t(fields));
        out.writeWord(kRecordTypeId);
        out.writeListHeader({static_cast<int16_t>(fields), capacity, rec.delta()});
        for (int f = 0; f < fields; ++f)
            out.writeCountedText(rec.field(f));
        if (!out.ok())
            return false;
    }
    out.writeByte(1);
    return out.flush();
}

void BookFile::load() {
    m_loadState = Loading;
    m_records.reset();
    m_asRead.clear();
    bool streamOk = true;

    InputFile file(m_fileName, InputFile::kBookLimit);
    if (!file.isOpen()) {
        m_messages.show(joined(kCannotOpen), "WARNING", MsgStyle::IconInformation, MsgOwner::None);
        m_needsConversion = false;
        // There, but not ours to read.
        m_keepOriginal = file.kind() != InputFile::Kind::Missing;
    } else {
        ReadOutcome got = read(file, m_key, m_sequence);
        m_needsConversion = got.oldFormat;
        // Bytes after the book or a cut file count as well, because saving the list would lose
        // what was not read into it.
        m_keepOriginal = got.result != ReadResult::Ok || got.trailingBytes || file.isCut();
        switch (got.result) {
        case ReadResult::Ok:
            m_records = std::move(got.records);
            break;
        case ReadResult::ForeignHeader:
            m_messages.show("You are trying to open a data file created by " +
                                got.foreignSignature +
                                ". A new file (with the same name) is created.",
                            "ERROR", MsgStyle::IconExclamation, MsgOwner::MainWindow);
            break;
        case ReadResult::NoSignature:
        case ReadResult::HeaderCut:
            m_messages.show(joined(kCorrupted), "ERROR", MsgStyle::IconExclamation,
                            MsgOwner::MainWindow);
            // A file without a signature is accepted as a new, empty book, like a foreign one; a
            // cut header leaves the state at Loading, which makes open() go back.
            streamOk = got.result == ReadResult::NoSignature;
            break;
        case ReadResult::BadRecords:
            m_messages.show(joined(kCorrupted), "ERROR", MsgStyle::IconInformation, MsgOwner::None);
            streamOk = false;
            break;
        }
        if (m_records && m_needsConversion) {
            m_messages.show(MessageService::lines(
                                {"Data file will be converted to a new format !",
                                 "You will be able to abort changes at the exit of the program."}),
                            "NEW FORMAT - SUPPORT FOR 2000", MsgStyle::IconQuestion | MsgStyle::Ok,
                            MsgOwner::MainWindow);
            convertOldDates();
        }
    }
    if (!m_records)
        m_records = std::make_unique<RecordList>(1, 1, m_key);
    if (m_keepOriginal)
        m_asRead = bytes();
    if (streamOk)
        m_loadState = Idle;
    if (m_observer)
        m_observer->bookLoaded(*this);
}

QByteArray BookFile::bytes() const {
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    write(buffer, *m_records, m_key);
    return out;
}

void BookFile::convertOldDates() {
    RecordList temp(10, 1, m_key);
    while (!m_records->isEmpty()) {
        // Each record is replaced by a new one with a new sequence number and exactly 19 fields:
        // missing ones are appended empty, later ones dropped. A date of 97/05/12 becomes
        // 1997/05/12, and an empty date stays empty. The list is emptied into temp first, so old
        // and new records never mix in it.
        const std::unique_ptr<AddressRecord> old = m_records->takeOut(0);
        auto rec = newRecord();
        for (int k = 0; k <= kOldLastField; ++k) {
            QByteArray text = old->text(k);
            if (k == kOldDateField && !text.isEmpty())
                text.prepend("19");
            rec->append(text);
        }
        temp.insert(std::move(rec));
    }
    while (!temp.isEmpty())
        m_records->file(temp.takeOut(0));
}

bool BookFile::save() {
    // A file that was not read as a book is written over only for the user's
    // own changes.
    if (m_keepOriginal && (!m_records || bytes() == m_asRead))
        return false;
    if (m_needsConversion) {
        const int answer = m_messages.show(
            MessageService::lines({"YES -> save file in a new format", "NO -> abort changes",
                                   "Note! New format is not readable by older versions of "
                                   "the program."}),
            "SAVE DATA FILE IN A NEW FORMAT?", MsgStyle::IconQuestion | MsgStyle::YesNo,
            MsgOwner::MainWindow);
        // Declining returns before the state changes to Saving and before anything is written.
        if (answer == MsgResult::No)
            return false;
    }
    m_loadState = Saving;
    if (!m_records)
        m_records = std::make_unique<RecordList>(1, 1, m_key);
    const auto writeBook = [this](QIODevice& device) { return write(device, *m_records, m_key); };
    const bool ok =
        m_keepOriginal
            ? SafeSave::saveKeeping(m_fileName, &BookFile::keptName, writeBook, m_faults)
            : SafeSave::saveWithBackup(m_fileName, &BookFile::backupName, writeBook, m_faults);
    if (!ok) {
        m_messages.show("Error Saving data to a file!", "ERROR", MsgStyle::IconExclamation,
                        MsgOwner::MainWindow);
        return false;
    }
    m_loadState = Idle;
    // The file now holds this book, so later saves take the ordinary backup path and no longer
    // compare with the snapshot.
    m_keepOriginal = false;
    m_asRead.clear();
    if (m_observer)
        m_observer->bookSaved(*this);
    return true;
}

void BookFile::open(const QString& newName) {
    const QString previous = m_fileName;
    m_fileName = QFileInfo(newName).absoluteFilePath();
    load();
    // Only a cut header or bad records lead here; a missing or foreign file stays open as an empty
    // book. The previous book is read again from disk, so changes to it must be saved before
    // open() is called.
    if (m_loadState != Idle) {
        m_fileName = previous;
        load();
    }
}

void BookFile::close() {
    // The file name and key stay, so load() can bring the book back.
    m_records.reset();
}

} // namespace vb
