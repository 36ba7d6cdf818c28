// A book of fifty varied records through vCard and CSV files and back, and
// the same files checked by readers that we did not write: python3-vobject
// for the cards and their UIDs, khard for the cards as an address book (a
// vdir) of their own, Python's csv module for the CSV file. Cards that
// vobject writes are read back too.

#include "ContactBook.h"
#include "ContactReading.h"
#include "platform/Codec.h"
#include "settings/CsvReader.h"
#include "settings/CsvWriter.h"
#include "settings/VCardReader.h"
#include "settings/VCardWriter.h"

#include <QBuffer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace vb;
using namespace vb::test;

namespace {

// An absolute path, so that the interpreter does not depend on PATH and the vobject check in
// initTestCase() speaks for the same Python that runs the scripts.
constexpr const char* kPython = "/usr/bin/python3";

void compareBooks(const std::vector<ContactTexts>& got, const std::vector<Texts>& wanted) {
    // Sizes are compared first because the loop indexes both books by the same number.
    QCOMPARE(got.size(), wanted.size());
    for (size_t i = 0; i < got.size(); ++i)
        for (int f = 0; f < FieldCatalog::kFieldCount; ++f) {
            // QCOMPARE reports the two values but not where they stand, so the record and field
            // are printed before it fails.
            if (got[i][size_t(f)] != wanted[i][size_t(f)])
                qWarning("record %zu field %d", i, f);
            QCOMPARE(got[i][size_t(f)], wanted[i][size_t(f)]);
        }
}

// One array of strings per record, in field order, next to the header names. The texts are decoded
// from the program's character set first, since JSON holds Unicode. Checks on cards pass an empty
// header.
QByteArray expectedJson(const std::vector<Texts>& book, const QStringList& header) {
    QJsonArray records;
    for (const Texts& t : book) {
        QJsonArray fields;
        for (const QByteArray& f : t)
            fields.append(Codec::toUnicode(f));
        records.append(fields);
    }
    return QJsonDocument(
               QJsonObject{{"header", QJsonArray::fromStringList(header)}, {"records", records}})
        .toJson();
}

// True only when the full length was written. The file is closed on return, so Python can open it
// straight afterwards.
bool save(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Runs the independent reader; its output says what differed.
void runPython(const QStringList& args) {
    QProcess p;
    // Merging the channels puts a Python traceback into the same output that is shown when the
    // check fails.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(kPython, QStringList{VB_CONTACT_READERS} + args);
    QVERIFY2(p.waitForFinished(60000), "python3 did not finish");
    const QByteArray output = p.readAll();
    // The exit code means something only after a normal exit, so a crashed interpreter is tested
    // for separately.
    QVERIFY2(p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0, output.constData());
}

} // namespace

class TestContactFiles : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs this before the other tests and skips them if it fails. A missing tool
    // therefore shows as a failure with a hint, not as checks quietly left out.
    void initTestCase() {
        QVERIFY2(QFile::exists(kPython), "python3 is missing: scripts/deps.sh installs it");
        QVERIFY2(QProcess::execute(kPython, {"-c", "import vobject"}) == 0,
                 "python3-vobject is missing: scripts/deps.sh installs it");
        QVERIFY2(!QStandardPaths::findExecutable("khard").isEmpty(),
                 "khard is missing: scripts/deps.sh installs it");
    }

    void roundTrip_data() {
        QTest::addColumn<bool>("vcard");
        QTest::addColumn<qsizetype>("step");
        for (bool vcard : {true, false}) {
            const char* kind = vcard ? "vCard" : "CSV";
            // This step is larger than the file, and readContacts() cuts a piece to what is left,
            // so the reader gets everything in one call.
            QTest::addRow("%s whole", kind) << vcard << qsizetype(1 << 30);
            // Seven bytes make the cuts fall at shifting places, such as inside a line end or a
            // field name, which the reader must carry over to the next piece.
            QTest::addRow("%s in pieces of 7 bytes", kind) << vcard << qsizetype(7);
            QTest::addRow("%s a byte at a time", kind) << vcard << qsizetype(1);
        }
    }
    void roundTrip() {
        QFETCH(bool, vcard);
        QFETCH(qsizetype, step);
        const std::vector<Texts> book = fiftyContacts();
        const std::unique_ptr<RecordList> list = listOf(book);
        QBuffer file;
        file.open(QIODevice::WriteOnly);
        QVERIFY(vcard ? VCardWriter().write(*list, file) : CsvWriter().write(*list, file));
        int replaced = -1;
        const std::vector<ContactTexts> back =
            vcard ? readContacts<VCardReader>(file.data(), step, &replaced)
                  : readContacts<CsvReader>(file.data(), step, &replaced);
        compareBooks(back, book);
        // The book's texts come from the program's own character set, so reading them back must
        // not replace a single character.
        QCOMPARE(replaced, 0);
    }

