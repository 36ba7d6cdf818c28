// CSV files: the file we write, and the contacts that the common mail and
// web-mail programs export, read by their header rows.

#include "ContactReading.h"
#include "settings/CsvReader.h"
#include "settings/CsvWriter.h"

#include <QTest>

using namespace vb;

namespace {

using Fields = QList<QPair<int, QByteArray>>;
using Cells = QList<QPair<QByteArray, QByteArray>>;

// Wraps readContacts with the arguments in the order these tests need them, the step last because
// few tests set it.
std::vector<ContactTexts> readAll(QByteArrayView file, int* replaced = nullptr,
                                  const IncludedFields& included = ContactText::allFields(),
                                  qsizetype step = 0) {
    return test::readContacts<CsvReader>(file, step, replaced, included);
}

// A header row as the program writes it, and one row with the given cells
// filled (the others empty).
QByteArray exported(const char* header, const Cells& cells) {
    // The header is split at each comma with no regard for quotes, so no column name given here
    // may contain one.
    const QList<QByteArray> names = QByteArray(header).split(',');
    QByteArray row;
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (i > 0)
            row += ',';
        // Looks up each column among the cells, so the cells may come in any order. A cell whose
        // name is not in the header is dropped silently, and a misspelt name shows up only as a
        // missing value. Values are copied raw: one with a comma, a quote or a line break must
        // bring its own quoting.
        for (const auto& [name, value] : cells)
            if (name == names[i])
                row += value;
    }
    return QByteArray(header) + "\r\n" + row + "\r\n";
}

// The contact export headers of the mail and web-mail programs, as they write them.
constexpr const char* kSuiteHeader =
    "Title,First Name,Middle Name,Last Name,Suffix,Company,Department,Job Title,Business Street,"
    "Business Street 2,Business Street 3,Business City,Business State,Business Postal Code,"
    "Business Country/Region,Home Street,Home Street 2,Home Street 3,Home City,Home State,"
    "Home Postal Code,Home Country/Region,Other Street,Other Street 2,Other Street 3,Other City,"
    "Other State,Other Postal Code,Other Country/Region,Assistant's Phone,Business Fax,"
    "Business Phone,Business Phone 2,Callback,Car Phone,Company Main Phone,Home Fax,Home Phone,"
    "Home Phone 2,ISDN,Mobile Phone,Other Fax,Other Phone,Pager,Primary Phone,Radio Phone,"
    "TTY/TDD Phone,Telex,Anniversary,Birthday,Categories,E-mail Address,E-mail Type,"
    "E-mail Display Name,E-mail 2 Address,Notes,Web Page";
// Here each kind of phone has a column of its own, and the company stands under Organization.
// There is no column for categories, so Type and Category1 stay empty for this program.
constexpr const char* kClientHeader =
    "First Name,Last Name,Display Name,Nickname,Primary Email,Secondary Email,Screen Name,"
    "Work Phone,Home Phone,Fax Number,Pager Number,Mobile Number,Home Address,Home Address 2,"
    "Home City,Home State,Home ZipCode,Home Country,Work Address,Work Address 2,Work City,"
    "Work State,Work ZipCode,Work Country,Job Title,Department,Organization,Web Page 1,"
    "Web Page 2,Birth Year,Birth Month,Birth Day,Custom 1,Custom 2,Custom 3,Custom 4,Notes";
// Phones and e-mails come as pairs of columns, Type and Value, so the kind of a number is known
// only from the cell beside it. One Value cell may hold several entries, parted by " ::: ".
constexpr const char* kWebOldHeader =
    "Name,Given Name,Additional Name,Family Name,Yomi Name,Given Name Yomi,Additional Name Yomi,"
    "Family Name Yomi,Name Prefix,Name Suffix,Initials,Nickname,Short Name,Maiden Name,Birthday,"
    "Gender,Location,Billing Information,Directory Server,Mileage,Occupation,Hobby,Sensitivity,"
    "Priority,Subject,Notes,Group Membership,E-mail 1 - Type,E-mail 1 - Value,Phone 1 - Type,"
    "Phone 1 - Value,Phone 2 - Type,Phone 2 - Value,Address 1 - Type,Address 1 - Formatted,"
    "Address 1 - Street,Address 1 - City,Address 1 - PO Box,Address 1 - Region,"
    "Address 1 - Postal Code,Address 1 - Country,Address 1 - Extended Address,"
    "Organization 1 - Type,Organization 1 - Name,Organization 1 - Yomi Name,"
    "Organization 1 - Title,Organization 1 - Department";
