// Reading, writing, converting and switching book files, byte for byte.

#include "core/BookFile.h"
#include "core/FieldCatalog.h"
#include "tests/support/ScriptedMessages.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <cstring>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

using namespace vb;
using vb::test::ScriptedMessages;

namespace {

// The expected texts keep the bare \r between their lines, because the tests compare messages byte
// for byte; a \n in its place would not match.
const QByteArray kCorrupted = "Data file corrupted or in the wrong format!\rFile not loaded.";
const QByteArray kCannotOpen = "Cannot open the data file!\rA new file will be created.";
const QByteArray kConverted = "Data file will be converted to a new format !\rYou will be able "
                              "to abort changes at the exit of the program.";
const QByteArray kSaveQuestion = "YES -> save file in a new format\rNO -> abort changes\rNote! "
                                 "New format is not readable by older versions of the program.";

// Builds book files the way the program lays them out.
struct Bytes {
    // The bytes built so far. Each method below appends here and returns the builder, so the order
    // of the calls in a chain is the order of the bytes in the file.
    QByteArray b;
    // Writes 16 bits, low byte first: 0xFE20 becomes 20 FE and 9991 becomes 07 27. Negative
    // numbers come out in two's complement, so -3 becomes FD FF. Higher bits are dropped, which
    // limits a count or length to 65535.
    Bytes& word(int v) {
        b.append(char(v & 0xFF)).append(char((v >> 8) & 0xFF));
        return *this;
    }
    Bytes& byte(int v) {
        b.append(char(v));
        return *this;
    }
    Bytes& raw(const QByteArray& s) {
        b.append(s);
        return *this;
    }
    // A text is its length as a word, then its bytes with no terminator. An empty text still takes
    // two bytes, so a record of 19 empty fields has 38 bytes of lengths.
    Bytes& text(const QByteArray& s) { return word(int(s.size())).raw(s); }
    // Unlike a field, the signature has a one-byte length. The two bytes after it are the sort
    // key, its first part before its last. With the 22-byte signature of the program a header
    // takes 2 + 1 + 22 + 2 = 27 bytes.
    Bytes& header(int mark = 0xFE20, const QByteArray& sig = BookFile::kSignature, int first = 0,
                  int last = 0) {
        return word(mark).byte(int(sig.size())).raw(sig).byte(first).byte(last);
    }
    // Capacity and growth step are stored beside the count although they carry no records. They
    // have to be given exactly, since the tests compare whole files and a book read and saved
    // unchanged must return the same three words.
    Bytes& list(int count, int capacity, int delta) {
        return word(count).word(capacity).word(delta);
    }
    // A record opens with type id 9991, then a small list head of its own: field count, capacity
    // and a growth step of 1. A negative capacity argument means "as many as there are fields".
    // The fields follow without any names, so their position alone tells them apart.
    Bytes& record(const QList<QByteArray>& fields, int capacity = -1) {
        word(9991)
            .word(int(fields.size()))
            .word(capacity < 0 ? int(fields.size()) : capacity)
            .word(1);
        for (const QByteArray& f : fields)
            text(f);
        return *this;
    }
    // The duplicates flag, one byte behind the last record. A book that stops before it counts as
    // damaged even when its records are all there.
    Bytes& end() { return byte(1); }
};

// Fills the fields by position and leaves the rest empty. Such a record takes 8 bytes of head, 38
// bytes of lengths and the texts themselves, so with the name "Able" it is 50 bytes long.
QList<QByteArray> nineteen(const QByteArray& company, const QByteArray& date = {},
                           const QByteArray& notes = {}) {
    QList<QByteArray> f(19);
    f[0] = company;
    f[FieldId::Date] = date;
    f[FieldId::Notes] = notes;
    return f;
}

// Takes the names in list order without sorting them, so a comparison with the result checks the
// order of the records as well as their number.
QList<QByteArray> companies(const RecordList& list) {
    QList<QByteArray> out;
    for (int i = 0; i < list.count(); ++i)
        out.append(list.at(i).text(0));
    return out;
}

// A failed check in here returns from this helper only. The failure is recorded, but the calling
// test runs on with whatever file is there.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Hidden and system entries are asked for too, so a leftover temporary file or a dangling link
// shows up. Sorting by name fixes the order for the comparisons: "DATA-kept1.dat" comes before
// "DATA.$$$", and that before "DATA.dat".
QStringList entries(const QString& dir) {
    return QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// Adds one record "Typed" to the book, as a user's change.
void typeRecord(BookFile& book) {
    auto r = book.newRecord();
    r->setTexts({"Typed"});
    book.records().file(std::move(r));
}

// One start and exit of the program on dir/DATA.dat: load, the user's change
// if any, save. Returns whether the save reached the file.
bool runOnce(const QString& file, bool change, QList<QByteArray>* shown = nullptr) {
    // Messages and counter are declared before the book that is built on them, so they are
    // destroyed after it.
    ScriptedMessages messages;
    // No message is announced with expect in this helper. The callers that care get the texts
    // through the list they pass in.
    messages.setLenient(true);
    SequenceCounter seq;
    BookFile book(messages, seq);
    book.create(file);
    book.load();
    if (change)
        typeRecord(book);
    const bool saved = book.save();
    // Collected after the save, so the list holds messages of both the load and the save. Texts
    // are appended, which lets a caller gather several runs in one list.
    if (shown) {
        for (const auto& m : messages.shown())
            shown->append(m.text);
    }
    return saved;
}

// The other half of unreadableBookOfAnotherUser: runs without root.
int runAsAnotherUser(const char* dir, bool change) {
    // The parent process sees two things only: the messages on standard output and the exit code,
    // 0 for a save that reached the file and 1 for one that did not.
    QList<QByteArray> shown;
    const bool saved =
        runOnce(QDir(QString::fromLocal8Bit(dir)).filePath("DATA.dat"), change, &shown);
    for (const QByteArray& m : shown)
        std::printf("%s\n", m.constData());
    return saved ? 0 : 1;
}

} // namespace

class TestBookFile : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // The folder is shared by the tests of this class; a test that needs an exact listing or
    // subfolders to itself makes its own temporary folder instead.
    QString path(const QString& name) const { return m_dir.filePath(name); }

private Q_SLOTS:
    // Qt Test calls this before each test function and again before each data row, so the rows
    // start from an empty folder. Only files are removed: a test that makes subfolders in here has
    // to clear them itself.
    void init() {
        QVERIFY(m_dir.isValid());
        for (const QString& f : QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden))
            QFile::remove(m_dir.filePath(f));
    }

    void load_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QByteArray>("message");
        QTest::addColumn<QByteArray>("caption");
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("owner");
        QTest::addColumn<int>("loadState");
        QTest::addColumn<QList<QByteArray>>("names");
        QTest::addColumn<int>("sortFirst");

        // The last 51 bytes are the record "Able" (50) and the flag (1). Cutting 30 bytes
        // therefore leaves "Zed" whole and stops inside "Able", in the length of its fifth field;
        // cutting 1 byte takes just the flag. Both rows expect an empty list: the whole records in
        // front of the damage are not shown.
        const QByteArray two = Bytes()
                                   .header(0xFE20, BookFile::kSignature, 5, 0)
                                   .list(2, 2, 1)
                                   .record(nineteen("Zed"))
                                   .record(nineteen("Able"))
                                   .end()
                                   .b;
        const int none = int(MsgOwner::None);
        const int main = int(MsgOwner::MainWindow);
        const int exclamation = MsgStyle::IconExclamation;
        const int information = MsgStyle::IconInformation;
        const QList<QByteArray> empty;

        // The file's order is taken as it is: reading never sorts.
        QTest::newRow("current format") << two << QByteArray() << QByteArray() << 0 << 0 << 0
                                        << QList<QByteArray>{"Zed", "Able"} << 5;
        // What follows the flag does not disturb loading: no message and load state 0. That such a
        // file is still kept aside at the first changed save is checked in
        // notReadAsABookIsNeverLost.
        QTest::newRow("trailing bytes ignored")
            << (two + "garbage after the flag") << QByteArray() << QByteArray() << 0 << 0 << 0
            << QList<QByteArray>{"Zed", "Able"} << 5;
        // Without a header the first word is the count itself, here 1, and not a mark. The file
        // brings no sort key, so the key of the new book, 0, stays.
        QTest::newRow("bare list keeps the key in force")
            << Bytes().list(1, 1, 1).record(nineteen("Bare")).end().b << QByteArray()
            << QByteArray() << 0 << 0 << 0 << QList<QByteArray>{"Bare"} << 0;
        // The header is read whole and names another program. That gives an empty book with load
        // state 0, not 1, and the message quotes the signature found in the file.
        QTest::newRow("foreign product")
            << Bytes().header(0xFE20, "Other Card File").list(0, 1, 1).end().b
            << QByteArray("You are trying to open a data file created by Other Card File. A new "
                          "file (with the same name) is created.")
            << QByteArray("ERROR") << exclamation << main << 0 << empty << 0;
        // The signature is compared by exact bytes, so a difference in letter case alone makes the
        // file a foreign one.
        QTest::newRow("signature of another letter case")
            << Bytes().header(0xFE20, "VELLUMARK ADDRESS BOOK").list(0, 1, 1).end().b
            << QByteArray("You are trying to open a data file created by VELLUMARK ADDRESS "
                          "BOOK. A new file (with the same name) is created.")
            << QByteArray("ERROR") << exclamation << main << 0 << empty << 0;
        // A signature of length 0 has no name to quote, so the text is the one for damage. The
        // header itself is complete, though, and load state stays 0, unlike the two cut headers
        // that follow.
        QTest::newRow("no signature text")
            << Bytes().header(0xFE20, "").list(0, 1, 1).end().b << kCorrupted << QByteArray("ERROR")
            << exclamation << main << 0 << empty << 0;
        // The length byte promises 22 bytes and only 9 follow. Damage in the header is told with
        // the exclamation icon and the main window as owner; damage in the records below uses the
        // information icon and no owner.
        QTest::newRow("header cut in the signature")
            << Bytes().word(0xFE20).byte(22).raw("Vellumark").b << kCorrupted << QByteArray("ERROR")
            << exclamation << main << 1 << empty << 0;
        // One of the two key bytes is there, with the value 5, but the header is not complete, so
        // the key in force remains 0.
        QTest::newRow("header cut before the sort key")
            << Bytes().word(0xFE20).byte(22).raw(BookFile::kSignature).byte(5).b << kCorrupted
            << QByteArray("ERROR") << exclamation << main << 1 << empty << 0;
        // The header's key is already in force when the records turn out damaged.
        QTest::newRow("cut inside a record")
            << two.left(two.size() - 30) << kCorrupted << QByteArray("ERROR") << information << none
            << 1 << empty << 5;
        QTest::newRow("duplicates flag missing")
            << two.left(two.size() - 1) << kCorrupted << QByteArray("ERROR") << information << none
            << 1 << empty << 5;
        QTest::newRow("absent record (type id 0)")
            << Bytes().header().list(1, 1, 1).word(0).end().b << kCorrupted << QByteArray("ERROR")
            << information << none << 1 << empty << 0;
        // The record head is otherwise well formed, with no fields, capacity 0 and step 1. Only
        // the id, 9993 in place of 9991, makes it unacceptable.
        QTest::newRow("foreign type id")
            << Bytes().header().list(1, 1, 1).word(9993).word(0).word(0).word(1).end().b
            << kCorrupted << QByteArray("ERROR") << information << none << 1 << empty << 0;
        QTest::newRow("count above the book's limit")
            << Bytes().header().list(16381, 16381, 1).b << kCorrupted << QByteArray("ERROR")
            << information << none << 1 << empty << 0;
        // Written as FD FF. The end flag follows at once, so the file is as long as an empty book
        // and the count is what is wrong with it.
        QTest::newRow("negative count")
            << Bytes().header().list(-3, 1, 1).end().b << kCorrupted << QByteArray("ERROR")
            << information << none << 1 << empty << 0;
        // 0xFFFF is -1 as a signed word. Field counts are refused at this value, while the length
        // of a text may well be 65535, as the large book below shows.
        QTest::newRow("negative field count")
            << Bytes().header().list(1, 1, 1).word(9991).word(0xFFFF).word(1).word(1).end().b
            << kCorrupted << QByteArray("ERROR") << information << none << 1 << empty << 0;
        // No bytes at all is reported like damage in the records, not like a damaged header, and
        // differs from a missing file, which gets the "Cannot open" warning.
        QTest::newRow("empty file") << QByteArray() << kCorrupted << QByteArray("ERROR")
                                    << information << none << 1 << empty << 0;
    }
    void load() {
        QFETCH(QByteArray, file);
        QFETCH(QByteArray, message);
        QFETCH(QByteArray, caption);
        QFETCH(int, style);
        QFETCH(int, owner);
        QFETCH(int, loadState);
        QFETCH(QList<QByteArray>, names);
        QFETCH(int, sortFirst);

        writeFile(path("DATA.dat"), file);
        ScriptedMessages messages;
        // Expectations have to be in place before load, which is where the message appears. Rows
        // with an empty text announce none.
        if (!message.isEmpty())
            messages.expect(message, caption);
        SequenceCounter seq;
        BookFile book(messages, seq);
        book.create(path("DATA.dat"));
        book.load();
        // Zero pending means the announced message did appear; the count of shown messages below
        // makes sure that it came once and alone.
        QCOMPARE(messages.pending(), 0);
        if (!message.isEmpty()) {
            QCOMPARE(messages.shown().size(), 1);
            QCOMPARE(messages.shown()[0].style, style);
            QCOMPARE(int(messages.shown()[0].owner), owner);
        }
        // Whatever the file held, a list exists after load, so callers can go on with an empty
        // book instead of testing for none.
        QVERIFY(book.hasList());
        QCOMPARE(int(book.loadState()), loadState);
        QCOMPARE(companies(book.records()), names);
        QCOMPARE(int(book.sortKey().first), sortFirst);
        // No row here uses the mark of the old format, so the flag has to stay off, for damaged
        // files as well.
        QVERIFY(!book.needsDateConversion());
    }

    void missingFileGivesAnEmptyBookWrittenAtSave() {
        ScriptedMessages messages;
        messages.expect(kCannotOpen, "WARNING");
        SequenceCounter seq;
        BookFile book(messages, seq);
        // Placed where the backup of this book would go, to see what becomes of a stale one when
        // the save has no previous file to back up.
        writeFile(path("Fresh.$$$"), "a backup left from long ago");
        book.create(path("Fresh.Dat"));
        book.load();
        QCOMPARE(messages.shown()[0].style, int(MsgStyle::IconInformation));
        QCOMPARE(messages.shown()[0].owner, MsgOwner::None);
        QCOMPARE(int(book.loadState()), 0);
        QCOMPARE(book.records().count(), 0);
        // A missing file is written even without a change by the user. A file that exists but
        // could not be read is treated the other way round: without a change its save returns
        // false.
        QVERIFY(book.save());
        QCOMPARE(readFile(path("Fresh.Dat")), Bytes().header().list(0, 1, 1).end().b);
        // Nothing was there to back up, and the old backup is gone all the same.
        QVERIFY(!QFile::exists(path("Fresh.$$$")));
        QCOMPARE(book.fileName(), path("Fresh.Dat")); // the name keeps its letter case
    }

    void createNamesDataDatInTheCurrentDirectory() {
        const QString old = QDir::currentPath();
        QDir::setCurrent(m_dir.path());
        ScriptedMessages messages;
        SequenceCounter seq;
        BookFile book(messages, seq);
        book.create();
        // Put back before the checks, because a failing check leaves the function at once and
        // later tests would run in the wrong folder. It also shows that the name was made absolute
        // in create and does not follow a later change of folder.
        QDir::setCurrent(old);
        QCOMPARE(book.fileName(), QDir(m_dir.path()).absoluteFilePath(QStringLiteral("DATA.dat")));
        // After create and before load the state is 1, the same value that a failed load leaves.
        QCOMPARE(int(book.loadState()), 1);
    }

    // What the program writes for the records it made: 19 fields with capacity 19.
    void savedBytes() {
        ScriptedMessages messages;
        messages.setLenient(true);
        SequenceCounter seq;
        BookFile book(messages, seq);
        book.create(path("DATA.dat"));
        book.load();
        for (const char* name : {"Miller", "Adams"}) {
            auto r = book.newRecord();
            // All 19 fields are set empty first and then replaced by the second setTexts. The file
            // must still show 19 fields with capacity 19, not a capacity grown by the second call.
            r->setTexts(std::vector<QByteArray>(19));
            std::vector<QByteArray> t(19);
            t[0] = name;
            t[FieldId::City] = "Bern";
            r->setTexts(t);
            book.records().file(std::move(r));
        }
        // The new key is also what the header is saved with, hence the 5 below. For two records
        // the rebuilt list starts with capacity 2 - 1 = 1; the second record makes it grow by 5,
        // which gives the stored capacity of 6.
        book.resort(FieldId::City);
        QVERIFY(book.save());
        QList<QByteArray> adams(19), miller(19);
        adams[0] = "Adams";
        miller[0] = "Miller";
        adams[5] = miller[5] = "Bern";
        // Sorted by City, then by age: Miller was made first. The re-sort
        // rebuilt the list with capacity count - 1 and growth 5.
        QCOMPARE(readFile(path("DATA.dat")), Bytes()
                                                 .header(0xFE20, BookFile::kSignature, 5, 0)
                                                 .list(2, 6, 5)
                                                 .record(miller)
                                                 .record(adams)
                                                 .end()
                                                 .b);
    }

    void roundTripKeepsEveryByte() {
        // Each line is 19 bytes, so the loop stops at 216 * 19 = 4104 and the cut to 4095 ends in
        // the middle of a line. The bytes above 0x7F and the line ends must come back untouched,
        // without any text conversion.
        QByteArray notes;
        while (notes.size() < 4095)
            notes += "Line with \xE9 and \x80\r\n";
        notes.truncate(4095);
        // 22 fields, three more than the program uses, and one of the extra ones is empty. Neither
        // the number of fields nor the empty text may be lost on the way.
        QList<QByteArray> wide = nineteen("Wide", "2024/02/29", notes);
        wide.append("extra field 19");
        wide.append("");
        wide.append("extra field 21");
        // The numbers are chosen to differ from what the program would write by itself: list
        // capacity 40 for 3 records, step 7, and field capacity 30 for 22 fields. The two-field
        // record must stay at two, since only the conversion of the old format pads records.
        const QByteArray file = Bytes()
                                    .header(0xFE20, BookFile::kSignature, 17, 0)
                                    .list(3, 40, 7)
                                    .record(wide, 30)
                                    .record({"Short", "only two"})
                                    .record(nineteen("Third"))
                                    .end()
                                    .b;
        writeFile(path("DATA.dat"), file);
        ScriptedMessages messages;
        SequenceCounter seq;
        BookFile book(messages, seq);
        book.create(path("DATA.dat"));
        book.load();
        QCOMPARE(book.records().at(0).text(FieldId::Notes), notes);
        QVERIFY(book.save());
        QCOMPARE(readFile(path("DATA.dat")), file);
        // The backup holds the bytes of the file before the save. Here they equal the saved ones
        // because nothing was changed.
        QCOMPARE(readFile(path("DATA.$$$")), file);
    }

    void saveTwiceKeepsTheFirstSaveAsBackup() {
        ScriptedMessages messages;
        messages.setLenient(true);
        SequenceCounter seq;
        BookFile book(messages, seq);
        book.create(path("DATA.dat"));
        book.load();
        QVERIFY(book.save());
        // Remembered now because the next save moves these bytes to the backup name.
        const QByteArray first = readFile(path("DATA.dat"));
        book.records().file(std::make_unique<AddressRecord>(seq.next()));
        auto r = book.newRecord();
        r->append("New");
        book.records().file(std::move(r));
        QVERIFY(book.save());
        QCOMPARE(readFile(path("DATA.$$$")), first);
        QVERIFY(readFile(path("DATA.dat")) != first);
        // Just the book and its backup: two saves leave no temporary file, hidden or not.
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
    }

    void backupName_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("backup");
        QTest::newRow("plain") << "/books/DATA.dat"
                               << "/books/DATA.$$$";
        QTest::newRow("dotted folder") << "/home/jo.doe/book/DATA.dat"
                                       << "/home/jo.doe/book/DATA.$$$";
        // The name is cut at its first dot, not its last: "my.book.dat" gives "my.$$$", so "book"
        // is lost from the name of the backup.
        QTest::newRow("two dots") << "/b/my.book.dat"
                                  << "/b/my.$$$";
        // With no dot to cut at, the ending is appended to the whole name.
        QTest::newRow("no dot") << "/b/Addresses"
                                << "/b/Addresses.$$$";
        QTest::newRow("relative") << "DATA.dat"
                                  << "DATA.$$$";
        QTest::newRow("case kept") << "/B/Data.DAT"
                                   << "/B/Data.$$$";
    }
    void backupName() {
        QFETCH(QString, file);
        QFETCH(QString, backup);
        QCOMPARE(BookFile::backupName(file), backup);
    }

    void dottedFolderKeepsTheBackupBesideTheBook() {
        // Both folders have a dot in their names. A search for the first dot that took in the
        // whole path would stop at "jo" and put the backup outside the folder of the book.
        QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("jo.doe/my.book")));
        const QString file = path("jo.doe/my.book/DATA.dat");
        writeFile(file, Bytes().header().list(0, 1, 1).end().b);
        ScriptedMessages messages;
        SequenceCounter seq;
        BookFile book(messages, seq);
        book.create(file);
        book.load();
        QVERIFY(book.save());
        QVERIFY(QFile::exists(path("jo.doe/my.book/DATA.$$$")));
        QVERIFY(!QFile::exists(path("jo.$$$")));
        // init removes files only, so these folders would stay for the tests that follow.
        QDir(path("jo.doe")).removeRecursively();
    }

    void oldFormatIsConvertedAndAsksBeforeSaving() {
        QList<QByteArray> shortRecord = {"Short",
                                         "first"}; // fewer fields than the conversion keeps
        // 20 fields with the last one added on top, to check that the conversion cuts a record
        // back to 19.
        QList<QByteArray> wide = nineteen("wide", "99/12/31", "n");
        wide.append("field 19 goes");
        // Four records go in and three come out: the second has a date but no company name, and
        // the conversion drops it. The others keep their order.
        const QByteArray file = Bytes()
                                    .header(0xFEEF)
                                    .list(4, 4, 1)
                                    .record(nineteen("Bravo", "85/01/02"))
                                    .record(nineteen("", "70/01/01"))
                                    .record(shortRecord)
                                    .record(wide)
                                    .end()
                                    .b;
        writeFile(path("OLD.dat"), file);
        ScriptedMessages messages;
        messages.expect(kConverted, "NEW FORMAT - SUPPORT FOR 2000");
        SequenceCounter seq;
        BookFile book(messages, seq);
        book.create(path("OLD.dat"));
        book.load();
        QCOMPARE(messages.shown()[0].style, MsgStyle::IconQuestion | MsgStyle::Ok);
        QCOMPARE(messages.shown()[0].owner, MsgOwner::MainWindow);
        QVERIFY(book.needsDateConversion());
        QCOMPARE(int(book.loadState()), 0);
        const RecordList& list = book.records();
        QCOMPARE(companies(list), (QList<QByteArray>{"Bravo", "Short", "wide"}));
        // The conversion puts 19 before a two-digit year: 85/01/02 becomes 1985/01/02 and 99/12/31
        // becomes 1999/12/31.
        QCOMPARE(list.at(0).text(FieldId::Date), QByteArray("1985/01/02"));
        // The record had two fields and is padded with empty ones to 19, so that its date can be
        // asked for by position.
        QCOMPARE(list.at(1).fieldCount(), 19);
        QCOMPARE(list.at(1).text(1), QByteArray("first"));
        QVERIFY(list.at(1).isEmpty(FieldId::Date)); // an empty date stays empty
        QCOMPARE(list.at(2).fieldCount(), 19);
        QCOMPARE(list.at(2).text(FieldId::Date), QByteArray("1999/12/31"));

        // No: nothing is written, not even a backup.
        messages.expect(kSaveQuestion, "SAVE DATA FILE IN A NEW FORMAT?", MsgResult::No);
        // Refusal is reported as false, as a failed save is, but the records in memory stay
        // converted, so the save below can still write them.
        QVERIFY(!book.save());
        QCOMPARE(messages.shown().last().style, MsgStyle::IconQuestion | MsgStyle::YesNo);
        QCOMPARE(readFile(path("OLD.dat")), file);
        QVERIFY(!QFile::exists(path("OLD.$$$")));

        // Yes: the new format, and the question comes again at the next save.
        messages.expect(kSaveQuestion, "SAVE DATA FILE IN A NEW FORMAT?", MsgResult::Yes);
        QVERIFY(book.save());
        QCOMPARE(readFile(path("OLD.$$$")), file);
        // The mark of the current format, 0xFE20, low byte first. The backup checked above still
        // begins with the old mark, which makes it the only copy in the old format.
        QCOMPARE(readFile(path("OLD.dat")).left(2), QByteArray("\x20\xFE"));
        // Saving does not clear the flag that was set at load. The answer counts for one save
        // only.
        messages.expect(kSaveQuestion, "SAVE DATA FILE IN A NEW FORMAT?", MsgResult::Yes);
        QVERIFY(book.save());
        QCOMPARE(messages.pending(), 0);
    }

    void oldFormatWithForeignHeaderStillFlagsConversion() {
        // The old mark and a foreign signature together. The flag follows from the mark alone,
        // although no record was converted and the book ends up empty.
        writeFile(path("DATA.dat"), Bytes().header(0xFEEF, "Another").list(0, 1, 1).end().b);
        ScriptedMessages messages;
        messages.expect("You are trying to open a data file created by Another. A new file (with "
                        "the same name) is created.",
                        "ERROR");
        SequenceCounter seq;
        BookFile book(messages, seq);
        book.create(path("DATA.dat"));
        book.load();
        QVERIFY(book.needsDateConversion());
        QCOMPARE(book.records().count(), 0);
    }

    void openSwitchesBooksOrComesBack() {
        writeFile(path("A.dat"), Bytes().header().list(1, 1, 1).record(nineteen("In A")).end().b);
        // The list promises two records, but the file ends after the first and has no flag.
        writeFile(path("Broken.dat"), Bytes().header().list(2, 2, 1).record(nineteen("x")).b);
        ScriptedMessages messages;
        SequenceCounter seq;
        BookFile book(messages, seq);
        book.create(path("A.dat"));
        book.load();

        // A damaged file: its message, then the previous book under its own name.
        messages.expect(kCorrupted, "ERROR");
        // Switching books takes three calls in this order: save the present book, close it, open
        // the other. Since open may come back to the old name, the old book must be on disk before
        // it is closed.
        book.save();
        book.close();
        book.open(path("Broken.dat"));
        // The failed name must not stick: a later save under it would go to the damaged file
        // instead of A.dat.
        QCOMPARE(book.fileName(), path("A.dat"));
        QCOMPARE(companies(book.records()), QList<QByteArray>{"In A"});
        QCOMPARE(int(book.loadState()), 0);

        // A name that does not exist: one warning and an empty book under that name.
        messages.expect(kCannotOpen, "WARNING");
        book.save();
        book.close();
        // Only a damaged file brings the previous book back. A missing one is taken as a wish for
        // a new book, so the name changes and the list is empty.
        book.open(path("New Book.dat"));
        QCOMPARE(book.fileName(), path("New Book.dat"));
        QCOMPARE(book.records().count(), 0);
        QCOMPARE(messages.pending(), 0);
    }

    void saveFailureLeavesTheBookAlone() {
        writeFile(path("DATA.dat"),
                  Bytes().header().list(1, 1, 1).record(nineteen("Kept")).end().b);
        const QByteArray before = readFile(path("DATA.dat"));
        ScriptedMessages messages;
        SequenceCounter seq;
        BookFile book(messages, seq);
        book.create(path("DATA.dat"));
        book.load();
        book.records().at(0).setTexts({"Changed"});
        // The two values are the number of bytes after which writing fails and the step to stop
        // before; -1 turns a fault off. Here writing breaks off after 10 bytes, still inside the
        // 27-byte header.
        book.setSaveFaults({10, -1});
        messages.expect("Error Saving data to a file!", "ERROR");
        QVERIFY(!book.save());
        QCOMPARE(messages.shown().last().style, int(MsgStyle::IconExclamation));
        QCOMPARE(messages.shown().last().owner, MsgOwner::MainWindow);
        // A failed save has a state of its own, 2, apart from 1 for a failed load.
        QCOMPARE(int(book.loadState()), 2);
        QCOMPARE(readFile(path("DATA.dat")), before);
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("DATA.dat")}); // no temporary file left

        // A folder that is gone: the same message.
        BookFile lost(messages, seq);
        // The folder does not exist, so this time no fault has to be set: the load finds no file
        // and the save has no place to write one.
        lost.create(path("gone/DATA.dat"));
        messages.expect(kCannotOpen, "WARNING");
        lost.load();
        messages.expect("Error Saving data to a file!", "ERROR");
        QVERIFY(!lost.save());
        QCOMPARE(messages.pending(), 0);
    }

    // Whatever moment a save dies at, the book's name holds the old or the new book.
    void interruptedSaveNeverLosesTheBook() {
        const QByteArray oldFile = Bytes()
                                       .header()
                                       .list(2, 2, 1)
                                       .record(nineteen("Old 1"))
                                       .record(nineteen("Old 2"))
                                       .end()
                                       .b;
        QList<SaveFaults> faults;
        // Runs from 0 to 399 bytes in steps of 7. Even with 19 fields in each record the new book
        // has at most 34 bytes of frame and 7 * 51 of records, 391 in all, so the points cover the
        // whole file and the last lies beyond its end.
        for (qint64 k = 0; k < 400; k += 7)
            faults.append({k, -1});
        // The other group of faults stops before each step of the save in turn, with no limit on
        // the bytes written. A step added between these two bounds is tested without a change
        // here.
        for (int step = SafeSave::RemoveBackup; step < SafeSave::StepCount; ++step)
            faults.append({-1, step});

        for (const SaveFaults& f : faults) {
            // Qt Test calls init once for this whole function, so the loop has to clear the folder
            // itself; otherwise files of one interrupted save would be found by the next.
            init();
            writeFile(path("DATA.dat"), oldFile);
            // Gives the step that removes the old backup something to remove.
            writeFile(path("DATA.$$$"), "an older backup");
            ScriptedMessages messages;
            messages.setLenient(true);
            SequenceCounter seq;
            BookFile book(messages, seq);
            book.create(path("DATA.dat"));
            book.load();
            for (int i = 0; i < 5; ++i) {
                auto r = book.newRecord();
                r->setTexts({QByteArray("New ") + QByteArray::number(i)});
                book.records().file(std::move(r));
            }
            book.setSaveFaults(f);
            // The result is not checked, because it depends on the fault. What counts is the file
            // that the next start finds.
            book.save();

            // A separate messenger for the second start. A missing or a damaged book would bring
            // up a message on load, so an empty list of messages shows that a whole book was
            // found.
            ScriptedMessages quiet;
            SequenceCounter seq2;
            BookFile reread(quiet, seq2);
            reread.create(path("DATA.dat"));
            reread.load();
            QVERIFY2(
                quiet.shown().isEmpty(),
                qPrintable(
                    QStringLiteral("bytes %1 step %2").arg(f.failAfterBytes).arg(f.crashBefore)));
            const int n = reread.records().count();
            // 2 is the old book and 7 the old one with the five new records. Any number between
            // them would mean a mixed or partly written file.
            QVERIFY2(n == 2 || n == 7, qPrintable(QString::number(n)));
        }
    }

    // Whatever could not be read as a book outlives any number of runs, and
    // the first save of the user's changes keeps it under a name of its own.
    void notReadAsABookIsNeverLost_data() {
        // In the first row the three loose bytes are the type id 9991 (07 27) and the low byte of
        // the field count 19 (13), so the second record breaks off in the middle of a word.
        QTest::addColumn<QByteArray>("file");
        QTest::newRow("cut inside a record")
            << Bytes().header().list(2, 2, 1).record(nineteen("Whole")).raw("\x07\x27\x13").b;
        QTest::newRow("foreign header")
            << Bytes().header(0xFE20, "Other Program").list(0, 1, 1).end().b;
        QTest::newRow("no signature") << Bytes().header(0xFE20, "").list(0, 1, 1).end().b;
        QTest::newRow("header cut") << Bytes().word(0xFE20).byte(22).raw("Vellu").b;
        // The first six zero bytes could pass for a bare list without records. The file must be
        // kept all the same and not be taken for an empty book that may be overwritten.
        QTest::newRow("zero-filled") << QByteArray(4096, '\0');
        // This row does load, record and all, but saving the book would drop the bytes behind the
        // flag. That is enough for the original to be kept.
        QTest::newRow("more than the book")
            << Bytes().header().list(1, 1, 1).record(nineteen("Acme")).end().raw("more data").b;
    }
    void notReadAsABookIsNeverLost() {
        QFETCH(QByteArray, file);
        // A folder of its own, since the checks below compare complete listings.
        QTemporaryDir dir;
        const QString book = dir.filePath("DATA.dat");
        writeFile(book, file);
        // This older backup may be the only readable book left, so setting the unread file aside
        // must not replace it.
        writeFile(dir.filePath("DATA.$$$"), "the last good book");

        // Two runs without a change: nothing is written.
        for (int run = 0; run < 2; ++run) {
            // Run twice because the first start could leave a trace, such as a file or a changed
            // name, that makes the second behave differently.
            QVERIFY(!runOnce(book, false));
            QCOMPARE(readFile(book), file);
            QCOMPARE(readFile(dir.filePath("DATA.$$$")), QByteArray("the last good book"));
            QCOMPARE(entries(dir.path()), (QStringList{"DATA.$$$", "DATA.dat"}));
        }

        // The user's change is saved, and the file is kept beside it.
        QVERIFY(runOnce(book, true));
        // The unread file goes to a new name in place of the backup, so three files stand side by
        // side: the kept one, the old backup and the new book.
        QCOMPARE(readFile(dir.filePath("DATA-kept1.dat")), file);
        QCOMPARE(readFile(dir.filePath("DATA.$$$")), QByteArray("the last good book"));
        QVERIFY(readFile(book).contains("Typed"));
        QCOMPARE(entries(dir.path()), (QStringList{"DATA-kept1.dat", "DATA.$$$", "DATA.dat"}));

        // From now on the book is saved as any other, and a file kept once is
        // never written again: the next one that cannot be read gets a new name.
        const QByteArray saved = readFile(book);
        // The book can now be read, so this save follows the usual path: its previous bytes become
        // the backup, and no further kept file is made.
        QVERIFY(runOnce(book, true));
        QCOMPARE(readFile(dir.filePath("DATA.$$$")), saved);
        // The same unreadable bytes once more. The number 1 is taken, so the file has to go to 2
        // even though both copies are identical.
        writeFile(book, file);
        QVERIFY(runOnce(book, true));
        QCOMPARE(readFile(dir.filePath("DATA-kept1.dat")), file);
        QCOMPARE(readFile(dir.filePath("DATA-kept2.dat")), file);
    }

    void keptName_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("kept");
        QTest::newRow("plain") << "/b/DATA.dat" << 1 << "/b/DATA-kept1.dat";
        // The number goes in before the first dot of the name, the same place where backupName
        // cuts. Putting it before the last dot would give the kept file and the book one and the
        // same backup name.
        QTest::newRow("two dots") << "/b/my.book.dat" << 12 << "/b/my-kept12.book.dat";
        QTest::newRow("no dot") << "/b/Addresses" << 2 << "/b/Addresses-kept2";
        QTest::newRow("dotted folder") << "/jo.doe/DATA.DAT" << 1 << "/jo.doe/DATA-kept1.DAT";
    }
    void keptName() {
        QFETCH(QString, file);
        QFETCH(int, n);
        QFETCH(QString, kept);
        QCOMPARE(BookFile::keptName(file, n), kept);
        // Its backup is its own, never the book's.
        QVERIFY(BookFile::backupName(kept) != BookFile::backupName(file));
    }

    // A book of another user that this one cannot read, in a folder this one
    // may write: kept by a rename when there are changes, or else the save fails.
    void unreadableBookOfAnotherUser_data() {
        // In a sticky folder only the owner of a file, the owner of the folder or root may rename
        // or remove it. The other user can still create files there but cannot move the book
        // aside, so the save has to fail.
        QTest::addColumn<bool>("sticky");
        QTest::addColumn<bool>("change");
        QTest::addColumn<bool>("saved");
        QTest::newRow("unchanged") << false << false << false;
        QTest::newRow("changed") << false << true << true;
        QTest::newRow("no backup possible") << true << true << false;
    }
    void unreadableBookOfAnotherUser() {
        QFETCH(bool, sticky);
        QFETCH(bool, change);
        QFETCH(bool, saved);
        if (::geteuid() != 0)
            QSKIP("needs root: the book must belong to another user, and the test drops to "
                  "user nobody with setpriv");
        const QString setpriv = QStandardPaths::findExecutable("setpriv");
        if (setpriv.isEmpty())
            QSKIP("setpriv (util-linux) is not installed, so root cannot be dropped");
        QTemporaryDir dir;
        const QString book = dir.filePath("DATA.dat");
        const QByteArray file = Bytes().header().list(1, 1, 1).record(nineteen("Mine")).end().b;
        writeFile(book, file);
        // Read and write for the owner, root, and nothing for anyone else. The child can then see
        // that the book exists without being able to open it.
        QVERIFY(QFile::setPermissions(book, QFile::ReadOwner | QFile::WriteOwner));
        // Needed in each row, since a temporary folder is made for its owner only and the child
        // could not even enter it.
        QVERIFY(::chmod(QFile::encodeName(dir.path()).constData(), sticky ? 01777 : 0777) == 0);

        QProcess child;
        // User, group and extra groups are all dropped, so no right of root is left to read the
        // file by. The program started is this same test binary; main recognises the flag and does
        // one run instead of the tests.
        child.start(setpriv, {"--reuid=65534", "--regid=65534", "--clear-groups",
                              QCoreApplication::applicationFilePath(),
                              change ? "--save-changed-as-another-user" : "--save-as-another-user",
                              dir.path()});
        QVERIFY(child.waitForFinished(20000));
        const QByteArray out = child.readAllStandardOutput();
        // A save that fails also ends with code 1, but it has printed its messages by then. No
        // output together with a failure code therefore means that the child did not get as far as
        // the book.
        if (out.isEmpty() && child.exitCode() != 0)
            QSKIP(qPrintable("user nobody cannot run this test binary: " +
                             child.readAllStandardError()));
        QVERIFY2(out.contains(kCannotOpen), out.constData());
        QCOMPARE(child.exitCode() == 0, saved);
        // Without a change there is nothing to save, and false is returned with no error message.
        // The message is due only when a change could not be written.
        QCOMPARE(out.contains("Error Saving data to a file!"), change && !saved);
        if (saved) {
            QCOMPARE(readFile(dir.filePath("DATA-kept1.dat")), file);
            QVERIFY(readFile(book).contains("Typed"));
            // The new book belongs to the child, which created it, while the kept file is the
            // original one, renamed. This process can still read that because it runs as root.
            QCOMPARE(QFileInfo(book).ownerId(), 65534u);
        } else {
            QCOMPARE(readFile(book), file);
            // A failed save leaves neither a kept copy nor a temporary file.
            QCOMPARE(entries(dir.path()), QStringList{"DATA.dat"});
        }
    }

    // A book kept in a synced folder through a symbolic link stays linked.
    void linkedBookStaysALink_data() {
        QTest::addColumn<QString>("target"); // "@" stands for the test's folder
        QTest::addColumn<QString>("real");
        QTest::addColumn<bool>("exists");
        QTest::newRow("relative") << "sync/DATA.dat"
                                  << "sync/DATA.dat" << true;
        QTest::newRow("absolute") << "@/sync/DATA.dat"
                                  << "sync/DATA.dat" << true;
        QTest::newRow("link to a link") << "sync/book.lnk"
                                        << "sync/DATA.dat" << true;
        QTest::newRow("file not there yet") << "sync/NEW.dat"
                                            << "sync/NEW.dat" << false;
    }
    void linkedBookStaysALink() {
        QFETCH(QString, target);
        QFETCH(QString, real);
        QFETCH(bool, exists);
        QTemporaryDir dir;
        // The name of the temporary folder is not known when the rows are written, so an absolute
        // target is completed here.
        target.replace('@', dir.path());
        QVERIFY(QDir(dir.path()).mkdir("sync"));
        if (exists)
            writeFile(dir.filePath(real), Bytes().header().list(0, 1, 1).end().b);
        // A relative target counts from the folder of the link, so this one leads to sync/DATA.dat
        // and not back to the link made next. The row with two links goes through it; the others
        // leave it unused.
        QVERIFY(QFile::link("DATA.dat", dir.filePath("sync/book.lnk")));
        QVERIFY(QFile::link(target, dir.filePath("DATA.dat")));

        QList<QByteArray> shown;
        // The second run has to find through the link what the first one wrote. It also makes a
        // backup of a book that already holds one typed record.
        for (int run = 0; run < 2; ++run)
            QVERIFY(runOnce(dir.filePath("DATA.dat"), true, &shown));

        QCOMPARE(shown.size(), exists ? 0 : 1); // "Cannot open" for the new file only
        char buf[4096];
        // Reads the text of the link itself, not the place it leads to, so a link rewritten as
        // absolute would be noticed. readlink adds no terminating zero, which is why the length is
        // handed on.
        const ssize_t n =
            ::readlink(QFile::encodeName(dir.filePath("DATA.dat")).constData(), buf, sizeof buf);
        QCOMPARE(QString::fromLocal8Bit(buf, n), target);
        // Two typed records in the real file show that both saves went through the link. The
        // backup next to it, one save behind, has one.
        QCOMPARE(readFile(dir.filePath(real)).count("Typed"), 2);
        QCOMPARE(readFile(BookFile::backupName(dir.filePath(real))).count("Typed"), 1);
        // The link is alone in its folder: no backup or temporary file was made beside it. The
        // subfolder is not listed, as only files are asked for.
        QCOMPARE(entries(dir.path()), QStringList{"DATA.dat"});
    }

    // A book much larger than the reader's window, with records longer than
    // its read-ahead, reads whole and saves back byte for byte; records
    // taken out, copied or moved from it live on after the book is gone.
    void largeBookReadsWholeAndItsRecordsOutliveIt() {
        // The 60 long notes alone are 60 * 65535 = 3,932,100 bytes, and the 46 bytes of head and
        // lengths in each record add 552,000. Together that is already above the 4 MB checked
        // below.
        constexpr int kCount = 12000;
        Bytes file;
        file.header().list(kCount, kCount, 1);
        for (int i = 0; i < kCount; ++i) {
            QList<QByteArray> f = nineteen("Firm " + QByteArray::number(i));
            // Lengths run from 0 to 36 and the letter changes too, so the records do not line up
            // at regular distances, and a field read from the wrong place gives a different text.
            f[FieldId::City] = QByteArray(i % 37, char('a' + i % 26));
            if (i % 200 == 199) // longer than the read-ahead
                f[FieldId::Notes] = QByteArray(65535, char('0' + i % 10));
            // True for record 0 only. Its 40000 bytes and the notes of 65535 are above 32767, so
            // lengths of texts must be read as unsigned words.
            f[FieldId::Type] = QByteArray(i % 65535 == 0 ? 40000 : 3, 'T');
            file.record(f);
        }
        file.end();
        QVERIFY(file.b.size() > 4 * 1024 * 1024);
        writeFile(path("DATA.dat"), file.b);

        // Declared outside the block, so they still exist when the book and its list have been
        // destroyed. The three cover the ways a record can leave a list: taken out, copied and
        // moved.
        std::unique_ptr<AddressRecord> taken;
        std::optional<AddressRecord> copied;
        std::optional<AddressRecord> moved;
        {
            ScriptedMessages messages;
            SequenceCounter seq;
            BookFile book(messages, seq);
            book.create(path("DATA.dat"));
            book.load();
            QCOMPARE(book.records().count(), kCount);
            // Saved before the records are removed below, so the file can be compared with the
            // bytes it was read from.
            QVERIFY(book.save());
            QCOMPARE(readFile(path("DATA.dat")), file.b);
            RecordList& list = book.records();
            // Looks a record up by name on every call, because takeOut shifts the positions behind
            // it and the number in the name no longer matches the place in the list.
            const auto firm = [&](int i) {
                for (int pos = 0; pos < list.count(); ++pos) {
                    if (list.at(pos).text(0) == "Firm " + QByteArray::number(i))
                        return pos;
                }
                return -1;
            };
            taken = list.takeOut(firm(999));
            copied.emplace(list.at(firm(0)));
            moved.emplace(std::move(list.at(firm(5000))));
        }
        QCOMPARE(taken->text(0), QByteArray("Firm 999"));
        // 999 % 200 is 199, so this record has long notes, and 999 % 10 makes them nines. Reading
        // all 65535 bytes after the book is gone would show a text that still pointed into its
        // buffer.
        QCOMPARE(taken->text(FieldId::Notes), QByteArray(65535, '9'));
        QCOMPARE(copied->text(FieldId::Type), QByteArray(40000, 'T'));
        // 5000 % 37 is 5 and 5000 % 26 is 8, so the expected city is the letter i five times.
        QCOMPARE(moved->text(FieldId::City), QByteArray(5000 % 37, char('a' + 5000 % 26)));
        QCOMPARE(moved->text(0), QByteArray("Firm 5000"));
    }

    void sequenceNumbersFollowFileOrder() {
        // Three names that differ in letter case only, so the order cannot come from the names and
        // has to come from the age of the records.
        writeFile(path("DATA.dat"), Bytes()
                                        .header()
                                        .list(3, 3, 1)
                                        .record(nineteen("Same"))
                                        .record(nineteen("same"))
                                        .record(nineteen("SAME"))
                                        .end()
                                        .b);
        ScriptedMessages messages;
        SequenceCounter seq;
        BookFile book(messages, seq);
        book.create(path("DATA.dat"));
        book.load();
        auto r = book.newRecord();
        r->append("same");
        // The loaded records used up 1 to 3 of the shared counter, in file order. The new one gets
        // 4 and is therefore filed behind its equals.
        QCOMPARE(r->sequence(), 4);
        QCOMPARE(book.records().file(r), RecordList::FileResult::Filed);
        QCOMPARE(companies(book.records()), (QList<QByteArray>{"Same", "same", "SAME", "same"}));
    }
};

int main(int argc, char** argv) {
    // Checked before the application and Qt Test see the arguments, as Qt Test would take the flag
    // for an option of its own. The count of 3 is program, flag and folder.
    if (argc == 3 && std::strcmp(argv[1], "--save-as-another-user") == 0)
        return runAsAnotherUser(argv[2], false);
    if (argc == 3 && std::strcmp(argv[1], "--save-changed-as-another-user") == 0)
        return runAsAnotherUser(argv[2], true);
    QCoreApplication app(argc, argv);
    TestBookFile test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_bookfile.moc"
