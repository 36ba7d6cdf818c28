// The whole program finding and merging duplicates: a book of 40 records
// holds three groups of alike records (one of them a chain of three) and four
// records that only look alike. Ctrl+D on the table of contents opens the
// dialog on three groups; merging each leaves 36 records in the book file at
// exit, and every value of the records that went is in the one kept.

#include "BookFiles.h"
#include "ProgramSession.h"
#include "core/FieldCatalog.h"

#include <map>

using namespace vb;
using namespace vb::test;

namespace {

using Fields = std::map<int, QByteArray>;

// Kept record of each group (the first in sort order), and those merged into it.
const std::map<QByteArray, std::vector<Fields>> kGroups = {
    // a ~ b by e-mail, b ~ c by telephone: one group of three.
    {"Harbor Bakery",
     {{{FieldId::CompanyName, "Harbour Bakery Ltd"},
       {FieldId::FirstName, "Anna"},
       {FieldId::LastName, "Berg"},
       {FieldId::Phone1, "0113 496 0321"},
       {FieldId::Email, " Anna.Berg@Harbor.example"},
       {FieldId::City, "York"},
       {FieldId::Notes, "Ask for Anna"}},
      {{FieldId::CompanyName, "Harbour Bakery"},
       {FieldId::FirstName, "Tom"},
       {FieldId::LastName, "Hale"},
       {FieldId::Phone2, "+44 113 496 0321"},
       {FieldId::Fax, "0113 496 0999"},
       {FieldId::Email, "orders@harbor.example"},
       {FieldId::Date, "9999/99/99"}}}},
    // The same person at the same firm, written another way.
    {"MULLER, GMBH",
     {{{FieldId::CompanyName, "M\xfcller GmbH"},
       {FieldId::FirstName, "J\xf6rg"},
       {FieldId::LastName, "Wei\xdf"},
       {FieldId::Phone1, "+49 30 1234567"},
       {FieldId::City, "Berlin"}}}},
    // The same number, once with an extension.
    {"Summit Dental",
     {{{FieldId::CompanyName, "Summit Dental Care"},
       {FieldId::Phone2, "(555) 212 3456"},
       {FieldId::Email, "office@summit.example"},
       {FieldId::Notes, "Second branch?\r\nOpen on Saturdays"}}}},
};

std::vector<Fields> bookRecords() {
    std::vector<Fields> r = {
        {{FieldId::CompanyName, "Harbor Bakery"},
         {FieldId::FirstName, "Anna"},
         {FieldId::LastName, "Berg"},
         {FieldId::Phone1, "020 7946 0958"},
         {FieldId::Email, "anna.berg@harbor.example"},
         {FieldId::City, "Leeds"},
         {FieldId::Date, "2019/05/01"}},
        {{FieldId::CompanyName, "MULLER, GMBH"},
         {FieldId::FirstName, "Jorg"},
         {FieldId::LastName, "Weiss"},
         {FieldId::Phone1, "030 7654321"},
         {FieldId::Email, "jw@mueller.example"},
         {FieldId::Country, "Germany"}},
        {{FieldId::CompanyName, "Summit Dental"},
         {FieldId::Phone1, "555-212-3456 x12"},
         {FieldId::Email, "front@summit.example"}},
        // Near misses: only the last six digits equal; the same person at
        // another firm; an e-mail one letter short; a dialling prefix in
        // front of six digits that end another number.
        {{FieldId::CompanyName, "Summit Design"}, {FieldId::Phone1, "555-312-3456"}},
        {{FieldId::CompanyName, "Cedar Foods"},
         {FieldId::FirstName, "Anna"},
         {FieldId::LastName, "Berg"},
         {FieldId::Email, "anna.berg@cedar.example"}},
        {{FieldId::CompanyName, "Granite Motors"}, {FieldId::Email, "anna.berg@harbor.exampl"}},
        {{FieldId::CompanyName, "Atlas Travel"}, {FieldId::Phone1, "9,,46 0958"}},
    };
    for (const auto& [kept, merged] : kGroups)
        r.insert(r.end(), merged.begin(), merged.end());
    for (int i = int(r.size()); i < 40; ++i) {
        const QByteArray n = QByteArray::number(i).rightJustified(2, '0');
        r.push_back({{FieldId::CompanyName, "Firm " + n}, {FieldId::Phone1, "555-01" + n}});
    }
    return r;
}

QByteArray bookFile() {
    std::vector<std::vector<QByteArray>> records;
    for (const Fields& f : bookRecords()) {
        std::vector<QByteArray>& texts = records.emplace_back(FieldCatalog::kFieldCount);
        for (const auto& [field, text] : f)
            texts[size_t(field)] = text;
    }
    return bookBytes(records);
}

const AddressRecord* findCompany(const RecordList& list, const QByteArray& company) {
    for (int i = 0; i < list.count(); ++i) {
        if (list.at(i).text(FieldId::CompanyName) == company)
            return &list.at(i);
    }
    return nullptr;
}

// Where a value of a merged record went: the same field, or lines of the
// Notes (for Notes filled in, the value itself).
bool keeps(const AddressRecord& kept, int field, const QByteArray& value) {
    if (kept.text(field) == value)
        return true;
    const QByteArray notes = "\r\n" + kept.text(FieldId::Notes) + "\r\n";
    if (field == FieldId::Notes && notes.contains("\r\n" + value + "\r\n"))
        return true;
    const QByteArray line = QByteArray(FieldCatalog::name(field)) + ": " + value;
    return notes.contains("\r\n" + line + "\r\n");
}

} // namespace

