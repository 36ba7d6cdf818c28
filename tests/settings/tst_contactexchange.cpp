// Export and Import with vCard and CSV files, through the same commands as
// text files: the fields ticked choose what is written and read, contacts
// are filed as typed records are (the book's limit counts the records a
// filter holds), their values join the pick lists and the filter's
// selections, and the completion message counts what came in. Files as
// other programs write them: a phone's card that lists the home address
// first, a CSV file of zero bytes, and UTF-16 files of text, cards and rows.

#include "settings/TextExchange.h"
#include "tests/support/ScriptedMessages.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace vb;
using vb::test::ScriptedMessages;

namespace {

// Answers the dialogs from fields the test sets beforehand. Settings are always returned, so these
// tests never take the path of a cancelled settings dialog.
class ScriptedUi : public TextExchangeUi {
public:
    ExchangeSettings settings;
    QString file;
    std::optional<ExchangeSettings> askSettings() override { return settings; }
    QString chooseFile(FileDialog, const QString&, const QString&) override { return file; }
};

// One book with its surroundings. Each export or import builds a new TextExchange, so what lasts
// between two calls in a test is held here. The temporary folder goes away with the fixture.
struct Fixture {
    QTemporaryDir dir;
    ScriptedUi ui;
    ScriptedMessages messages;
    SequenceCounter seq;
    RecordList list;
    PickLists lists;
    SortedTextSet cities;

