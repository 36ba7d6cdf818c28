// What the contact readers make of the texts of other programs' files: the
// control characters, blanks and line breaks that the book keeps out (as it
// keeps them out of text files), and which TEL values are tel: links.

#include "ContactReading.h"
#include "settings/ContactText.h"
#include "settings/CsvReader.h"
#include "settings/VCardReader.h"

#include <QTest>

using namespace vb;

namespace {

using test::Fields;

// Built by count, because a QByteArray made from the literal "\0" would stop at the NUL and be
// empty. Adding it to literals also makes the whole sum a QByteArray, with the NUL kept inside.
const QByteArray kNul(1, '\0');

} // namespace

// clean and telUri call ContactText directly; the reader tests send whole files through
// VCardReader and CsvReader, to show that the same cleaning reaches what they deliver.
class TestContactText : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void clean_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("notes");
        QTest::addColumn<QByteArray>("kept");
        QTest::newRow("plain") << QByteArray("Acme") << false << QByteArray("Acme");
        // The literal is split after \x01 because a hex escape takes in all the hex digits that
        // follow: "\x01Ctl" would be read as \x01C and "tl".
        QTest::newRow("control characters dropped") << "Nul" + kNul +
                                                           "Byte\x01"
                                                           "Ctl\x1F"
                                                    << false << QByteArray("NulByteCtl");
        QTest::newRow("a TAB is a space") << QByteArray("a\tb") << false << QByteArray("a b");
        QTest::newRow("blanks around trimmed")
            << QByteArray(" \t Acme  ") << false << QByteArray("Acme");
        QTest::newRow("a line break in one line is a space")
            << QByteArray("Two\r\nlines\nhere\rnow") << false << QByteArray("Two lines here now");
        // LF, CR LF and a lone CR each become one CR LF. The pair between two and three counts as
        // a single break, so it is not doubled.
        QTest::newRow("Notes keep their line breaks as CR LF")
            << QByteArray("one\ntwo\r\nthree\rfour") << true
            << QByteArray("one\r\ntwo\r\nthree\r\nfour");
        // The order of the steps matters: the last bell must go before the end is trimmed.
        // Otherwise it would stand behind the CR LF and keep it from being seen as trailing white
        // space.
        QTest::newRow("a bell in Notes dropped")
            << QByteArray("ring\x07 me\r\n\x07") << true << QByteArray("ring me");
        QTest::newRow("line ends of CR CR LF leave no blank")
            << QByteArray("a@b.org\r\r\n") << false << QByteArray("a@b.org");
        QTest::newRow("nothing but control characters")
            << QByteArray(59, '\0') << false << QByteArray();
        // Dropping stops below 0x20, and 0xA0 is not trimmed as a blank. Where char is signed,
        // 0x80 and 0xA0 are negative, so a plain comparison with 0x20 would drop them.
        QTest::newRow("DEL and the upper half stay")
            << QByteArray("\x7F\x80\xA0") << false << QByteArray("\x7F\x80\xA0");
    }
    void clean() {
        QFETCH(QByteArray, text);
        QFETCH(bool, notes);
        QFETCH(QByteArray, kept);
        QCOMPARE(ContactText::clean(text, notes), kept);
    }

    // What comes out of the files, through both readers.
    void readersKeepCleanTexts_data() {
        QTest::addColumn<bool>("vcard");
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<Fields>("expected");
        // The note's \\n is a backslash and an n in the file, vCard's escape for a line break, and
        // comes out as CR LF. The blank before it stays, while the one at the end of the note is
        // trimmed.
        QTest::newRow("vCard: control characters in a company and a note")
            << true
            << "BEGIN:VCARD\r\nVERSION:3.0\r\nORG:Nul" + kNul +
                   "Byte\x01"
                   "Ctl\r\nNOTE:call\x07 \\nlater\tplease \r\nEND:VCARD\r\n"
            << Fields{{FieldId::CompanyName, "NulByteCtl"},
                      {FieldId::Notes, "call \r\nlater please"}};
        QTest::newRow("vCard: CR CR LF line ends")
            << true
            << QByteArray("BEGIN:VCARD\r\r\nORG:A\r\r\nEMAIL:a@b.org\r\r\n"
                          "ADR:;;1 Main;Oslo;;;Norway\r\r\nEND:VCARD\r\r\n")
            << Fields{{FieldId::CompanyName, "A"},
                      {FieldId::Address1, "1 Main"},
                      {FieldId::City, "Oslo"},
                      {FieldId::Country, "Norway"},
                      {FieldId::Email, "a@b.org"}};
        // FN cleans to nothing, so it cannot supply the company name. That is put together from N,
        // which holds the last name first: "Lee ; Ann " gives "Ann Lee", with the blanks around
        // both parts gone.
        QTest::newRow("vCard: a name of blanks and a company from the names")
            << true << QByteArray("BEGIN:VCARD\r\nFN: \x01 \r\nN: Lee ; Ann \r\nEND:VCARD\r\n")
            << Fields{{FieldId::CompanyName, "Ann Lee"},
                      {FieldId::FirstName, "Ann"},
                      {FieldId::LastName, "Lee"}};
        QTest::newRow("CSV: NULs and a TAB in values, CR CR LF rows")
            << false
            << "Company Name,Email,Country\r\r\nAcme" + kNul + kNul + ",\tann@acme.org,Norway\r\r\n"
            << Fields{{FieldId::CompanyName, "Acme"},
                      {FieldId::Email, "ann@acme.org"},
                      {FieldId::Country, "Norway"}};
        // 58 letters, a blank and an x are 60 bytes, and the cut takes the x. The blank then
        // stands last and has to go too, so trimming must also follow the cut. The phone does the
        // same after 38 digits.
        QTest::newRow("CSV: a cut leaves no blank behind")
            << false
            << QByteArray("Company Name,Phone 1\n" + QByteArray(58, 'c') + " x," +
                          QByteArray(38, '1') + " 2\n")
            << Fields{{FieldId::CompanyName, QByteArray(58, 'c')},
                      {FieldId::Phone1, QByteArray(38, '1')}};
    }
    void readersKeepCleanTexts() {
        QFETCH(bool, vcard);
        QFETCH(QByteArray, file);
        QFETCH(Fields, expected);
        const ContactTexts wanted = test::textsOf(expected);
        const std::vector<ContactTexts> got =
            vcard ? test::readContacts<VCardReader>(file) : test::readContacts<CsvReader>(file);
        // QCOMPARE leaves the function when it fails, so got[0] is read only if there is exactly
        // one contact.
        QCOMPARE(got.size(), size_t(1));
        // Comparing all the fields, not just those named in the row, also catches a text that
        // lands in the wrong field.
        for (int f = 0; f < FieldCatalog::kFieldCount; ++f)
            QCOMPARE(got[0][size_t(f)], wanted[size_t(f)]);
    }

    // A row or a card of nothing but control characters and blanks adds no
    // contact.
    void nothingButControlCharactersIsNoContact() {
        const QByteArray zeros(64, '\0');
        QCOMPARE(test::readContacts<CsvReader>(zeros).size(), size_t(0));
        QCOMPARE(test::readContacts<VCardReader>("BEGIN:VCARD\r\nORG:" + kNul +
                                                 "\x02 \r\nNOTE:\t\r\nEND:VCARD\r\n")
                     .size(),
                 size_t(0));
    }

    // number is compared only in rows where link is true; the others leave it empty.
    void telUri_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("link");
        QTest::addColumn<QByteArray>("number");
        QTest::newRow("global") << QByteArray("tel:+1-201-555-0123") << true
                                << QByteArray("+1-201-555-0123");
        QTest::newRow("global with an extension") << QByteArray("tel:+1-418-656-9254;ext=102")
                                                  << true << QByteArray("+1-418-656-9254;ext=102");
        QTest::newRow("local with its context")
            << QByteArray("tel:7042;phone-context=example.com") << true
            << QByteArray("7042;phone-context=example.com");
        QTest::newRow("local without one, in capitals")
            << QByteArray("TEL:(555)010.0199") << true << QByteArray("(555)010.0199");
        QTest::newRow("blanks") << QByteArray("tel:(555) 010.0199") << false << QByteArray();
        // %23 is the escape for '#', so telUriNumber has to undo the percent escapes:
        // *31%230301234 becomes *31#0301234.
        QTest::newRow("service code, escaped")
            << QByteArray("tel:*31%230301234") << true << QByteArray("*31#0301234");
        QTest::newRow("the scheme twice") << QByteArray("tel:tel:") << false << QByteArray();
        QTest::newRow("the scheme alone") << QByteArray("tel:") << false << QByteArray();
        QTest::newRow("a plus alone") << QByteArray("tel:+") << false << QByteArray();
        QTest::newRow("letters in a global number")
            << QByteArray("tel:+1-800-FLOWERS") << false << QByteArray();
        QTest::newRow("an empty parameter") << QByteArray("tel:+1;") << false << QByteArray();
        QTest::newRow("a parameter without a value")
            << QByteArray("tel:+1;ext=") << false << QByteArray();
        QTest::newRow("no scheme") << QByteArray("+1 555") << false << QByteArray();
    }
    void telUri() {
        QFETCH(QByteArray, text);
        QFETCH(bool, link);
        QFETCH(QByteArray, number);
        QCOMPARE(ContactText::isTelUri(text), link);
        if (link)
            QCOMPARE(ContactText::telUriNumber(text), number);
    }
};

QTEST_GUILESS_MAIN(TestContactText)
#include "tst_contacttext.moc"
