// A card from a phone, changed by the book and sent back: every line the book
// has no field for stays, a field the book left alone keeps the phone's own
// text however the book had to cut it, and the card reads back as the book's
// texts.

#include "share/CardMerge.h"

#include <QTest>

using namespace vb;

namespace {

// Reads one phone card into the book's texts, edits them, and has CardMerge::merged() build a new
// card from the card as read and the texts as they are now. The table in merged_data() holds one
// edit per row with the lines that must and must not be in the result, while kUnmapped lists those
// that must outlast every row. The result is then read again, because a merge is right only if the
// next reader gets the book's texts back. The last tests take the cases where that differs or the
// UID changes.
const QByteArray kPhoneCard =
    "BEGIN:VCARD\r\n"
    "VERSION:3.0\r\n"
    "UID:phone-1\r\n"
    "FN:Jane Doe\r\n"
    "N:Doe;Jane;;Dr.;\r\n"
    "ORG:Acme Worldwide Holdings International Limited Company of Very Long Names;Sales\r\n"
    "TEL;TYPE=CELL:+44 20 7946 0000\r\n"
    "TEL;TYPE=WORK,VOICE:0207 111\r\n"
    "TEL;TYPE=HOME:0207 222\r\n"
    "EMAIL;TYPE=WORK:jane@acme.example\r\n"
    "EMAIL;TYPE=HOME:jane@home.example\r\n"
    "ADR;TYPE=WORK:;;1 High St;London;;N1 1AA;UK\r\n"
    "ADR;TYPE=HOME:;;2 Low Rd;Leeds;;LS1;UK\r\n"
    "BDAY:1980-04-01\r\n"
    "NOTE:Zo\xC3\xAB \xE4\xB8\xAD\xE6\x96\x87\r\n"
    "PHOTO;ENCODING=b;TYPE=JPEG:/9j/4AAQSkZJRgABAQ==\r\n"
    "X-PHONE-LABEL:keep me\r\n"
    "item1.URL:https://acme.example\r\n"
    "END:VCARD\r\n";

// The lines the book has no field for: they survive every change.
const QList<QByteArray> kUnmapped{
    "BDAY:1980-04-01",
    "PHOTO;ENCODING=b;TYPE=JPEG:/9j/4AAQSkZJRgABAQ==",
    "X-PHONE-LABEL:keep me",
    "item1.URL:https://acme.example",
    "EMAIL;TYPE=HOME:jane@home.example",
    "ADR;TYPE=HOME:;;2 Low Rd;Leeds;;LS1;UK",
};

// A line break followed by a blank continues the line before it. Taking out both lets the tests
// search for a long line in one piece. The card is taken by value because replace() changes it in
// place.
QByteArray unfolded(QByteArray card) {
    return card.replace("\r\n ", "");
}

using Edit = std::function<void(ContactTexts&)>;

} // namespace