class TestDuplicates : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        QVERIFY2(QFile::exists(qEnvironmentVariable("VELLBOOK")), "VELLBOOK names the program");
        QVERIFY2(!qEnvironmentVariable("DISPLAY").isEmpty(), "run under xvfb-run");
        // The program's home and desktop folders are the test's own.
        qputenv("HOME", m_home.path().toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral(".config")).toLocal8Bit());
        qputenv("XDG_DATA_HOME", m_home.filePath(QStringLiteral(".local/share")).toLocal8Bit());
        qputenv("XDG_CACHE_HOME", m_home.filePath(QStringLiteral(".cache")).toLocal8Bit());
    }

    void mergeEveryGroup() {
        QTemporaryDir dir;
        std::unique_ptr<QTemporaryDir> runtime(makeRuntime());
        {
            QFile f(dir.filePath("DATA.dat"));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bookFile());
        }
        ProgramSession s(dir.path(), runtime->path(),
                         QStringLiteral("vellbook.toc.debug=true;vellbook.duplicates.debug=true"));
        const QString book = waitForWindow(QStringLiteral("^Vellumark Book - "));
        QVERIFY(!book.isEmpty());
        QVERIFY(!s.waitForScreen(QStringLiteral("first=0 pages=1,2 pgup=0 pgdn=1 filled=28"))
                     .isEmpty());

        keys(book, QStringLiteral("ctrl+d"));
        const QString dialog = waitForWindow(QStringLiteral("^DUPLICATES$"));
        QVERIFY(!dialog.isEmpty());
        QVERIFY(s.waitFor(QStringLiteral("duplicates shown \"Group 1 of 3\" records=3 kept=0"))
                    .hasMatch());
        keys(dialog, QStringLiteral("alt+m"));
        QVERIFY(s.waitFor(QStringLiteral("duplicates shown \"Group 1 of 2\" records=2 kept=0 "
                                         "message=\"3 records merged into one.\""))
                    .hasMatch());
        keys(dialog, QStringLiteral("alt+m"));
        QVERIFY(
            s.waitFor(QStringLiteral("duplicates shown \"Group 1 of 1\" records=2")).hasMatch());
        keys(dialog, QStringLiteral("alt+m"));
        QVERIFY(s.waitFor(QStringLiteral("duplicates shown \"No duplicates left.\" records=0"))
                    .hasMatch());
        keys(dialog, QStringLiteral("alt+c"));
        // Back on the contents, which show the smaller book.
        QVERIFY(!s.waitForScreen(QStringLiteral("first=0 pages=1,2 pgup=0 pgdn=1 filled=28"))
                     .isEmpty());
        keys(book, QStringLiteral("alt+x"));
        QVERIFY(s.waitForEnd());

        const std::unique_ptr<RecordList> saved = readBook(dir.filePath("DATA.dat"));
        QVERIFY(saved);
        QCOMPARE(saved->count(), 36);
        for (const auto& [company, merged] : kGroups) {
            const AddressRecord* kept = findCompany(*saved, company);
            QVERIFY2(kept, company.constData());
            for (const Fields& gone : merged) {
                for (const auto& [field, value] : gone) {
                    if (value == "9999/99/99") // an import's empty date
                        continue;
                    QVERIFY2(
                        keeps(*kept, field, value),
                        (company + " lacks " + value + "; its Notes: " + kept->text(FieldId::Notes))
                            .constData());
                }
            }
        }
        for (const char* nearMiss :
             {"Summit Design", "Cedar Foods", "Granite Motors", "Atlas Travel"})
            QVERIFY2(findCompany(*saved, nearMiss), nearMiss);
        // The book's own values are still in the pick lists.
        const QByteArray cities = readAll(dir.filePath("LIST1.cmb"));
        for (const char* city : {"Leeds", "York", "Berlin"})
            QVERIFY2(cities.contains(city), city);
    }

private:
    QTemporaryDir m_home;
};

QTEST_GUILESS_MAIN(TestDuplicates)
#include "tst_duplicates.moc"