// Differs from the older columns in its names: Label replaces Type, Labels replaces Group
// Membership, and the first and last names have the plain headings that the desktop programs use
// too.
constexpr const char* kWebNewHeader =
    "First Name,Middle Name,Last Name,Phonetic First Name,Phonetic Middle Name,"
    "Phonetic Last Name,Name Prefix,Name Suffix,Nickname,File As,Organization Name,"
    "Organization Title,Organization Department,Birthday,Notes,Photo,Labels,E-mail 1 - Label,"
    "E-mail 1 - Value,E-mail 2 - Label,E-mail 2 - Value,Phone 1 - Label,Phone 1 - Value,"
    "Phone 2 - Label,Phone 2 - Value,Phone 3 - Label,Phone 3 - Value,Address 1 - Label,"
    "Address 1 - Formatted,Address 1 - Street,Address 1 - City,Address 1 - PO Box,"
    "Address 1 - Region,Address 1 - Postal Code,Address 1 - Country,"
    "Address 1 - Extended Address";

// Values fill the fields from Company Name onwards. A short list is allowed: the writer treats the
// fields that were never appended as empty.
AddressRecord record(std::initializer_list<const char*> fields) {
    AddressRecord rec;
    for (const char* f : fields)
        rec.append(f);
    return rec;
}

} // namespace

