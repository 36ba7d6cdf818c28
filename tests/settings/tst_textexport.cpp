// The lines an export writes, for each separator, delimiter and field choice.

#include "settings/TextExport.h"

#include <QBuffer>
#include <QTest>

using namespace vb;

// Checks the exact bytes TextExport puts out for small made-up records. The helpers build the
// settings and the records, and the data rows pair settings with the line expected from them,
// which appendLine adds to a buffer for a comparison as a whole. The later tests ask
// separatorInValues about a filed list and run write on a long list, on an oversized record and on
// a device that refuses bytes. The settings type is declared to the metatype system because the
// data tables hold it as a column.
Q_DECLARE_METATYPE(vb::ExchangeSettings)

namespace {

using Sep = ExchangeSettings::Separator;
using Delim = ExchangeSettings::Delimiter;

// An empty field list leaves the selection of a new ExchangeSettings alone, which the first row of
// line_data expects to be every field. Any other list clears it first, so that just the named
// fields stay.
ExchangeSettings settings(Sep sep, Delim delim, std::initializer_list<int> fields = {},
                          const char* otherSep = "", const char* otherDelim = "") {
    ExchangeSettings s;
    s.separatorChoice = sep;
    s.delimiterChoice = delim;
    s.otherSeparator = otherSep;
    s.otherDelimiter = otherDelim;
    if (fields.size() != 0) {
        s.included.fill(false);
        for (int f : fields)
            s.included[size_t(f)] = true;
    }
    return s;
}

// setTexts gets one text for each field, placed by field number and not by the order of the list.
// Fields not named are there but empty.
std::unique_ptr<AddressRecord> record(std::initializer_list<std::pair<int, const char*>> texts) {
    auto rec = std::make_unique<AddressRecord>();
    std::vector<QByteArray> f(FieldCatalog::kFieldCount);
    for (const auto& [field, text] : texts)
        f[size_t(field)] = text;
    rec->setTexts(f);
    return rec;
}

} // namespace