    // Texts are appended one after another from the first field on, so a later field can be
    // reached only by giving empty strings for those before it.
    void add(std::initializer_list<const char*> fields) {
        auto rec = std::make_unique<AddressRecord>(seq.next());
        for (const char* f : fields)
            rec->append(f);
        list.file(std::move(rec));
    }
    QByteArray read(const QString& name) const {
        QFile f(dir.filePath(name));
        // The marker makes an unopened file show up in a comparison, where an empty result could
        // pass for an empty file.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    // The QFile closes when this returns, so the bytes are on disk before an import opens the
    // file.
    void write(const QString& name, const QByteArray& bytes) {
        QFile f(dir.filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    void copyFixture(const QString& name) {
        // VB_FIXTURES is a string literal joined to the slash at compile time. QFile::copy does
        // not overwrite, so the name must still be free in the folder.
        QVERIFY(QFile::copy(QStringLiteral(VB_FIXTURES "/") + name, dir.filePath(name)));
    }
    // The message the export will show must be queued with messages.expect() before this call, as
    // the tests do; the same goes for importFrom().
    bool exportTo(const QString& name) {
        ui.file = dir.filePath(name);
        return TextExchange(ui, messages).exportRecords(list);
    }
    bool importFrom(const QString& name) {
        ui.file = dir.filePath(name);
        // The import asks this callback for the filter's selection belonging to a list. These
        // tests expect it to ask for cities alone, and the assertion stops a debug build on
        // another kind.
        PickListSelections selections([this](ListKind kind) -> SortedTextSet& {
            Q_ASSERT(kind == ListKind::City);
            return cities;
        });
        return TextExchange(ui, messages).importRecords({list, seq, lists, selections});
    }
};

// Text in UTF-16 with its byte-order mark, as Windows programs save "Unicode".
QByteArray utf16(const char* utf8, bool bigEndian) {
    // The byte-order mark is written in the same order as the units that follow: FE FF for
    // big-endian, FF FE for little-endian.
    QByteArray out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    // The loop runs over UTF-16 units, not characters, so an emoji passes as two surrogates, each
    // written in the chosen byte order.
    for (const QChar c : QString::fromUtf8(utf8)) {
        const char16_t unit = c.unicode();
        // For the euro sign, U+20AC, high is 20 and low is AC: big-endian writes 20 AC,
        // little-endian AC 20.
        const char high = char(unit >> 8), low = char(unit & 0xFF);
        out.append(bigEndian ? high : low).append(bigEndian ? low : high);
    }
    return out;
}

// The first card has a company, a number and a city. The second has no ORG, only a person's name,
// and its note begins with a character that the program's set lacks.
constexpr const char* kTwoCards = "BEGIN:VCARD\r\nVERSION:3.0\r\nORG:Acme\r\nTEL:1\r\n"
                                  "ADR:;;;Oslo;;;\r\nEND:VCARD\r\n"
                                  "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Bea Berg\r\nN:Berg;Bea\r\n"
                                  "NOTE:\xE2\x98\x8E call\r\nEND:VCARD\r\n";

} // namespace

// Each test queues the exact completion message first, then runs the command and inspects the book
// or the file, so a wrong count in the message fails a test as surely as a wrong field.
class TestContactExchange : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void exportWritesTheTickedFieldsInTheFilesKind() {
        Fixture f;
        // The company holds a comma and the notes a line break, the two things that need quoting
        // in CSV and escaping in a vCard. "Ann" and "555" are in fields left unticked and must not
        // appear in either file.
        f.add({"Acme, Inc.", "Ann", "", "", "", "", "", "", "", "555", "", "", "", "", "", "", "",
               "", "line\r\nbreak"});
        f.ui.settings.included.fill(false);
        f.ui.settings.included[FieldId::CompanyName] = true;
        f.ui.settings.included[FieldId::Notes] = true;
        f.messages.expect("Export Completed.", "Information");
        QVERIFY(f.exportTo("book.csv"));
        QCOMPARE(f.read("book.csv"),
                 QByteArray("Company Name,Notes\r\n\"Acme, Inc.\",\"line\r\nbreak\"\r\n"));

        // A separator inside a value matters to text files only: no warning.
        f.ui.settings.separatorChoice = ExchangeSettings::Separator::Commas;
        f.messages.expect("Export Completed.", "Information");
        QVERIFY(f.exportTo("book.vcf"));
        // N is written although no name field is ticked, and FN takes the company. The UID is
        // compared with a fixed text, so it has to come out the same on each run.
        QCOMPARE(f.read("book.vcf"),
                 QByteArray("BEGIN:VCARD\r\nVERSION:3.0\r\nN:;;;;\r\nFN:Acme\\, Inc.\r\n"
                            "ORG:Acme\\, Inc.\r\nNOTE:line\\nbreak\r\n"
                            "UID:urn:uuid:d3236856-3b38-5b2e-8b3c-3a589e2e1383\r\nEND:VCARD\r\n"));
        // Nothing left pending means that both completion messages were really shown.
        QCOMPARE(f.messages.pending(), 0);
    }

    void importFilesCardsAndCountsThem() {
        Fixture f;
        f.add({"Zed"});
        f.write("phone.vcf", kTwoCards);
        // The lines of the message are separated by a bare carriage return, and the wording
        // follows the count: "2 records were" but "1 character".
        f.messages.expect("Import Completed.\r2 records were added.\r1 character the program's "
                          "character set cannot hold became \"?\".",
                          "Information");
        QVERIFY(f.importFrom("phone.vcf"));
        QCOMPARE(f.list.count(), 3);
        // Zed was filed first, yet the imported records stand before it: they are sorted in by
        // name and not added at the end.
        QCOMPARE(f.list.at(0).text(FieldId::CompanyName), QByteArray("Acme"));
        // Without an ORG line the card's formatted name becomes the company name.
        QCOMPARE(f.list.at(1).text(FieldId::CompanyName), QByteArray("Bea Berg"));
        QCOMPARE(f.list.at(1).text(FieldId::Notes), QByteArray("? call"));
        // The new city joins its pick list and the filter's selection.
        QVERIFY(f.lists.list(ListKind::City).contains("Oslo"));
        QVERIFY(f.cities.contains("Oslo"));
    }

    void theBooksLimitCountsHeldRecords() {
        Fixture f;
        f.add({"Zed"});
        // With kMaxCount - 2 records held outside and Zed in the list, there is room for exactly
        // one more. "One" is filed and "Two" is refused, which leaves two records in this list.
        f.list.setHeldOutside(RecordList::kMaxCount - 2);
        f.write("two.csv", "Company Name,City\r\nOne,\r\nTwo,\r\n");
        f.messages.expect("Import Completed.\r1 record was added.\r1 record was not added: the "
                          "book is full.",
                          "Information");
        QVERIFY(f.importFrom("two.csv"));
        QCOMPARE(f.list.count(), 2);
    }

    void importTakesTheTickedFieldsOnly() {
        Fixture f;
        f.ui.settings.included.fill(false);
        f.ui.settings.included[FieldId::CompanyName] = true;
        f.ui.settings.included[FieldId::Phone1] = true;
        // No known header: the ticked fields in order.
        f.write("plain.csv", "Acme,555,ignored\r\n");
        // A card named without its extension is still read as one.
        f.write("00001", kTwoCards);
        f.messages.expect("Import Completed.\r1 record was added.", "Information");
        QVERIFY(f.importFrom("plain.csv"));
        // No message is queued for the second import, so the script is made lenient before it
        // runs.
        f.messages.setLenient(true);
        QVERIFY(f.importFrom("00001"));
        // One record from the CSV row and two from the cards. Both files have an Acme, and the one
        // imported first stays first, which is why Phone1 is 555 at 0 and 1 at 1.
        QCOMPARE(f.list.count(), 3);
        QCOMPARE(f.list.at(0).text(FieldId::Phone1), QByteArray("555"));
        QCOMPARE(f.list.at(1).text(FieldId::Phone1), QByteArray("1"));
        // The cards do carry a city and a note, but neither field is ticked, so both stay empty.
        QVERIFY(f.list.at(1).isEmpty(FieldId::City));
        QVERIFY(f.list.at(2).isEmpty(FieldId::Notes));
    }

    void aPhonesCardGivesItsWorkAddressAndNumbers() {
        Fixture f;
        f.copyFixture("home-before-work.vcf");
        // The message has no line about replaced characters, because that line is added only when
        // there were some.
        f.messages.expect("Import Completed.\r1 record was added.", "Information");
        QVERIFY(f.importFrom("home-before-work.vcf"));
        QCOMPARE(f.list.count(), 1);
        const AddressRecord& r = f.list.at(0);
        QCOMPARE(r.text(FieldId::CompanyName), QByteArray("Nordvik Shipping"));
        QCOMPARE(r.text(FieldId::Address1), QByteArray("Skeppsbron 12"));
        QCOMPARE(r.text(FieldId::City), QByteArray("Stockholm"));
        QCOMPARE(r.text(FieldId::Zip), QByteArray("111 30"));
        QCOMPARE(r.text(FieldId::Phone1), QByteArray("+46 8 555 020 30"));
        QCOMPARE(r.text(FieldId::Phone2), QByteArray("+46 8 555 010 20"));
        QCOMPARE(r.text(FieldId::Cellular), QByteArray("+46 70 123 45 67"));
        QCOMPARE(r.text(FieldId::Fax), QByteArray("+46 8 555 020 39"));
        QCOMPARE(r.text(FieldId::Email), QByteArray("k.lindqvist@nordvik.example"));
    }

    void aFileOfZeroBytesAddsNothing() {
        Fixture f;
        f.copyFixture("zero-bytes.csv");
        // A file with no contacts in it is not an error: the import still succeeds and reports a
        // count of 0, in the plural.
        f.messages.expect("Import Completed.\r0 records were added.", "Information");
        QVERIFY(f.importFrom("zero-bytes.csv"));
        QCOMPARE(f.list.count(), 0);
    }

    // A spreadsheet's "Unicode Text": tabs between the columns, UTF-16.
    void aUtf16TextFileIsReadAsUnicode() {
        Fixture f;
        f.copyFixture("unicode-text.txt");
        f.ui.settings.included.fill(false);
        f.ui.settings.included[FieldId::CompanyName] = true;
        f.ui.settings.included[FieldId::City] = true;
        // For a text file the message gives no number of records added, unlike the one for cards
        // and CSV rows.
        f.messages.expect("Import Completed.\r4 characters the program's character set cannot "
                          "hold became \"?\".",
                          "Information");
        QVERIFY(f.importFrom("unicode-text.txt"));
        QCOMPARE(f.list.count(), 3);
        // The expected bytes are in the program's own character set, where E9 is an accented e and
        // 80 is the euro sign.
        QCOMPARE(f.list.at(0).text(FieldId::CompanyName), QByteArray("Caf\xE9 Nord"));
        // The literal is split because a hex escape takes in all the hex digits after it: unsplit,
        // the "be" of "benhavn" would become part of the escape.
        QCOMPARE(f.list.at(0).text(FieldId::City), QByteArray("K\xF8"
                                                              "benhavn"));
        QCOMPARE(f.list.at(1).text(FieldId::CompanyName), QByteArray("T?ky? Sushi"));
        QCOMPARE(f.list.at(2).text(FieldId::CompanyName), QByteArray("\x80uro Trade"));
        QCOMPARE(f.list.at(2).text(FieldId::City), QByteArray("Z\xFCrich"));
    }

    void utf16ContactFiles_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("file");
        // The card claims Windows-1252 for its name, but the whole file is UTF-16. The name must
        // still come out as Müller, so the declared charset must not be applied a second time.
        const char* card =
            "BEGIN:VCARD\r\nVERSION:2.1\r\nN;CHARSET=Windows-1252:M\xC3\xBCller;Ute\r\n"
            "ORG:\xE2\x82\xAC"
            "uro \xF0\x9F\x99\x82\r\nEND:VCARD\r\n";
        const char* rows = "Company,Last Name,First Name\r\n\xE2\x82\xAC"
                           "uro \xF0\x9F\x99\x82,"
                           "M\xC3\xBC"
                           "ller,Ute\r\n";
        QTest::newRow("vCard, little-endian") << QString("phone.vcf") << utf16(card, false);
        // The name has no extension, so the file has to be recognised as a card by its content, in
        // UTF-16 too.
        QTest::newRow("vCard, big-endian, named oddly") << QString("00002") << utf16(card, true);
        QTest::newRow("CSV, little-endian") << QString("mail.csv") << utf16(rows, false);
        QTest::newRow("CSV, big-endian") << QString("mail.csv") << utf16(rows, true);
    }
    void utf16ContactFiles() {
        QFETCH(QString, name);
        QFETCH(QByteArray, file);
        Fixture f;
        f.write(name, file);
        // The emoji is two units in UTF-16 but one character: it is counted once and becomes a
        // single question mark.
        f.messages.expect("Import Completed.\r1 record was added.\r1 character the program's "
                          "character set cannot hold became \"?\".",
                          "Information");
        QVERIFY(f.importFrom(name));
        QCOMPARE(f.list.count(), 1);
        QCOMPARE(f.list.at(0).text(FieldId::CompanyName), QByteArray("\x80uro ?"));
        QCOMPARE(f.list.at(0).text(FieldId::LastName), QByteArray("M\xFCller"));
        QCOMPARE(f.list.at(0).text(FieldId::FirstName), QByteArray("Ute"));
    }
};

QTEST_GUILESS_MAIN(TestContactExchange)
#include "tst_contactexchange.moc"
