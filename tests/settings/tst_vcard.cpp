// vCard files: the cards we write, byte for byte where it matters, and cards
// of versions 2.1, 3.0 and 4.0 as phones and mail programs write them.

#include "ContactReading.h"
#include "settings/VCardReader.h"
#include "settings/VCardWriter.h"

#include <QBuffer>
#include <QTest>
#include <QUuid>

using namespace vb;

namespace {

using Fields = QList<QPair<int, QByteArray>>;

// Checks the vCard writer against exact bytes and the reader against cards in many dialects, and
// sends some records through both to see them come back unchanged. Records hold single-byte text,
// in which \xE9 is an accented e and \x80 the euro sign, while the cards written are UTF-8, so
// each direction converts. A record is built by field number, written into a byte array, and read
// back through readAll as one array of texts per card. The reader can be fed in pieces of a given
// size and reports how many characters it had to replace.
std::vector<ContactTexts> readAll(QByteArrayView file, int* replaced = nullptr,
                                  const IncludedFields& included = ContactText::allFields(),
                                  qsizetype step = 0) {
    return test::readContacts<VCardReader>(file, step, replaced, included);
}

// The UID of every card of the file, in order.
QList<QByteArray> uidsOf(const QByteArray& file) {
    QList<QByteArray> uids;
    // Splitting at LF leaves the CR on each line, which trimmed() takes off again.
    for (const QByteArray& line : file.split('\n'))
        if (line.startsWith("UID:"))
            uids.append(line.mid(4).trimmed());
    return uids;
}

// Builds a record from the few fields a test cares about. They may be given in any order, since
// each text first goes to the slot of its number.
AddressRecord record(std::initializer_list<std::pair<int, const char*>> fields) {
    ContactTexts t;
    for (const auto& [f, text] : fields)
        t[size_t(f)] = text;
    AddressRecord rec;
    // Blank fields are appended too: a field's number is its place in the record, and a skipped
    // one would shift all that follow.
    for (const QByteArray& f : t)
        rec.append(f);
    return rec;
}

} // namespace