class TestCsv : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void writesHeaderAndQuotedValues() {
        IncludedFields included{};
        // The columns follow the order of the fields, and the unticked ones leave no gap behind.
        for (int f : {FieldId::CompanyName, FieldId::LastName, FieldId::Phone1, FieldId::Notes})
            included[size_t(f)] = true;
        const CsvWriter writer(included);
        QByteArray out;
        writer.appendHeader(out);
        writer.appendRow(record({"Acme, Inc.", "", "Say \"hi\"", "", "", "", "", "", "", "555", "",
                                 "", "", "", "", "", "", "", "one\r\ntwo"}),
                         out);
        // Only the first of four ticked fields exists in this record, yet the row gets its three
        // commas, so each row has as many cells as the header.
        writer.appendRow(record({"Caf\xE9"}), out);
        // Quotes appear only around values that need them: a comma, a quote or a line break asks
        // for them, 555 does without. A quote inside is doubled. The code page's byte E9 leaves as
        // the UTF-8 pair C3 A9.
        QCOMPARE(out, QByteArray("Company Name,Last Name,Phone 1,Notes\r\n"
                                 "\"Acme, Inc.\",\"Say \"\"hi\"\"\",555,\"one\r\ntwo\"\r\n"
                                 "Caf\xC3\xA9,,,\r\n"));
    }

    void readsKnownHeaders_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<Fields>("expected");

        // City comes after Notes here, unlike the field order, so the values must be placed by the
        // header's names. The doubled quotes come back as single ones, and the line break inside
        // the quotes does not end the row.
        QTest::newRow("ours, some fields only")
            << QByteArray("Company Name,Phone 1,Notes,City\r\n"
                          "\"Acme, Inc.\",555,\"one\r\n\"\"two\"\"\",Oslo\r\n")
            << Fields{{FieldId::CompanyName, "Acme, Inc."},
                      {FieldId::Phone1, "555"},
                      {FieldId::Notes, "one\r\n\"two\""},
                      {FieldId::City, "Oslo"}};
        // With a business address present, the home address is left out as a whole: neither 9 Elm
        // nor NYC may appear. Business Phone goes to Phone1 and Home Phone to Phone2, the second
        // e-mail address and the job title have no place, and the categories are split at the
        // semicolon, Business to Type and VIP to Category1.
        QTest::newRow("desktop mail suite, business address first")
            << exported(kSuiteHeader, {{"First Name", "Grace"},
                                       {"Last Name", "Hopper"},
                                       {"Company", "Navy"},
                                       {"Job Title", "Admiral"},
                                       {"Business Street", "1 Pier"},
                                       {"Business City", "Arlington"},
                                       {"Business State", "VA"},
                                       {"Business Postal Code", "22202"},
                                       {"Business Country/Region", "USA"},
                                       {"Home Street", "9 Elm"},
                                       {"Home City", "NYC"},
                                       {"Business Phone", "555-1000"},
                                       {"Home Phone", "555-2000"},
                                       {"Mobile Phone", "555-3000"},
                                       {"Business Fax", "555-4000"},
                                       {"E-mail Address", "grace@navy.mil"},
                                       {"E-mail 2 Address", "g@home.net"},
                                       {"Categories", "Business;VIP"},
                                       {"Notes", "Found a bug"}})
            << Fields{{FieldId::CompanyName, "Navy"},
                      {FieldId::FirstName, "Grace"},
                      {FieldId::LastName, "Hopper"},
                      {FieldId::Address1, "1 Pier"},
                      {FieldId::City, "Arlington"},
                      {FieldId::State, "VA"},
                      {FieldId::Zip, "22202"},
                      {FieldId::Country, "USA"},
                      {FieldId::Phone1, "555-1000"},
                      {FieldId::Phone2, "555-2000"},
                      {FieldId::Cellular, "555-3000"},
                      {FieldId::Fax, "555-4000"},
                      {FieldId::Email, "grace@navy.mil"},
                      {FieldId::Type, "Business"},
                      {FieldId::Category1, "VIP"},
                      {FieldId::Notes, "Found a bug"}};
        // All business address cells are empty, so the home address is used instead. Company Main
        // Phone and Home Fax likewise step in for the missing business numbers. With no company
        // given, the last name becomes the Company Name, which the book needs for each record.
        QTest::newRow("desktop mail suite, only a home address")
            << exported(kSuiteHeader, {{"Last Name", "Lovelace"},
                                       {"Home Street", "12 St James's Square"},
                                       {"Home City", "London"},
                                       {"Company Main Phone", "020 1"},
                                       {"Home Fax", "020 2"}})
            << Fields{{FieldId::CompanyName, "Lovelace"},
                      {FieldId::LastName, "Lovelace"},
                      {FieldId::Address1, "12 St James's Square"},
                      {FieldId::City, "London"},
                      {FieldId::Phone1, "020 1"},
                      {FieldId::Fax, "020 2"}};
        // Organization wins over Display Name, so "Linus B." appears nowhere. The note holds a
        // comma and therefore carries its own quotes, which the reader takes off.
        QTest::newRow("free mail client")
            << exported(kClientHeader, {{"First Name", "Linus"},
                                        {"Last Name", "Berg"},
                                        {"Display Name", "Linus B."},
                                        {"Primary Email", "linus@example.se"},
                                        {"Work Phone", "08 1"},
                                        {"Home Phone", "08 2"},
                                        {"Fax Number", "08 3"},
                                        {"Mobile Number", "070 4"},
                                        {"Work Address", "Kungsgatan 1"},
                                        {"Work Address 2", "Plan 3"},
                                        {"Work City", "Stockholm"},
                                        {"Work ZipCode", "111 43"},
                                        {"Work Country", "Sweden"},
                                        {"Organization", "Berg AB"},
                                        {"Notes", "\"met, 2024\""}})
            << Fields{{FieldId::CompanyName, "Berg AB"},
                      {FieldId::FirstName, "Linus"},
                      {FieldId::LastName, "Berg"},
                      {FieldId::Address1, "Kungsgatan 1"},
                      {FieldId::Address2, "Plan 3"},
                      {FieldId::City, "Stockholm"},
                      {FieldId::Zip, "111 43"},
                      {FieldId::Country, "Sweden"},
                      {FieldId::Phone1, "08 1"},
                      {FieldId::Phone2, "08 2"},
                      {FieldId::Cellular, "070 4"},
                      {FieldId::Fax, "08 3"},
                      {FieldId::Email, "linus@example.se"},
                      {FieldId::Notes, "met, 2024"}};
        // Without an organization the display name is preferred to the last name alone.
        QTest::newRow("free mail client, no organization: the display name")
            << exported(kClientHeader, {{"Display Name", "Linus B."}, {"Last Name", "Berg"}})
            << Fields{{FieldId::CompanyName, "Linus B."}, {FieldId::LastName, "Berg"}};
        // Several rules meet in this row. The first mobile number fills Cellular, and the second,
        // with that field taken, goes to Phone1, which nothing else claims. Work Fax goes to Fax
        // by its type. Of the two e-mail addresses the first is kept. The program's own group "*
        // myContacts" is skipped, so Science becomes Type and Math Category1. The street's two
        // lines fill Address1 and Address2, while the formatted address and the PO box are not
        // used.
        QTest::newRow("web mail, old columns")
            << exported(kWebOldHeader,
                        {{"Name", "Ada Lovelace"},
                         {"Given Name", "Ada"},
                         {"Family Name", "Lovelace"},
                         {"Notes", "First programmer"},
                         {"Group Membership", "* myContacts ::: Science ::: Math"},
                         {"E-mail 1 - Type", "* Home"},
                         {"E-mail 1 - Value", "ada@example.org ::: ada@work.org"},
                         {"Phone 1 - Type", "Mobile"},
                         {"Phone 1 - Value", "+44 7700 900000 ::: +44 7700 900001"},
                         {"Phone 2 - Type", "Work Fax"},
                         {"Phone 2 - Value", "+44 20 7946 0000"},
                         {"Address 1 - Type", "Work"},
                         {"Address 1 - Formatted", "\"12 St James's Square\nLondon\""},
                         {"Address 1 - Street", "\"12 St James's Square\nFloor 2\""},
                         {"Address 1 - City", "London"},
                         {"Address 1 - PO Box", "PO 7"},
                         {"Address 1 - Postal Code", "SW1Y 4JH"},
                         {"Organization 1 - Name", "Analytical Engines"}})
            << Fields{{FieldId::CompanyName, "Analytical Engines"},
                      {FieldId::FirstName, "Ada"},
                      {FieldId::LastName, "Lovelace"},
                      {FieldId::Address1, "12 St James's Square"},
                      {FieldId::Address2, "Floor 2"},
                      {FieldId::City, "London"},
                      {FieldId::Zip, "SW1Y 4JH"},
                      {FieldId::Phone1, "+44 7700 900001"},
                      {FieldId::Cellular, "+44 7700 900000"},
                      {FieldId::Fax, "+44 20 7946 0000"},
                      {FieldId::Email, "ada@example.org"},
                      {FieldId::Type, "Science"},
                      {FieldId::Category1, "Math"},
                      {FieldId::Notes, "First programmer"}};
        // The label decides, not the column's number: Main is the third phone but takes Phone1,
        // and Home, the second, takes Phone2. Skipping "* myContacts" leaves Supplier as the first
        // label, for Type. The region arrives as UTF-8 and is expected in the code page, C3 B4
        // becoming F4.
        QTest::newRow("web mail, new columns")
            << exported(kWebNewHeader, {{"First Name", "Camille"},
                                        {"Last Name", "Dubois"},
                                        {"Organization Name", "Example Print"},
                                        {"Labels", "* myContacts ::: Supplier"},
                                        {"E-mail 1 - Label", "Work"},
                                        {"E-mail 1 - Value", "camille@example-print.com"},
                                        {"Phone 1 - Label", "Mobile"},
                                        {"Phone 1 - Value", "+33 6 99 00 12 35"},
                                        {"Phone 2 - Label", "Home"},
                                        {"Phone 2 - Value", "+33 4 00 00 00 00"},
                                        {"Phone 3 - Label", "Main"},
                                        {"Phone 3 - Value", "+33 4 11 11 11 11"},
                                        {"Address 1 - Street", "12 rue de l'Exemple"},
                                        {"Address 1 - City", "Lyon"},
                                        {"Address 1 - Region", "Rh\xC3\xB4ne"},
                                        {"Address 1 - Postal Code", "69002"},
                                        {"Address 1 - Country", "France"}})
            << Fields{{FieldId::CompanyName, "Example Print"},
                      {FieldId::FirstName, "Camille"},
                      {FieldId::LastName, "Dubois"},
                      {FieldId::Address1, "12 rue de l'Exemple"},
                      {FieldId::City, "Lyon"},
                      {FieldId::State, "Rh\xF4ne"},
                      {FieldId::Zip, "69002"},
                      {FieldId::Country, "France"},
                      {FieldId::Phone1, "+33 4 11 11 11 11"},
                      {FieldId::Phone2, "+33 4 00 00 00 00"},
                      {FieldId::Cellular, "+33 6 99 00 12 35"},
                      {FieldId::Email, "camille@example-print.com"},
                      {FieldId::Type, "Supplier"}};
    }
    void readsKnownHeaders() {
        QFETCH(QByteArray, file);
        QFETCH(Fields, expected);
        // Fields that a row does not list stay empty here and are compared too, so a value that
        // lands in the wrong field fails the test even when the listed ones are right.
        ContactTexts wanted;
        for (const auto& [f, text] : expected)
            wanted[size_t(f)] = text;
        // Step 0 feeds the whole file at once, step 1 a byte at a time; both must give the same
        // contact.
        for (qsizetype step : {qsizetype(0), qsizetype(1)}) {
            const std::vector<ContactTexts> rows =
                readAll(file, nullptr, ContactText::allFields(), step);
            // The header row itself must not come back as a contact.
            QCOMPARE(rows.size(), size_t(1));
            for (int f = 0; f < FieldCatalog::kFieldCount; ++f)
                QCOMPARE(rows[0][size_t(f)], wanted[size_t(f)]);
        }
    }

    void withoutKnownHeaderReadsInFieldOrder_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("allFields");
        QTest::addColumn<Fields>("expected");
        // The empty fifth cell keeps its place: without it Oslo would land in Address2 instead of
        // City.
        QTest::newRow("every field") << QByteArray("Acme,Ann,Lee,1 Main,,Oslo\n") << true
                                     << Fields{{FieldId::CompanyName, "Acme"},
                                               {FieldId::FirstName, "Ann"},
                                               {FieldId::LastName, "Lee"},
                                               {FieldId::Address1, "1 Main"},
                                               {FieldId::City, "Oslo"}};
        // Three fields are ticked, so the first three cells fill Company Name, Phone1 and Notes in
        // that order, and the fourth has nowhere to go. The second row is shorter and lacks its
        // line end; only the first is compared.
        QTest::newRow("the included fields, extra columns dropped")
            << QByteArray("Acme,555,notes,extra\nBeta,556") << false
            << Fields{{FieldId::CompanyName, "Acme"},
                      {FieldId::Phone1, "555"},
                      {FieldId::Notes, "notes"}};
        // Notes is a column name but x is not, and a single match could just as well be a
        // contact's own text. The line is therefore kept as a record, with Notes as the company.
        QTest::newRow("one known name is no header")
            << QByteArray("Notes,x\n") << true
            << Fields{{FieldId::CompanyName, "Notes"}, {FieldId::FirstName, "x"}};
    }
    void withoutKnownHeaderReadsInFieldOrder() {
        QFETCH(QByteArray, file);
        QFETCH(bool, allFields);
        QFETCH(Fields, expected);
        // Starts from all fields and narrows to three only for the row that asks for it, because
        // the set of ticked fields decides what each column means when there is no header.
        IncludedFields included = ContactText::allFields();
        if (!allFields) {
            included.fill(false);
            included[FieldId::CompanyName] = included[FieldId::Phone1] = included[FieldId::Notes] =
                true;
        }
        const std::vector<ContactTexts> rows = readAll(file, nullptr, included);
        // Stops the test before rows[0] is read from an empty vector.
        QVERIFY(!rows.empty());
        // Only the listed fields are compared here, unlike in readsKnownHeaders.
        for (const auto& [f, text] : expected)
            QCOMPARE(rows[0][size_t(f)], text);
    }

    void readsQuotingAndLineEnds() {
        // A byte-order mark, a quoted line break, LF and CR LF rows, a blank
        // row, a quote inside an unquoted value, and a last row without its
        // line end.
        const QByteArray file = "\xEF\xBB\xBF\"Company Name\",Notes\n"
                                "\"Two\r\nlines\",\"a\nb\"\r\n"
                                "\r\n"
                                "5\" disk,\"\"\n"
                                "Last,no end";
        // Steps of 1 and 2 split the byte-order mark, the CR LF pairs and the doubled quote
        // between feeds, so each of these must be recognised across a boundary.
        for (qsizetype step : {qsizetype(0), qsizetype(1), qsizetype(2)}) {
            const std::vector<ContactTexts> rows =
                readAll(file, nullptr, ContactText::allFields(), step);
            // The file has five rows: the header and the blank row yield nothing, which leaves
            // three contacts.
            QCOMPARE(rows.size(), size_t(3));
            // Company Name is a single line, so its CR LF turns into one space, not two.
            QCOMPARE(rows[0][FieldId::CompanyName], QByteArray("Two lines"));
            // Notes keeps its line breaks but in one form: the lone LF comes back as CR LF.
            QCOMPARE(rows[0][FieldId::Notes], QByteArray("a\r\nb"));
            // A quote opens a quoted value only at the start of a cell; after the 5 it is an
            // ordinary character.
            QCOMPARE(rows[1][FieldId::CompanyName], QByteArray("5\" disk"));
            // The last row has no line end, so it is delivered only when finish is called.
            QCOMPARE(rows[2][FieldId::Notes], QByteArray("no end"));
        }
    }

    void convertsCharacters_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QByteArray>("company");
        QTest::addColumn<int>("replaced");
        // The euro sign and the curly quotes take three bytes each in UTF-8 but one in
        // Windows-1252, at 80, 93 and 94. Since all of them fit, nothing is counted as replaced.
        QTest::newRow("UTF-8 within the code page")
            << QByteArray(
                   "Company Name,City\nM\xC3\xBCller \xE2\x82\xAC \xE2\x80\x9Cx\xE2\x80\x9D,\n")
            << QByteArray("M\xFCller \x80 \x93x\x94") << 0;
        // Two characters, an emoji and a Cyrillic letter make four replacements. The emoji counts
        // once although it takes four bytes in UTF-8 and two units in UTF-16. The company shows
        // three of the question marks; the fourth is in City, as the count covers the whole file.
        QTest::newRow("outside the code page, counted")
            << QByteArray("Company Name,City\n\xE6\x9D\xB1\xE4\xBA\xAC \xF0\x9F\x99\x82,\xD0\x96\n")
            << QByteArray("?? ?") << 4;
        // FC can't occur in UTF-8, so the text is taken as Windows-1252 and its bytes pass through
        // unchanged, with nothing replaced.
        QTest::newRow("not UTF-8: the code page's own bytes")
            << QByteArray("Company Name,City\nM\xFCller,\n") << QByteArray("M\xFCller") << 0;
    }
    void convertsCharacters() {
        QFETCH(QByteArray, file);
        QFETCH(QByteArray, company);
        QFETCH(int, replaced);
        // The -1 cannot pass for a count, so the rows that expect 0 also prove that the reader set
        // it.
        int got = -1;
        const std::vector<ContactTexts> rows = readAll(file, &got);
        // The row ends in an empty City cell, or a filled one, so that the header has the two
        // known names it takes to be recognised.
        QCOMPARE(rows.size(), size_t(1));
        QCOMPARE(rows[0][FieldId::CompanyName], company);
        QCOMPARE(got, replaced);
    }

    void anUnclosedQuoteStaysBounded() {
        // The quote opened before the note never closes, so the rest of the file belongs to that
        // one value, however long it is.
        QByteArray file = "Company Name,Notes\nBig,\"";
        file += QByteArray(4 * ContactText::kValueLimit, 'n');
        const std::vector<ContactTexts> rows =
            readAll(file, nullptr, ContactText::allFields(), 4096);
        // The end of the file closes the open value, so the contact is still delivered instead of
        // being lost.
        QCOMPARE(rows.size(), size_t(1));
        // The note is cut to 4095 bytes, and the surplus neither spills into another field nor
        // starts a new row.
        QCOMPARE(rows[0][FieldId::Notes], QByteArray(4095, 'n'));
    }
};

// The guiless main creates a QCoreApplication, so the tests run without a display. The .moc file
// has to be included after it because the Q_OBJECT class is declared in this source file and not
// in a header.
QTEST_GUILESS_MAIN(TestCsv)
#include "tst_csv.moc"