    // The book's cards in book.vcf and its records in book.json, for
    // vobject as one file and for khard as an address book of its own.
    void othersReadOurCards_data() {
        QTest::addColumn<QString>("check");
        // The value is the command that the Python script receives as its first argument.
        QTest::newRow("vobject") << QString("check-vcf");
        QTest::newRow("khard") << QString("check-khard");
    }
    void othersReadOurCards() {
        QFETCH(QString, check);
        const std::vector<Texts> book = fiftyContacts();
        QBuffer file;
        file.open(QIODevice::WriteOnly);
        // The list made by listOf() is a temporary that lives to the end of this statement, long
        // enough for the write.
        QVERIFY(VCardWriter().write(*listOf(book), file));
        QTemporaryDir dir;
        QVERIFY(save(dir.filePath("book.vcf"), file.data()));
        QVERIFY(save(dir.filePath("book.json"), expectedJson(book, {})));
        QStringList args{check, dir.filePath("book.vcf"), dir.filePath("book.json")};
        // khard alone needs a folder as well, in which its address book is set up.
        if (check == "check-khard")
            args << dir.filePath("khard");
        runPython(args);
    }

    // The book read back from its export and exported again: each card
    // keeps its UID.
    void uidsStayFromExportToExport() {
        const std::vector<Texts> book = fiftyContacts();
        QBuffer first;
        first.open(QIODevice::WriteOnly);
        QVERIFY(VCardWriter().write(*listOf(book), first));
        // Only the field texts pass from the first export to the second, so equal UIDs cannot have
        // been carried along and must follow from the texts again.
        std::vector<Texts> back;
        for (const ContactTexts& t : readContacts<VCardReader>(first.data()))
            back.push_back(t);
        QBuffer second;
        second.open(QIODevice::WriteOnly);
        QVERIFY(VCardWriter().write(*listOf(back), second));
        QTemporaryDir dir;
        QVERIFY(save(dir.filePath("first.vcf"), first.data()));
        QVERIFY(save(dir.filePath("second.vcf"), second.data()));
        runPython({"check-uids", dir.filePath("first.vcf"), dir.filePath("second.vcf")});
    }

    void csvModuleReadsOurFile() {
        const std::vector<Texts> book = fiftyContacts();
        QBuffer file;
        file.open(QIODevice::WriteOnly);
        QVERIFY(CsvWriter().write(*listOf(book), file));
        QStringList header;
        // The names come from the writer itself, one for each field in order, and are what Python
        // must find in the file's first row.
        for (int f = 0; f < FieldCatalog::kFieldCount; ++f)
            header << QString::fromLatin1(CsvWriter::columnName(f));
        QTemporaryDir dir;
        QVERIFY(save(dir.filePath("book.csv"), file.data()));
        QVERIFY(save(dir.filePath("book.json"), expectedJson(book, header)));
        runPython({"check-csv", dir.filePath("book.csv"), dir.filePath("book.json")});
    }

    void readsCardsThatVobjectWrote() {
        const std::vector<Texts> book = fiftyContacts();
        QTemporaryDir dir;
        QVERIFY(save(dir.filePath("book.json"), expectedJson(book, {})));
        // This is the opposite direction: vobject builds the cards from the JSON records, so our
        // reader meets line folding and escaping that our writer did not produce.
        runPython({"write-vcf", dir.filePath("book.json"), dir.filePath("book.vcf")});
        QFile cards(dir.filePath("book.vcf"));
        QVERIFY(cards.open(QIODevice::ReadOnly));
        int replaced = -1;
        // Pieces of 4096 bytes, with the same two demands as in roundTrip(): equal texts and no
        // character replaced.
        compareBooks(readContacts<VCardReader>(cards.readAll(), 4096, &replaced), book);
        QCOMPARE(replaced, 0);
    }
};

QTEST_GUILESS_MAIN(TestContactFiles)
#include "tst_contactfiles.moc"