// Tests whose name also appears with _data run once for each row of that table. The slots share no
// state, so rows and tests can be added or moved freely.
class TestVCard : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void writesEveryField() {
        // The company holds the three characters that need a backslash in a card: comma, semicolon
        // and the backslash itself. The notes add a line break, which has to become \n within one
        // line.
        const AddressRecord rec = record({{FieldId::CompanyName, "Acme, Inc; \\Ltd"},
                                          {FieldId::FirstName, "Ren\xE9"},
                                          {FieldId::LastName, "Dupont"},
                                          {FieldId::Address1, "1 Main St"},
                                          {FieldId::Address2, "Suite 5"},
                                          {FieldId::City, "Paris"},
                                          {FieldId::Zip, "75001"},
                                          {FieldId::Country, "France"},
                                          {FieldId::Phone1, "01 23"},
                                          {FieldId::Phone2, "02 34"},
                                          {FieldId::Cellular, "06 78"},
                                          {FieldId::Fax, "01 99"},
                                          {FieldId::Email, "r@acme.fr"},
                                          {FieldId::Category1, "VIP"},
                                          {FieldId::Date, "2026/12/24"},
                                          {FieldId::Notes, "one\r\ntwo, three"}});
        QByteArray out;
        VCardWriter().appendCard(rec, out);
        // Address2 goes into the part before the street. The category before Category1 is blank,
        // yet its comma is written, because categories are told apart by place alone. The date has
        // no standard property here and travels in an X- one. The UID is fixed text, so a change
        // to what it is made from shows up in this comparison.
        QCOMPARE(out, QByteArray("BEGIN:VCARD\r\n"
                                 "VERSION:3.0\r\n"
                                 "N:Dupont;Ren\xC3\xA9;;;\r\n"
                                 "FN:Ren\xC3\xA9 Dupont\r\n"
                                 "ORG:Acme\\, Inc\\; \\\\Ltd\r\n"
                                 "ADR;TYPE=WORK:;Suite 5;1 Main St;Paris;;75001;France\r\n"
                                 "TEL;TYPE=WORK,VOICE:01 23\r\n"
                                 "TEL;TYPE=HOME,VOICE:02 34\r\n"
                                 "TEL;TYPE=CELL:06 78\r\n"
                                 "TEL;TYPE=FAX:01 99\r\n"
                                 "EMAIL;TYPE=INTERNET:r@acme.fr\r\n"
                                 "CATEGORIES:,VIP\r\n"
                                 "NOTE:one\\ntwo\\, three\r\n"
                                 "X-VELLBOOK-DATE:2026/12/24\r\n"
                                 "UID:urn:uuid:e5de8f25-5922-58d6-85a8-e923a8fee1ea\r\n"
                                 "END:VCARD\r\n"));
    }

    void writesOnlyIncludedFields() {
        // The braces set every flag to false; only the two fields switched on below may reach the
        // card.
        IncludedFields included{};
        included[FieldId::CompanyName] = true;
        included[FieldId::Phone1] = true;
        QByteArray out;
        VCardWriter(included).appendCard(record({{FieldId::CompanyName, "Acme"},
                                                 {FieldId::FirstName, "Ann"},
                                                 {FieldId::Phone1, "1"},
                                                 {FieldId::Notes, "secret"}}),
                                         out);
        // N and FN stay although both names are left out, as version 3.0 requires them. N is then
        // all blanks, and FN takes the company. "Ann" and "secret" must not appear anywhere.
        QCOMPARE(out, QByteArray("BEGIN:VCARD\r\nVERSION:3.0\r\nN:;;;;\r\nFN:Acme\r\nORG:Acme\r\n"
                                 "TEL;TYPE=WORK,VOICE:1\r\n"
                                 "UID:urn:uuid:80a201e9-8618-50cf-b72e-4f007fb4c136\r\n"
                                 "END:VCARD\r\n"));
    }

    // A record keeps its UID from export to export; equal records get one
    // each; a change to a field written changes it, one to a field left out
    // does not.
    void uidsFollowTheRecord() {
        // Two equal records and another; the first one's Notes and everyone's
        // Date as given.
        auto bookOf = [](const char* firstNotes, const char* date) {
            // Builds the three-record list anew on each call, so that UIDs compared between two
            // calls cannot agree merely because the objects are the same.
            auto list = std::make_unique<RecordList>();
            int seq = 0;
            for (const char* company : {"Acme", "Beta", "Acme"}) {
                auto rec = std::make_unique<AddressRecord>(++seq);
                rec->append(company);
                // The company is field 0, and blanks fill the places from 1 up to Date, so that
                // the date and then the notes land on their own numbers.
                for (int f = 1; f < FieldId::Date; ++f)
                    rec->append({});
                rec->append(date);
                // Only the first record takes the given notes. With "n" it equals the third in
                // every field, with another text it does not.
                rec->append(seq == 1 ? firstNotes : "n");
                list->appendUnsorted(std::move(rec));
            }
            return list;
        };
        auto uids = [](const RecordList& list, const IncludedFields& included) {
            QBuffer file;
            file.open(QIODevice::WriteOnly);
            // The whole list goes through one write() call, because equal records can only be
            // given different UIDs when they are seen together.
            VCardWriter(included).write(list, file);
            return uidsOf(file.data());
        };
        const IncludedFields all = ContactText::allFields();
        const QList<QByteArray> first = uids(*bookOf("n", "2026/01/01"), all);
        QCOMPARE(first.size(), 3);
        // The prefix "urn:uuid:" is 9 characters long; what follows must parse as a name-based
        // SHA-1 UUID, one computed from content and not drawn at random.
        for (const QByteArray& uid : first)
            QVERIFY2(QUuid(uid.mid(9)).version() == QUuid::Sha1 && uid.startsWith("urn:uuid:"),
                     uid.constData());
        // Records 0 and 2 have the same fields, so this also shows that a repeated record gets a
        // UID of its own.
        QVERIFY(first[0] != first[1] && first[0] != first[2] && first[1] != first[2]);
        QCOMPARE(uids(*bookOf("n", "2026/01/01"), all), first);

        // The first no longer equals the third, which takes the first place.
        const QList<QByteArray> changed = uids(*bookOf("other", "2026/01/01"), all);
        // With its notes changed, record 0 gets a new UID. Record 2 is now the first with the old
        // content and so takes the UID that record 0 had. The record between them keeps its own.
        QVERIFY(changed[0] != first[0] && changed[1] == first[1] && changed[2] == first[0]);

        IncludedFields noDate = all;
        noDate[FieldId::Date] = false;
        const QList<QByteArray> without = uids(*bookOf("n", "2026/01/01"), noDate);
        // Leaving out the date alters the UID even though the record is the same, since the UID
        // depends on the fields written. The next check changes only the date, which is no longer
        // written, and the UIDs stay.
        QVERIFY(without[0] != first[0]);
        QCOMPARE(uids(*bookOf("n", "1999/12/31"), noDate), without);
    }

    void foldsAt75OctetsBetweenCharacters() {
        // Two-byte characters at every position of the fold.
        const QByteArray notes = "x" + QByteArray("\xE9").repeated(300);
        QByteArray out;
        VCardWriter().appendCard(
            record({{FieldId::CompanyName, "A"}, {FieldId::Notes, notes.constData()}}), out);
        // Undoes the folding by hand, without the reader, so that an error made alike by writer
        // and reader cannot hide here.
        QByteArray unfolded;
        for (const QByteArray& line : out.split('\n')) {
            // "NOTE:x" takes 6 octets and leaves 69 in a line of 75. That is 34 two-byte
            // characters and half of another, so the first fold has to come an octet early.
            QVERIFY(line.size() <= 76); // 75 octets and the CR
            if (line.startsWith(' ')) {
                // Bytes of the form 10xxxxxx continue a UTF-8 character. For \xA9 the mask gives
                // 0x80, for \xC3 it gives 0xC0, so a line starting with the former would mean a
                // split character.
                QVERIFY((static_cast<unsigned char>(line[1]) & 0xC0) != 0x80);
                // Each line was added back with its LF, so the text so far ends in CR LF, and both
                // go before the continuation is joined on without its leading blank.
                unfolded.chop(2); // the CR LF before the fold
                unfolded += line.mid(1) + '\n';
            } else {
                unfolded += line + '\n';
            }
        }
        QVERIFY(unfolded.contains("NOTE:x" + QByteArray("\xC3\xA9").repeated(300) + "\r\n"));
        const std::vector<ContactTexts> back = readAll(out);
        QCOMPARE(back.size(), size_t(1));
        QCOMPARE(back[0][FieldId::Notes], notes);
    }

    void readsCards_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<Fields>("expected");
        QTest::addColumn<int>("replaced");

        // A "=" at the end of a line joins the next one although that has no leading blank, while
        // =0D=0A is a real line break in the text. The mobile number comes first but goes by its
        // type to Cellular, and with no ORG the company comes from FN.
        QTest::newRow("2.1 quoted-printable UTF-8 with a soft break")
            << QByteArray("BEGIN:VCARD\r\nVERSION:2.1\r\n"
                          "N;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:M=C3=BCller;J=C3=BCrgen;;;\r\n"
                          "FN;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:J=C3=BCrgen M=C3=BCller\r\n"
                          "TEL;CELL;PREF:+49 151 2345678\r\nTEL;WORK;VOICE:+49 30 123456\r\n"
                          "NOTE;ENCODING=QUOTED-PRINTABLE;CHARSET=UTF-8:Zeile eins=0D=0AZeile =\r\n"
                          "zwei =E2=82=AC\r\n"
                          "END:VCARD\r\n")
            << Fields{{FieldId::CompanyName, "J\xFCrgen M\xFCller"},
                      {FieldId::FirstName, "J\xFCrgen"},
                      {FieldId::LastName, "M\xFCller"},
                      {FieldId::Phone1, "+49 30 123456"},
                      {FieldId::Cellular, "+49 151 2345678"},
                      {FieldId::Notes, "Zeile eins\r\nZeile zwei \x80"}}
            << 0;
        // The encoding stands without "ENCODING=", and lines end in a bare LF. Of ORG only the
        // first part is kept. A number typed both HOME and FAX is a fax, so Phone2 stays free for
        // the next one. The expected company is split into two literals because the "c" would
        // otherwise be read as part of the hex escape.
        QTest::newRow("2.1 in a single-byte code page, bare types")
            << QByteArray(
                   "BEGIN:VCARD\nVERSION:2.1\nN;CHARSET=ISO-8859-1:G\xF6tz;Ute\n"
                   "ORG;CHARSET=ISO-8859-1;QUOTED-PRINTABLE:B=E4ckerei;Verkauf\n"
                   "TEL;HOME;FAX:040 1\nTEL;HOME:040 2\nADR;WORK:;;Hauptstr. 1;Kiel;;24103;\n"
                   "END:VCARD\n")
            << Fields{{FieldId::CompanyName, "B\xE4"
                                             "ckerei"},
                      {FieldId::FirstName, "Ute"},
                      {FieldId::LastName, "G\xF6tz"},
                      {FieldId::Address1, "Hauptstr. 1"},
                      {FieldId::City, "Kiel"},
                      {FieldId::Zip, "24103"},
                      {FieldId::Phone2, "040 2"},
                      {FieldId::Fax, "040 1"}}
            << 0;
        // The number ending in 0104 is a plain voice number, but Phone1, Phone2 and Cellular are
        // taken by then, so it is dropped. The one of type text fills no field either. Types may
        // be quoted lists, and "work,fax" counts as a fax.
        QTest::newRow("4.0 with several TEL types")
            << QByteArray("BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Ann Lee\r\nN:Lee;Ann;;;\r\n"
                          "ORG:Lee Labs\r\n"
                          "TEL;VALUE=uri;TYPE=\"work,voice\";PREF=1:tel:+1-555-555-0100\r\n"
                          "TEL;VALUE=uri;TYPE=home:tel:+1-555-555-0101\r\n"
                          "TEL;TYPE=cell:+1 555 555 0102\r\n"
                          "TEL;TYPE=\"work,fax\":+1 555 555 0103\r\n"
                          "TEL;TYPE=\"voice\":+1 555 555 0104\r\n"
                          "TEL;TYPE=text:+1 555 555 0105\r\n"
                          "END:VCARD\r\n")
            << Fields{{FieldId::CompanyName, "Lee Labs"},   {FieldId::FirstName, "Ann"},
                      {FieldId::LastName, "Lee"},           {FieldId::Phone1, "+1-555-555-0100"},
                      {FieldId::Phone2, "+1-555-555-0101"}, {FieldId::Cellular, "+1 555 555 0102"},
                      {FieldId::Fax, "+1 555 555 0103"}}
            << 0;
        // Untyped numbers fill Phone1, Phone2 and Cellular in that order, and the fourth has
        // nowhere to go. Of two fax numbers the first wins, and the second does not spill into
        // another field.
        QTest::newRow("a voice number beyond the free fields")
            << QByteArray("BEGIN:VCARD\r\nVERSION:3.0\r\nORG:X\r\nTEL:1\r\nTEL:2\r\nTEL:3\r\n"
                          "TEL:4\r\nTEL;TYPE=FAX:5\r\nTEL;TYPE=FAX:6\r\nEND:VCARD\r\n")
            << Fields{{FieldId::CompanyName, "X"},
                      {FieldId::Phone1, "1"},
                      {FieldId::Phone2, "2"},
                      {FieldId::Cellular, "3"},
                      {FieldId::Fax, "5"}}
            << 0;
        // The lines have to be joined as bytes before they are decoded, or \xC3 and \xA9 would be
        // taken as two broken characters. A fold drops one blank or tab only, so the space after
        // the tab survives in "and more".
        QTest::newRow("folded lines, one fold inside a character")
            << QByteArray("BEGIN:VCARD\r\nVERSION:3.0\r\nORG:Very Long Com\r\n pany Name\r\n"
                          "NOTE:caf\xC3\r\n \xA9 and\r\n\t more\r\nEND:VCARD\r\n")
            << Fields{{FieldId::CompanyName, "Very Long Company Name"},
                      {FieldId::Notes, "caf\xE9 and more"}}
            << 0;
        // FN is used whole for the company, title included, while the names still come from N.
        QTest::newRow("no ORG: the company from FN")
            << QByteArray("BEGIN:VCARD\r\nVERSION:3.0\r\nN:Doe;Jane;;;\r\nFN:Dr. Jane Doe\r\n"
                          "EMAIL:jane@example.org\r\nEND:VCARD\r\n")
            << Fields{{FieldId::CompanyName, "Dr. Jane Doe"},
                      {FieldId::FirstName, "Jane"},
                      {FieldId::LastName, "Doe"},
                      {FieldId::Email, "jane@example.org"}}
            << 0;
        // N may stop after two of its five parts. It holds the last name first, and the company is
        // put together the other way round.
        QTest::newRow("no ORG and no FN: the company from N")
            << QByteArray("BEGIN:VCARD\r\nVERSION:2.1\r\nN:Doe;Jane\r\nEND:VCARD\r\n")
            << Fields{{FieldId::CompanyName, "Jane Doe"},
                      {FieldId::FirstName, "Jane"},
                      {FieldId::LastName, "Doe"}}
            << 0;
        // The last word becomes the last name and all words before it the first name.
        QTest::newRow("no N: the names from FN")
            << QByteArray("BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Mary Ann Smith\r\nEND:VCARD\r\n")
            << Fields{{FieldId::CompanyName, "Mary Ann Smith"},
                      {FieldId::FirstName, "Mary Ann"},
                      {FieldId::LastName, "Smith"}}
            << 0;
        // The group prefix "item1." is no part of the property name. The photo's data runs over a
        // folded line, and that second line must be ignored with it.
        QTest::newRow("grouped properties, unknown and binary ones ignored")
            << QByteArray("BEGIN:VCARD\r\nVERSION:3.0\r\nPRODID:-//Phone//EN\r\nORG:Shop\r\n"
                          "item1.TEL;type=pref:+44 20 1\r\nitem1.X-ABLabel:_$!<Other>!$_\r\n"
                          "item2.EMAIL;type=INTERNET:s@shop.uk\r\n"
                          "PHOTO;ENCODING=b;TYPE=JPEG:/9j/4AAQSkZJRgABAQ\r\n AAAQABAAD\r\n"
                          "X-SOCIALPROFILE;type=twitter:x.com/shop\r\nBDAY:1990-04-01\r\n"
                          "END:VCARD\r\n")
            << Fields{{FieldId::CompanyName, "Shop"},
                      {FieldId::Phone1, "+44 20 1"},
                      {FieldId::Email, "s@shop.uk"}}
            << 0;
        // The leading comma leaves the first category blank, the escaped comma stays inside its
        // category, and a second CATEGORIES line goes on at the next place. The inner card's END
        // must not close the outer one, or "Golf" would be lost, and its ORG and TEL must not
        // replace the outer card's.
        QTest::newRow("categories by place, an agent's card skipped")
            << QByteArray("BEGIN:VCARD\r\nVERSION:3.0\r\nORG:A\r\nCATEGORIES:,Friends\\, old\r\n"
                          "AGENT:BEGIN:VCARD\r\nBEGIN:VCARD\r\nORG:Inner\r\nTEL:9\r\nEND:VCARD\r\n"
                          "CATEGORIES:Golf\r\nEND:VCARD\r\n")
            << Fields{{FieldId::CompanyName, "A"},
                      {FieldId::Category1, "Friends, old"},
                      {FieldId::Category2, "Golf"}}
            << 0;
        // Replacements are counted by character and not by byte: two in the company, of three
        // bytes each, and one of four bytes in the notes make 3. The euro sign has a place in the
        // code page and does not count.
        QTest::newRow("characters outside the code page counted")
            << QByteArray("BEGIN:VCARD\r\nVERSION:4.0\r\nORG:\xE5\x8C\x97\xE4\xBA\xAC Co\r\n"
                          "NOTE:smile \xF0\x9F\x99\x82 \xE2\x82\xAC\r\nEND:VCARD\r\n")
            << Fields{{FieldId::CompanyName, "?? Co"}, {FieldId::Notes, "smile ? \x80"}} << 3;
        // ORG and N already fill the company and both names, so the two characters of FN that
        // would need replacing never reach a field.
        QTest::newRow("a full name that no field takes is not counted")
            << QByteArray("BEGIN:VCARD\r\nVERSION:3.0\r\nORG:A\r\nN:Li;Wei\r\n"
                          "FN:\xE6\x9D\x8E \xE4\xBC\x9F\r\nEND:VCARD\r\n")
            << Fields{{FieldId::CompanyName, "A"},
                      {FieldId::FirstName, "Wei"},
                      {FieldId::LastName, "Li"}}
            << 0;
        // \xE9 followed by CR is no valid UTF-8 sequence, so the value falls back to the
        // single-byte code page and nothing is replaced.
        QTest::newRow("bytes that are not UTF-8 read as the code page")
            << QByteArray("BEGIN:VCARD\r\nVERSION:3.0\r\nORG:Caf\xE9\r\nEND:VCARD\r\n")
            << Fields{{FieldId::CompanyName, "Caf\xE9"}} << 0;
        // The input ends without END and even without a line break, and both the last line and the
        // card still count.
        QTest::newRow("a card cut off before its END")
            << QByteArray("BEGIN:VCARD\nVERSION:3.0\nORG:Cut\nTEL:1")
            << Fields{{FieldId::CompanyName, "Cut"}, {FieldId::Phone1, "1"}} << 0;
        // A line break inside the street part splits it over Address1 and Address2.
        QTest::newRow("a street of two lines")
            << QByteArray("BEGIN:VCARD\r\nVERSION:3.0\r\nORG:A\r\n"
                          "ADR:;;1 High St\\nFlat 2;Leeds;;LS1;UK\r\nEND:VCARD\r\n")
            << Fields{{FieldId::CompanyName, "A"},   {FieldId::Address1, "1 High St"},
                      {FieldId::Address2, "Flat 2"}, {FieldId::City, "Leeds"},
                      {FieldId::Zip, "LS1"},         {FieldId::Country, "UK"}}
            << 0;
    }
    void readsCards() {
        QFETCH(QByteArray, file);
        QFETCH(Fields, expected);
        QFETCH(int, replaced);
        // Fields that the row does not list stay empty here, and all fields are compared below, so
        // a value that strays into another field fails the test.
        ContactTexts wanted;
        for (const auto& [f, text] : expected)
            wanted[size_t(f)] = text;
        // Whole, and a byte at a time: no piece boundary changes what is read.
        for (qsizetype step : {qsizetype(0), qsizetype(1)}) {
            // No count can be -1, so a reader that never reports one is caught, even in rows that
            // expect 0.
            int got = -1;
            const std::vector<ContactTexts> cards =
                readAll(file, &got, ContactText::allFields(), step);
            QCOMPARE(cards.size(), size_t(1));
            for (int f = 0; f < FieldCatalog::kFieldCount; ++f)
                QCOMPARE(cards[0][size_t(f)], wanted[size_t(f)]);
            QCOMPARE(got, replaced);
        }
    }

    // A number loses its "tel:" only where the card says or shows it is a
    // link.
    void readsTelValues_data() {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QByteArray>("number");
        // Only the scheme is taken off; the extension after the semicolon stays with the number.
        QTest::newRow("4.0 link with an extension")
            << QByteArray("TEL;VALUE=uri;TYPE=work:tel:+1-418-656-9254;ext=102")
            << QByteArray("+1-418-656-9254;ext=102");
        // In a link %23 stands for '#', so the escape is decoded as well.
        QTest::newRow("4.0 link with an escape")
            << QByteArray("TEL;VALUE=uri:tel:*31%230301234") << QByteArray("*31#0301234");
        QTest::newRow("3.0 value written as a link")
            << QByteArray("TEL:tel:+44-20-7946-0000") << QByteArray("+44-20-7946-0000");
        // The first TEL is the property and the second the scheme, which is recognised in capitals
        // too.
        QTest::newRow("3.0 local link") << QByteArray("TEL:TEL:555-0100") << QByteArray("555-0100");
        // Without VALUE=uri the rest has to look like a number. After the first "tel:" comes only
        // another "tel:", so the value is kept whole.
        QTest::newRow("text that is no link")
            << QByteArray("TEL:tel:tel:") << QByteArray("tel:tel:");
        QTest::newRow("blanks make no link")
            << QByteArray("TEL:tel:+44 20 7946 0000") << QByteArray("tel:+44 20 7946 0000");
        // The declaration outweighs the look: the same kind of value without VALUE=text would lose
        // its scheme.
        QTest::newRow("declared text")
            << QByteArray("TEL;VALUE=text:tel:+1555") << QByteArray("tel:+1555");
        QTest::newRow("a link of another kind")
            << QByteArray("TEL;VALUE=uri:sip:ann@example.org") << QByteArray("sip:ann@example.org");
        // Declared as a link, the bare scheme is an empty number and not the text "tel:".
        QTest::newRow("a declared link of nothing")
            << QByteArray("TEL;VALUE=uri:tel:") << QByteArray();
    }
    void readsTelValues() {
        QFETCH(QByteArray, line);
        QFETCH(QByteArray, number);
        // The ORG line keeps the card from being empty. Without it, the row whose number comes out
        // blank would yield no card at all.
        const std::vector<ContactTexts> cards =
            readAll("BEGIN:VCARD\r\nVERSION:4.0\r\nORG:A\r\n" + line + "\r\nEND:VCARD\r\n");
        QCOMPARE(cards.size(), size_t(1));
        QCOMPARE(cards[0][FieldId::Phone1], number);
    }

    // The writer marks a number typed like a link, so that it comes back as
    // typed.
    void writesNumbersTypedLikeLinksAsText_data() {
        QTest::addColumn<QByteArray>("number");
        QTest::addColumn<bool>("marked");
        QTest::newRow("a link") << QByteArray("tel:+1-555-0100") << true;
        QTest::newRow("a link of capitals") << QByteArray("TEL:555") << true;
        // The reader takes this value as plain text already, so no mark is needed. Writer and
        // reader have to agree on what looks like a link; if one changes its rule alone, the round
        // trip below fails.
        QTest::newRow("found by fuzzing") << QByteArray("tel:tel:") << false;
        QTest::newRow("the scheme alone") << QByteArray("tel:") << false;
        QTest::newRow("a number") << QByteArray("+1 555 0100") << false;
    }
    void writesNumbersTypedLikeLinksAsText() {
        QFETCH(QByteArray, number);
        QFETCH(bool, marked);
        QByteArray out;
        VCardWriter().appendCard(
            record({{FieldId::CompanyName, "A"}, {FieldId::Cellular, number.constData()}}), out);
        // Exactly one of the two forms must appear, so a missing mark and a needless one both
        // fail.
        QCOMPARE(out.contains("TEL;TYPE=CELL;VALUE=text:" + number + "\r\n"), marked);
        QCOMPARE(out.contains("TEL;TYPE=CELL:" + number + "\r\n"), !marked);
        const std::vector<ContactTexts> back = readAll(out);
        QCOMPARE(back.size(), size_t(1));
        QCOMPARE(back[0][FieldId::Cellular], number);
    }

    void readsSeveralCardsAndSkipsEmptyOnes() {
        // The first card right behind a byte-order mark.
        const QByteArray file = "\xEF\xBB\xBF"
                                "BEGIN:VCARD\r\nORG:One\r\nEND:VCARD\r\ngarbage between\r\n"
                                "BEGIN:VCARD\r\nVERSION:3.0\r\nEND:VCARD\r\n\r\n"
                                "begin:vcard\r\norg:Two\r\nend:vcard\r\n";
        // Three cards go in and two come out: the middle one has only a VERSION and fills no
        // field. Text between cards is passed over, and property names count in small letters too.
        const std::vector<ContactTexts> cards = readAll(file);
        QCOMPARE(cards.size(), size_t(2));
        QCOMPARE(cards[0][FieldId::CompanyName], QByteArray("One"));
        QCOMPARE(cards[1][FieldId::CompanyName], QByteArray("Two"));
    }

    void takesOnlyIncludedFieldsAndCutsToTheirLength() {
        IncludedFields included = ContactText::allFields();
        included[FieldId::Notes] = false;
        const QByteArray file = "BEGIN:VCARD\r\nORG:" + QByteArray(80, 'c') +
                                "\r\nTEL:" + QByteArray(50, '1') +
                                "\r\nNOTE:hidden\r\nEND:VCARD\r\n";
        const std::vector<ContactTexts> cards = readAll(file, nullptr, included);
        QCOMPARE(cards.size(), size_t(1));
        // The 80 characters given are cut to the 59 a company can hold, and the 50 digits below to
        // the 39 of a phone number.
        QCOMPARE(cards[0][FieldId::CompanyName], QByteArray(59, 'c'));
        QCOMPARE(cards[0][FieldId::Phone1], QByteArray(39, '1'));
        QVERIFY(cards[0][FieldId::Notes].isEmpty());
    }

    void anOverlongLineIsCutAndReadingGoesOn() {
        QByteArray file = "BEGIN:VCARD\r\nORG:Big\r\nNOTE:";
        // Three times the reader's limit for a line. The text added next starts with a blank, so
        // it is a continuation of the same NOTE and has to be swallowed with it, not read as a new
        // property.
        file += QByteArray(3 * VCardReader::kLineLimit, 'n');
        file += "\r\n" + QByteArray(" more").repeated(1000) +
                "\r\nEND:VCARD\r\n"
                "BEGIN:VCARD\r\nORG:Next\r\nEND:VCARD\r\n";
        const std::vector<ContactTexts> cards =
            readAll(file, nullptr, ContactText::allFields(), 65536);
        QCOMPARE(cards.size(), size_t(2));
        // What remains is the field's own length of 4095, with nothing of the folded "more" in it.
        QCOMPARE(cards[0][FieldId::Notes], QByteArray(4095, 'n'));
        // The next card arrives whole only if the reader found the end of the long line and the
        // END after it.
        QCOMPARE(cards[1][FieldId::CompanyName], QByteArray("Next"));
    }
};

// Nothing here needs a window, so the tests run on a core application and without a display.
QTEST_GUILESS_MAIN(TestVCard)
#include "tst_vcard.moc"
