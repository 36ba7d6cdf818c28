// Export and Import with vCard and CSV files, through the same commands as
// text files: the fields ticked choose what is written and read, contacts
// are filed as typed records are (the book's limit counts the records a
// filter holds), their values join the pick lists and the filter's
// selections, and the completion message counts what came in.

#include "settings/TextExchange.h"
#include "tests/support/ScriptedMessages.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace vb;
using vb::test::ScriptedMessages;

namespace {

class ScriptedUi : public TextExchangeUi {
public:
    ExchangeSettings settings;
    QString file;
    std::optional<ExchangeSettings> askSettings() override { return settings; }
    QString chooseFile(FileDialog, const QString&, const QString&) override { return file; }
};

struct Fixture {
    QTemporaryDir dir;
    ScriptedUi ui;
    ScriptedMessages messages;
    SequenceCounter seq;
    RecordList list;
    PickLists lists;
    SortedTextSet cities;

    void add(std::initializer_list<const char*> fields) {
        auto rec = std::make_unique<AddressRecord>(seq.next());
        for (const char* f : fields)
            rec->append(f);
        list.file(std::move(rec));
    }
    QByteArray read(const QString& name) const {
        QFile f(dir.filePath(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    void write(const QString& name, const QByteArray& bytes) {
        QFile f(dir.filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    bool exportTo(const QString& name) {
        ui.file = dir.filePath(name);
        return TextExchange(ui, messages).exportRecords(list);
    }
    bool importFrom(const QString& name) {
        ui.file = dir.filePath(name);
        PickListSelections selections([this](ListKind kind) -> SortedTextSet& {
            Q_ASSERT(kind == ListKind::City);
            return cities;
        });
        return TextExchange(ui, messages).importRecords({list, seq, lists, selections});
    }
};

constexpr const char* kTwoCards = "BEGIN:VCARD\r\nVERSION:3.0\r\nORG:Acme\r\nTEL:1\r\n"
                                  "ADR:;;;Oslo;;;\r\nEND:VCARD\r\n"
                                  "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Bea Berg\r\nN:Berg;Bea\r\n"
                                  "NOTE:\xE2\x98\x8E call\r\nEND:VCARD\r\n";

} // namespace

class TestContactExchange : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void exportWritesTheTickedFieldsInTheFilesKind() {
        Fixture f;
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
        QCOMPARE(f.read("book.vcf"),
                 QByteArray("BEGIN:VCARD\r\nVERSION:3.0\r\nN:;;;;\r\nFN:Acme\\, Inc.\r\n"
                            "ORG:Acme\\, Inc.\r\nNOTE:line\\nbreak\r\n"
                            "UID:urn:uuid:d3236856-3b38-5b2e-8b3c-3a589e2e1383\r\nEND:VCARD\r\n"));
        QCOMPARE(f.messages.pending(), 0);
    }

    void importFilesCardsAndCountsThem() {
        Fixture f;
        f.add({"Zed"});
        f.write("phone.vcf", kTwoCards);
        f.messages.expect("Import Completed.\r2 records were added.\r1 character the program's "
                          "character set cannot hold became \"?\".",
                          "Information");
        QVERIFY(f.importFrom("phone.vcf"));
        QCOMPARE(f.list.count(), 3);
        QCOMPARE(f.list.at(0).text(FieldId::CompanyName), QByteArray("Acme"));
        QCOMPARE(f.list.at(1).text(FieldId::CompanyName), QByteArray("Bea Berg"));
        QCOMPARE(f.list.at(1).text(FieldId::Notes), QByteArray("? call"));
        // The new city joins its pick list and the filter's selection.
        QVERIFY(f.lists.list(ListKind::City).contains("Oslo"));
        QVERIFY(f.cities.contains("Oslo"));
    }

    void theBooksLimitCountsHeldRecords() {
        Fixture f;
        f.add({"Zed"});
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
        f.messages.setLenient(true);
        QVERIFY(f.importFrom("00001"));
        QCOMPARE(f.list.count(), 3);
        QCOMPARE(f.list.at(0).text(FieldId::Phone1), QByteArray("555"));
        QCOMPARE(f.list.at(1).text(FieldId::Phone1), QByteArray("1"));
        QVERIFY(f.list.at(1).isEmpty(FieldId::City));
        QVERIFY(f.list.at(2).isEmpty(FieldId::Notes));
    }
};

QTEST_GUILESS_MAIN(TestContactExchange)
#include "tst_contactexchange.moc"