class TestCardMerge : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theBookReadsThePhonesCard() {
        // read() gives no value for a card it cannot read, so base is checked before it is used.
        const std::optional<MappedCard> base = CardMapping::read(kPhoneCard);
        QVERIFY(base);
        const ContactTexts& t = base->texts;
        // Cut to what the page takes, and "?" where Windows-1252 has no character.
        QCOMPARE(t[FieldId::CompanyName],
                 QByteArray("Acme Worldwide Holdings International Limited Company of Ve"));
        // The two bytes C3 AB are one character, which is EB in Windows-1252. The six bytes after
        // the blank are two characters of three bytes each, so they become two question marks, not
        // six.
        QCOMPARE(t[FieldId::Notes], QByteArray("Zo\xEB ??"));
        // The TYPE decides the field, not the order of the lines: CELL comes first in the card but
        // does not land in Phone1.
        QCOMPARE(t[FieldId::Phone1], QByteArray("0207 111"));
        QCOMPARE(t[FieldId::Phone2], QByteArray("0207 222"));
        QCOMPARE(t[FieldId::Cellular], QByteArray("+44 20 7946 0000"));
        QCOMPARE(t[FieldId::Email], QByteArray("jane@acme.example"));
        QCOMPARE(t[FieldId::City], QByteArray("London"));
        QCOMPARE(CardMapping::uidOf(*base), QByteArray("phone-1"));
    }

    // Each row's edit is a function run on the book's texts. The strings in present must be found
    // in the unfolded card, and those in gone must not be found anywhere in it.
    void merged_data() {
        QTest::addColumn<Edit>("edit");
        QTest::addColumn<QList<QByteArray>>("present");
        QTest::addColumn<QList<QByteArray>>("gone");
        using L = QList<QByteArray>;
        // The book holds a cut company and notes with question marks. Writing those back would
        // destroy the phone's text, so unchanged fields must keep their original lines.
        QTest::newRow("nothing changed")
            << Edit([](ContactTexts&) {})
            << L{"ORG:Acme Worldwide Holdings International Limited Company of Very Long "
                 "Names;Sales",
                 "NOTE:Zo\xC3\xAB \xE4\xB8\xAD\xE6\x96\x87", "N:Doe;Jane;;Dr.;", "FN:Jane Doe"}
            << L{};
        // ORG holds the company and its unit, divided by a semicolon. Only the first part is
        // replaced, so "Sales" stays.
        QTest::newRow("the company: its unit stays")
            << Edit([](ContactTexts& t) { t[FieldId::CompanyName] = "Brick Ltd"; })
            << L{"ORG:Brick Ltd;Sales"} << L{"ORG:Acme"};
        // The city is the fourth part of ADR, so "London" becomes "Paris" between the street and
        // the empty region, and the other parts stay as they are.
        QTest::newRow("the city: the cut company and the notes keep the phone's text")
            << Edit([](ContactTexts& t) { t[FieldId::City] = "Paris"; })
            << L{"ADR;TYPE=WORK:;;1 High St;Paris;;N1 1AA;UK",
                 "ORG:Acme Worldwide Holdings International Limited Company of Very Long "
                 "Names;Sales",
                 "NOTE:Zo\xC3\xAB \xE4\xB8\xAD\xE6\x96\x87"}
            << L{"London"};
        // An emptied field takes its whole line out rather than leaving a TEL without a number,
        // and the other two TEL lines are not touched.
        QTest::newRow("the cellular cleared: its line goes")
            << Edit([](ContactTexts& t) { t[FieldId::Cellular].clear(); })
            << L{"TEL;TYPE=WORK,VOICE:0207 111", "TEL;TYPE=HOME:0207 222"} << L{"TEL;TYPE=CELL"};
        QTest::newRow("a fax added") << Edit([](ContactTexts& t) { t[FieldId::Fax] = "0207 333"; })
                                     << L{"TEL;TYPE=FAX:0207 333"} << L{};
        // VALUE=text marks the value as plain text, so that what the user typed, "tel:" included,
        // comes back unchanged when the card is read.
        QTest::newRow("a number typed like a link")
            << Edit([](ContactTexts& t) { t[FieldId::Phone1] = "tel:+442079460001"; })
            << L{"TEL;TYPE=WORK,VOICE;VALUE=text:tel:+442079460001"} << L{"0207 111"};
        QTest::newRow("the work e-mail: the home one stays")
            << Edit([](ContactTexts& t) { t[FieldId::Email] = "j@brick.example"; })
            << L{"EMAIL;TYPE=WORK:j@brick.example"} << L{"jane@acme.example"};
        // One changed field touches two lines: N gets the new last name and keeps "Dr." in its
        // fourth part, and FN is made anew from the first and last name.
        QTest::newRow("the names: N keeps its prefix, FN follows")
            << Edit([](ContactTexts& t) { t[FieldId::LastName] = "Smith"; })
            << L{"N:Smith;Jane;;Dr.;", "FN:Jane Smith"} << L{"FN:Jane Doe"};
        // The comma is escaped with a backslash, and the CR LF becomes a backslash and an "n".
        // Reading the card must turn both back, as the texts are compared at the end of merged().
        QTest::newRow("the notes with a line break and a comma")
            << Edit([](ContactTexts& t) { t[FieldId::Notes] = "one, two\r\nthree"; })
            << L{"NOTE:one\\, two\\nthree"} << L{"Zo\xC3\xAB"};
        // The comma before VIP keeps an empty place in the list, so the category comes back in the
        // same field and not in an earlier one.
        QTest::newRow("categories and a date the card lacked") << Edit([](ContactTexts& t) {
            t[FieldId::Category1] = "VIP";
            t[FieldId::Date] = "2027/01/04";
        }) << L{"CATEGORIES:,VIP", "X-VELLBOOK-DATE:2027/01/04"}
                                                               << L{};
    }
    void merged() {
        QFETCH(Edit, edit);
        QFETCH(QList<QByteArray>, present);
        QFETCH(QList<QByteArray>, gone);
        const std::optional<MappedCard> base = CardMapping::read(kPhoneCard);
        QVERIFY(base);
        // The edit works on a copy. base keeps the texts as they were read, so merged() gets both
        // the old and the new ones.
        ContactTexts now = base->texts;
        edit(now);
        const QByteArray card = CardMerge::merged(*base, now);
        // Content is searched in the unfolded text, but line lengths are checked on the folded
        // card. Splitting at LF leaves the CR on each line, so the limit of 76 there is 75 bytes
        // and the CR.
        const QByteArray text = unfolded(card);
        for (const QByteArray& line : kUnmapped)
            QVERIFY2(text.contains(line + "\r\n"), line.constData());
        // These are searched without a line end, unlike the unmapped lines, so an entry may be
        // just the start of a line.
        for (const QByteArray& line : present)
            QVERIFY2(text.contains(line), line.constData());
        for (const QByteArray& line : gone)
            QVERIFY2(!text.contains(line), line.constData());
        QVERIFY(text.startsWith("BEGIN:VCARD\r\n") && text.endsWith("END:VCARD\r\n"));
        QVERIFY(text.contains("UID:phone-1\r\n"));
        // No line is longer than the format allows.
        for (const QByteArray& line : card.split('\n'))
            QVERIFY(line.size() <= 76);
        const std::optional<MappedCard> back = CardMapping::read(card);
        QVERIFY(back);
        // This holds for the untouched company too: its long text is still in the card and is cut
        // to the same length again.
        QCOMPARE(back->texts, now);
    }

    // The work address cleared: its line goes, and the card's home address,
    // which the book did not show, is the one it shows now.
    void anAddressClearedShowsTheNext() {
        const std::optional<MappedCard> base = CardMapping::read(kPhoneCard);
        ContactTexts now = base->texts;
        // The address fields have consecutive ids, and all of them must be cleared: a single text
        // left over would still need the work line.
        for (int f = FieldId::Address1; f <= FieldId::Country; ++f)
            now[size_t(f)].clear();
        const QByteArray card = CardMerge::merged(*base, now);
        QVERIFY(!card.contains("ADR;TYPE=WORK"));
        QVERIFY(card.contains("ADR;TYPE=HOME:;;2 Low Rd;Leeds;;LS1;UK\r\n"));
        // The City in now is empty, so this is a case where the card does not read back as the
        // texts it was merged from.
        QCOMPARE(CardMapping::read(card)->texts[FieldId::City], QByteArray("Leeds"));
    }

    void sentAgainUnderANewUid() {
        const std::optional<MappedCard> base = CardMapping::read(kPhoneCard);
        // The third argument replaces the card's UID. The texts are unchanged, so the UID is what
        // this merge has to change.
        const QByteArray card = CardMerge::merged(*base, base->texts, "urn:uuid:new");
        QVERIFY(card.contains("UID:urn:uuid:new\r\n"));
        QVERIFY(!card.contains("phone-1"));
        QVERIFY(unfolded(card).contains("PHOTO;ENCODING=b;TYPE=JPEG:/9j/4AAQSkZJRgABAQ==\r\n"));
    }

    // A card without ORG: the book's Company Name is its FN. A name changed in
    // the book gives the card N and a new FN, and the company follows the
    // name, as every desk reads the card.
    void aCardWithoutOrg() {
        const std::optional<MappedCard> base =
            CardMapping::read("BEGIN:VCARD\r\nVERSION:3.0\r\nFN:John Smith\r\nEND:VCARD\r\n");
        QVERIFY(base);
        QCOMPARE(base->texts[FieldId::CompanyName], QByteArray("John Smith"));
        // With neither N nor ORG, FN serves twice: whole as the company, and split into "John" and
        // "Smith" for the names.
        QCOMPARE(base->texts[FieldId::LastName], QByteArray("Smith"));
        ContactTexts now = base->texts;
        now[FieldId::LastName] = "Smyth";
        const QByteArray card = CardMerge::merged(*base, now);
        QVERIFY(card.contains("N:Smyth;John;;;\r\n"));
        QVERIFY(card.contains("FN:John Smyth\r\n"));
        // The company text was not edited, so no ORG may appear. One holding "John Smith" would
        // fix the old name as the company.
        QVERIFY(!card.contains("ORG"));
        const std::optional<MappedCard> back = CardMapping::read(card);
        // now still has the company "John Smith" that was given to merged(). The new FN makes it
        // "John Smyth" on reading, so the expected texts are adjusted before they are compared.
        now[FieldId::CompanyName] = "John Smyth";
        QCOMPARE(back->texts, now);
    }
};

QTEST_GUILESS_MAIN(TestCardMerge)
#include "tst_cardmerge.moc"
