// Which address, numbers and e-mail address of a contact the book keeps, by
// one rule for vCard and CSV files: work, then of no place, then home, then
// other; a preferred one first among equals; then the first in the file.

#include "ContactReading.h"
#include "settings/ContactChoice.h"
#include "settings/CsvReader.h"
#include "settings/VCardReader.h"

#include <QTest>

using namespace vb;

namespace {

using test::Fields;
using Place = ContactChoice::Place;
using Medium = ContactChoice::Medium;

// Wraps the given lines in a vCard 3.0 whose company is A, the name preference() expects in each
// row. END:VCARD follows directly, so the last line passed in must bring its own line end.
QByteArray card(const QByteArray& lines) {
    return "BEGIN:VCARD\r\nVERSION:3.0\r\nORG:A\r\n" + lines + "END:VCARD\r\n";
}

} // namespace

// Two layers are tested here: kindOf checks how type words become place, medium and preference,
// and the remaining tests run whole files through the readers to see which values end up in which
// field.
class TestContactChoice : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The words column is a type list as a file gives it, and pref is a separate preference
    // number, with kNoPref for none. The last three columns are the kind expected from the two
    // together.
    void kindOf_data() {
        QTest::addColumn<QByteArray>("words");
        QTest::addColumn<int>("pref");
        QTest::addColumn<Place>("place");
        QTest::addColumn<Medium>("medium");
        QTest::addColumn<int>("kindPref");
        const int none = ContactChoice::kNoPref;
        QTest::newRow("nothing") << QByteArray() << none << Place::None << Medium::Voice << none;
        // The bare word "pref" counts as preference 1 even though no number is passed along, while
        // "voice" leaves the default medium.
        QTest::newRow("vCard 3.0 types")
            << QByteArray("work,voice,pref,") << none << Place::Work << Medium::Voice << 1;
        QTest::newRow("vCard 2.1 bare types")
            << QByteArray("HOME,FAX,") << none << Place::Home << Medium::Fax << none;
        // A number given on its own passes through unchanged: 3 in, 3 out.
        QTest::newRow("vCard 4.0 PREF")
            << QByteArray("cell,") << 3 << Place::None << Medium::Cell << 3;
        // The strongest place in one list wins wherever it stands, so "home" coming first does not
        // decide.
        QTest::newRow("work beats home in one list")
            << QByteArray("home,work") << none << Place::Work << Medium::Voice << none;
        QTest::newRow("home beats other in one list")
            << QByteArray("other,home") << none << Place::Home << Medium::Voice << none;
        // The leading asterisk is read as preference 1. Words are split at spaces here as well as
        // at commas, and "Mobile" means the same medium as "cell".
        QTest::newRow("the web mail's primary mark")
            << QByteArray("* Work Mobile") << none << Place::Work << Medium::Cell << 1;
        // Fax outranks cell when both are listed, so such a number competes for the fax field and
        // not for the mobile one.
        QTest::newRow("a fax stays a fax")
            << QByteArray("fax,cell") << none << Place::None << Medium::Fax << none;
        // "x-work" still yields the word "work", which gives the place expected here.
        QTest::newRow("whole words only")
            << QByteArray("Mother,Homepage,x-work") << none << Place::Work << Medium::Voice << none;
        // A number out of range is dropped, not clamped: 500 leaves the kind with no preference.
        QTest::newRow("a PREF beyond the range")
            << QByteArray() << 500 << Place::None << Medium::Voice << none;
    }
    void kindOf() {
        QFETCH(QByteArray, words);
        QFETCH(int, pref);
        QFETCH(Place, place);
        QFETCH(Medium, medium);
        QFETCH(int, kindPref);
        const ContactChoice::Kind kind = ContactChoice::kindOf(words, pref);
        QCOMPARE(kind.place, place);
        QCOMPARE(kind.medium, medium);
        QCOMPARE(kind.pref, kindPref);
    }

    // The expected column names the filled fields apart from the company, which preference() adds.
    // Fields not named must come back empty, so a row also fails when a losing value slips into
    // another field.
    void preference_data() {
        QTest::addColumn<bool>("vcard");
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<Fields>("expected");
        // The home entries come first in the file and must still lose. Street and city have to
        // come from the same ADR line, never one from each.
        QTest::newRow("vCard: work after home")
            << true
            << card("ADR;TYPE=HOME:;;9 Elm;Home Town;;;\r\nEMAIL;TYPE=HOME:me@home.net\r\n"
                    "ADR;TYPE=WORK:;;1 Pier;Work City;;;\r\nEMAIL;TYPE=WORK:me@work.com\r\n")
            << Fields{{FieldId::Address1, "1 Pier"},
                      {FieldId::City, "Work City"},
                      {FieldId::Email, "me@work.com"}};
        QTest::newRow("vCard: work fax after home fax")
            << true << card("TEL;TYPE=HOME,FAX:1\r\nTEL;TYPE=WORK,FAX:2\r\n")
            << Fields{{FieldId::Fax, "2"}};
        // Three e-mail addresses arrive in the order other, home, no place, and the last wins. The
        // addresses are home and other alone, so there home wins.
        QTest::newRow("vCard: no place before home, home before other")
            << true
            << card("EMAIL;TYPE=OTHER:o@x.org\r\nEMAIL;TYPE=HOME:h@x.org\r\n"
                    "EMAIL;TYPE=INTERNET:n@x.org\r\nADR;TYPE=OTHER:;;Other St;;;;\r\n"
                    "ADR;TYPE=HOME:;;Home St;;;;\r\n")
            << Fields{{FieldId::Address1, "Home St"}, {FieldId::Email, "n@x.org"}};
        QTest::newRow("vCard: work before a preferred one of no place")
            << true << card("EMAIL;TYPE=PREF:p@x.org\r\nEMAIL;TYPE=WORK:w@x.org\r\n")
            << Fields{{FieldId::Email, "w@x.org"}};
        // Both numbers are mobiles of no place, so PREF decides: 2 takes Cellular, and 1 moves to
        // the free Phone1 instead of being lost.
        QTest::newRow("vCard 2.1: PREF among equals")
            << true << card("TEL;CELL:1\r\nTEL;CELL;PREF:2\r\n")
            << Fields{{FieldId::Phone1, "1"}, {FieldId::Cellular, "2"}};
        QTest::newRow("vCard 4.0: the lower PREF among equals")
            << true
            << card("EMAIL;TYPE=work;PREF=2:two@x.org\r\nEMAIL;TYPE=work;PREF=1:one@x.org\r\n"
                    "EMAIL;TYPE=work:none@x.org\r\n")
            << Fields{{FieldId::Email, "one@x.org"}};
        // Number 1 is the best and takes Phone1, 3 is the home number and takes Phone2, and 2 gets
        // the remaining Cellular. Number 4, ranked last, finds no room and is dropped.
        QTest::newRow("vCard: a home number in its field, the rest where there is room")
            << true << card("TEL:1\r\nTEL:2\r\nTEL;TYPE=HOME:3\r\nTEL;TYPE=OTHER:4\r\n")
            << Fields{{FieldId::Phone1, "1"}, {FieldId::Phone2, "3"}, {FieldId::Cellular, "2"}};
        // Three mobiles compete for one Cellular field. The work number w gets it although it
        // comes last; then c, of no place, takes Phone1 before o, of place other, takes Phone2.
        QTest::newRow("vCard: the better one finds room first")
            << true << card("TEL;TYPE=CELL:c\r\nTEL;TYPE=OTHER,CELL:o\r\nTEL;TYPE=WORK,CELL:w\r\n")
            << Fields{{FieldId::Phone1, "c"}, {FieldId::Phone2, "o"}, {FieldId::Cellular, "w"}};
        // A space and a control character make up a blank value. If it were counted, it would hold
        // Phone1 and push 5 into another field.
        QTest::newRow("vCard: a blank number takes no field")
            << true << card("TEL;TYPE=WORK: \x01\r\nTEL;TYPE=WORK:5\r\n")
            << Fields{{FieldId::Phone1, "5"}};

        QTest::newRow("desktop mail suite: business before home")
            << false
            << QByteArray("Company,Home Fax,Business Fax,Home Street,Business Street,Other Street\n"
                          "A,1,2,9 Elm,1 Pier,Other St\n")
            << Fields{{FieldId::Address1, "1 Pier"}, {FieldId::Fax, "2"}};
        QTest::newRow("desktop mail suite: home before other")
            << false
            << QByteArray("Company,Other Fax,Home Fax,Other Street,Home Street\n"
                          "A,1,2,Other St,9 Elm\n")
            << Fields{{FieldId::Address1, "9 Elm"}, {FieldId::Fax, "2"}};
        // Mobile 4 belongs in Cellular and the two business numbers fill Phone1 and Phone2, so the
        // other number, 3, has nowhere to go.
        QTest::newRow("desktop mail suite: further numbers where there is room")
            << false
            << QByteArray("Company,Business Phone,Business Phone 2,Other Phone,Mobile Phone\n"
                          "A,1,2,3,4\n")
            << Fields{{FieldId::Phone1, "1"}, {FieldId::Phone2, "2"}, {FieldId::Cellular, "4"}};
        // Here the type is a value in its own column, not part of the header. "* Home" makes Lyon
        // preferred, yet Paris wins because its place is work. The fax types keep both numbers out
        // of the phone fields.
        QTest::newRow("web mail: typed groups")
            << false
            << QByteArray("Name,E-mail 1 - Type,E-mail 1 - Value,E-mail 2 - Type,E-mail 2 - Value,"
                          "Address 1 - Type,Address 1 - City,Address 2 - Type,Address 2 - City,"
                          "Phone 1 - Type,Phone 1 - Value,Phone 2 - Type,Phone 2 - Value\n"
                          "A,Home,h@x.org,Work,w@x.org,* Home,Lyon,Work,Paris,"
                          "Home Fax,1,Work Fax,2\n")
            << Fields{{FieldId::City, "Paris"}, {FieldId::Fax, "2"}, {FieldId::Email, "w@x.org"}};
        // With two home addresses the place is equal, so the asterisk beats the earlier position.
        QTest::newRow("web mail: the primary one among equals")
            << false
            << QByteArray("Name,E-mail 1 - Type,E-mail 1 - Value,E-mail 2 - Type,E-mail 2 - Value\n"
                          "A,Home,first@x.org,* Home,primary@x.org\n")
            << Fields{{FieldId::Email, "primary@x.org"}};
        QTest::newRow("free mail client: the primary e-mail")
            << false
            << QByteArray("Display Name,Secondary Email,Primary Email\nA,s@x.org,p@x.org\n")
            << Fields{{FieldId::Email, "p@x.org"}};
        // A header with the program's own column name fills that field directly. The business
        // number, which would otherwise go to Phone1, takes Phone2.
        QTest::newRow("our own columns win")
            << false << QByteArray("Company Name,Phone 1,Business Phone\nA,own,2\n")
            << Fields{{FieldId::Phone1, "own"}, {FieldId::Phone2, "2"}};
    }
    void preference() {
        QFETCH(bool, vcard);
        QFETCH(QByteArray, file);
        QFETCH(Fields, expected);
        ContactTexts wanted = test::textsOf(expected);
        wanted[FieldId::CompanyName] = "A";
        // Whole, and a byte at a time.
        for (qsizetype step : {qsizetype(0), qsizetype(1)}) {
            const std::vector<ContactTexts> got = vcard
                                                      ? test::readContacts<VCardReader>(file, step)
                                                      : test::readContacts<CsvReader>(file, step);
            // A failed QCOMPARE returns from the test, so the loop below cannot index an empty
            // result.
            QCOMPARE(got.size(), size_t(1));
            for (int f = 0; f < FieldCatalog::kFieldCount; ++f)
                QCOMPARE(got[0][size_t(f)], wanted[size_t(f)]);
        }
    }

    // Only what the book keeps is converted, so only its characters count.
    void onlyKeptCharactersAreCounted() {
        // Starts at -1 so that the 0 expected below must have been written by the reader.
        int replaced = -1;
        // The character the program's set lacks stands in the home e-mail and in the fax of no
        // place. Both lose to a work entry, so neither is converted and nothing is counted.
        const std::vector<ContactTexts> got = test::readContacts<VCardReader>(
            card("EMAIL;TYPE=HOME:\xE2\x98\x8E@x.org\r\nEMAIL;TYPE=WORK:w@x.org\r\n"
                 "TEL;TYPE=FAX:\xE2\x98\x8E\r\nTEL;TYPE=WORK,FAX:2\r\n"),
            0, &replaced);
        QCOMPARE(got.size(), size_t(1));
        QCOMPARE(got[0][FieldId::Email], QByteArray("w@x.org"));
        QCOMPARE(replaced, 0);
    }

    // However many numbers a card lists, a few are kept while it is read.
    void manyNumbersKeepTheBest() {
        QByteArray lines;
        for (int i = 0; i < 5000; ++i)
            lines += "TEL;TYPE=OTHER:" + QByteArray::number(i) + "\r\n";
        // The two better numbers come after 5000 worse ones, so they must still displace what was
        // kept. One field then remains for the others, and the first in the file, 0, gets it.
        lines += "TEL;TYPE=HOME:home\r\nTEL;TYPE=WORK:work\r\n";
        const std::vector<ContactTexts> got = test::readContacts<VCardReader>(card(lines));
        QCOMPARE(got.size(), size_t(1));
        QCOMPARE(got[0][FieldId::Phone1], QByteArray("work"));
        QCOMPARE(got[0][FieldId::Phone2], QByteArray("home"));
        QCOMPARE(got[0][FieldId::Cellular], QByteArray("0"));
    }
};

QTEST_GUILESS_MAIN(TestContactChoice)
#include "tst_contactchoice.moc"