class TestTextExport : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void line_data() {
        QTest::addColumn<ExchangeSettings>("s");
        QTest::addColumn<QByteArray>("expected");
        const int company = FieldId::CompanyName, phone = FieldId::Phone1;
        QTest::newRow("every field, tabs, nothing")
            << settings(Sep::Tabs, Delim::Nothing)
            << QByteArray(
                   "Acme\tAnn\t\t\t\tOslo\t\t\t\t555 1234\t\t\t\t\t\t\t\t2024/03/05\tNote\t\r\n");
        // The separator follows the last value too, so two fields give two commas.
        QTest::newRow("company and phone, commas")
            << settings(Sep::Commas, Delim::Nothing, {company, phone})
            << QByteArray("Acme,555 1234,\r\n");
        // The record in line() has no last name, yet its column is kept as an empty pair of
        // quotes, so that the phone stays third.
        QTest::newRow("quotes, empty field between")
            << settings(Sep::Commas, Delim::Quotes, {company, FieldId::LastName, phone})
            << QByteArray("\"Acme\",\"\",\"555 1234\",\r\n");
        QTest::newRow("other separator, other delimiter")
            << settings(Sep::Other, Delim::Other, {company, FieldId::City}, ";", "'")
            << QByteArray("'Acme';'Oslo';\r\n");
        // Choosing the other delimiter without giving a character writes the values bare, as
        // Nothing does.
        QTest::newRow("other delimiter left empty: none")
            << settings(Sep::Other, Delim::Other, {company, FieldId::City}, "|", "")
            << QByteArray("Acme|Oslo|\r\n");
        QTest::newRow("only notes")
            << settings(Sep::Tabs, Delim::Nothing, {FieldId::Notes}) << QByteArray("Note\t\r\n");
    }
    void line() {
        QFETCH(ExchangeSettings, s);
        QFETCH(QByteArray, expected);
        auto rec = record({{FieldId::CompanyName, "Acme"},
                           {FieldId::FirstName, "Ann"},
                           {FieldId::City, "Oslo"},
                           {FieldId::Phone1, "555 1234"},
                           {FieldId::Date, "2024/03/05"},
                           {FieldId::Notes, "Note"}});
        QByteArray out;
        TextExport(s).appendLine(*rec, out);
        QCOMPARE(out, expected);
    }

    // What would break the line or its columns on the way back.
    void valuesThatWouldNotReadBack_data() {
        QTest::addColumn<ExchangeSettings>("s");
        QTest::addColumn<QByteArray>("expected");
        // CR and LF become one space each, even inside quotes: the CR LF after x gives two spaces,
        // the lone LF after y gives one.
        QTest::newRow("quotes doubled")
            << settings(Sep::Commas, Delim::Quotes)
            << QByteArray("\"Say \"\"hi\"\", a\",\"x  y z, then more\",\r\n");
        // A letter works as delimiter in the same way: Say turns into Saay, and the last a of the
        // first value, doubled and then closed, gives aaa.
        QTest::newRow("other delimiter doubled")
            << settings(Sep::Commas, Delim::Other, {}, "", "a")
            << QByteArray("aSaay \"hi\", aaa,ax  y z, then morea,\r\n");
        QTest::newRow("no delimiter: as it is, line breaks as spaces")
            << settings(Sep::Commas, Delim::Nothing)
            << QByteArray("Say \"hi\", a,x  y z, then more,\r\n");
    }
    void valuesThatWouldNotReadBack() {
        QFETCH(ExchangeSettings, s);
        QFETCH(QByteArray, expected);
        s.included.fill(false);
        s.included[FieldId::CompanyName] = true;
        s.included[FieldId::Address1] = true;
        auto rec = record(
            {{FieldId::CompanyName, "Say \"hi\", a"}, {FieldId::Address1, "x\r\ny\nz, then more"}});
        QByteArray out;
        TextExport(s).appendLine(*rec, out);
        QCOMPARE(out, expected);
    }

    void separatorInValues_data() {
        QTest::addColumn<ExchangeSettings>("s");
        QTest::addColumn<bool>("found");
        // The comma stands in the notes. It counts only where it would split a column, so not
        // between quotes and not in a field left out of the export.
        QTest::newRow("comma, no delimiter") << settings(Sep::Commas, Delim::Nothing) << true;
        QTest::newRow("comma, quotes") << settings(Sep::Commas, Delim::Quotes) << false;
        QTest::newRow("tab") << settings(Sep::Tabs, Delim::Nothing) << false;
        QTest::newRow("comma, field not exported")
            << settings(Sep::Commas, Delim::Nothing, {FieldId::CompanyName}) << false;
    }
    void separatorInValues() {
        QFETCH(ExchangeSettings, s);
        QFETCH(bool, found);
        RecordList list;
        list.file(record({{FieldId::CompanyName, "Acme"}, {FieldId::Notes, "one, two"}}));
        QCOMPARE(TextExport(s).separatorInValues(list), found);
    }

    // Larger than one write step, and a device that stops taking bytes.
    void writeWholeListOrFail() {
        RecordList list;
        for (int i = 0; i < 3000; ++i)
            list.file(record({{FieldId::CompanyName, "Company"}, {FieldId::Notes, "n"}}));
        const TextExport writer(settings(Sep::Commas, Delim::Nothing, {0, FieldId::Notes}));
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(writer.write(list, buffer));
        // Each record gives 12 bytes, 36000 in all, and no line may be lost or repeated where one
        // step ends and the next begins.
        QCOMPARE(buffer.data(), QByteArray("Company,n,\r\n").repeated(3000));

        // A record longer than a write step, between two short ones.
        RecordList mixed;
        mixed.file(record({{FieldId::CompanyName, "A"}}));
        auto huge = std::make_unique<AddressRecord>();
        // This name starts with h and is filed between A and i, so the long record stays in the
        // middle in filing order and in name order.
        huge->setTexts(std::vector<QByteArray>(FieldCatalog::kFieldCount, QByteArray(40000, 'h')));
        mixed.file(std::move(huge));
        mixed.file(record({{FieldId::CompanyName, "i"}}));
        QBuffer mixedOut;
        mixedOut.open(QIODevice::WriteOnly);
        const TextExport all(settings(Sep::Commas, Delim::Quotes));
        QVERIFY(all.write(mixed, mixedOut));
        QByteArray expected;
        for (int i = 0; i < mixed.count(); ++i)
            all.appendLine(mixed.at(i), expected);
        QCOMPARE(mixedOut.data(), expected);
        // An empty quoted field takes 3 bytes with its comma, so 19 of them, one letter and CR LF
        // make 60 for a short record. The long one takes 19 times 40003 and CR LF. Another number
        // of fields changes this sum.
        QCOMPARE(expected.size(), 2 * (19 * 3 + 3) + 19 * 40003 + 2);

        QBuffer readOnly;
        readOnly.open(QIODevice::ReadOnly);
        // Has to be announced before the write, and the test fails if the warning does not come.
        QTest::ignoreMessage(QtWarningMsg, "QIODevice::write (QBuffer): ReadOnly device");
        QVERIFY(!writer.write(list, readOnly));
    }
};

QTEST_GUILESS_MAIN(TestTextExport)
#include "tst_textexport.moc"
