// An envelope from a record: its return-address and addressee blocks, where
// the preview and the printed page put their lines, what a screen reader
// reads of the preview, and the print loop over the three scopes with its
// Yes, No and Cancel.

#include "core/FieldCatalog.h"
#include "settings/EnvelopeRun.h"
#include "tests/support/ScriptedMessages.h"

#include <QTest>

using namespace vb;

namespace {

// The defaults make a complete record, so a case changes just the field it is about, and
// record({}) gives the full address. description_data fills it by position with nine empty texts,
// so the order of the members counts.
struct Fields {
    QByteArray company = "Harbor Books";
    QByteArray first = "Ann";
    QByteArray last = "Lee";
    QByteArray address1 = "1 Quay St";
    QByteArray address2;
    QByteArray city = "Hull";
    QByteArray state = "Yorks";
    QByteArray zip = "HU1 2AB";
    QByteArray country = "UK";
};

AddressRecord record(const Fields& f) {
    std::vector<QByteArray> texts(19);
    texts[FieldId::CompanyName] = f.company;
    texts[FieldId::FirstName] = f.first;
    texts[FieldId::LastName] = f.last;
    texts[FieldId::Address1] = f.address1;
    texts[FieldId::Address2] = f.address2;
    texts[FieldId::City] = f.city;
    texts[FieldId::State] = f.state;
    texts[FieldId::Zip] = f.zip;
    texts[FieldId::Country] = f.country;
    AddressRecord r;
    r.setTexts(texts);
    return r;
}

// The empty third line must leave no gap in what is spoken. The last two are the ones a record's
// country is compared with, so changing Leeds or England changes the country cases below.
const SenderLines kSender{"Vellumark Ltd", "12 Long Road", "", "Leeds", "England"};

// Stands in for the screen and the printer: it notes the company of each envelope in the order of
// the calls, so a test can tell an envelope that was shown from one that was also printed.
class RecordingOutput : public EnvelopeOutput {
public:
    void showPreview(const EnvelopePreview& e) override { shown << e.company(); }
    void print(const EnvelopePreview& e) override { printed << e.company(); }
    QByteArrayList shown;
    QByteArrayList printed;
};

const QByteArray kQuestion =
    "Print current record?\rYes to print\rNo to skip\rCancel to abort printing";

} // namespace

class TestEnvelopes : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // company goes both to the constructor and to addresseeBlock, person to addresseeBlock alone.
    // Most cases copy full into f and change one field; where f is not reset from full, the
    // earlier change carries on.
    void addresseeBlock_data() {
        QTest::addColumn<Fields>("fields");
        QTest::addColumn<bool>("company");
        QTest::addColumn<bool>("person");
        QTest::addColumn<QByteArrayList>("block");

        const Fields full;
        QTest::newRow("everything") << full << true << true
                                    << QByteArrayList{"Harbor Books", "Attn: Ann  Lee", "1 Quay St",
                                                      "Hull, Yorks  HU1 2AB", "UK"};
        // Without the company line above it the person becomes the first line and loses the "Attn:
        // " in front.
        QTest::newRow("no company: no Attn")
            << full << false << true
            << QByteArrayList{"Ann  Lee", "1 Quay St", "Hull, Yorks  HU1 2AB", "UK"};
        QTest::newRow("no person")
            << full << true << false
            << QByteArrayList{"Harbor Books", "1 Quay St", "Hull, Yorks  HU1 2AB", "UK"};
        // The first name decides whether there is a person line: with it empty, "Lee" alone is not
        // printed.
        Fields f = full;
        f.first = "";
        QTest::newRow("last name without first")
            << f << true << true
            << QByteArrayList{"Harbor Books", "1 Quay St", "Hull, Yorks  HU1 2AB", "UK"};
        // The two spaces between the names are put in even with no last name to follow, giving
        // "Attn: Ann  "; the comparison is exact, so trimming the line would fail here.
        f = full;
        f.last = "";
        QTest::newRow("first name only ends in two spaces")
            << f << true << true
            << QByteArrayList{"Harbor Books", "Attn: Ann  ", "1 Quay St", "Hull, Yorks  HU1 2AB",
                              "UK"};
        // City, state and zip depend on one another in that order: no city drops the whole line,
        // and in the next case no state leaves "Hull" without its zip.
        f = full;
        f.city = "";
        QTest::newRow("state without city: no city line")
            << f << true << true
            << QByteArrayList{"Harbor Books", "Attn: Ann  Lee", "1 Quay St", "UK"};
        f = full;
        f.state = "";
        QTest::newRow("no state: no zip either")
            << f << true << true
            << QByteArrayList{"Harbor Books", "Attn: Ann  Lee", "1 Quay St", "Hull", "UK"};
        f = full;
        f.zip = "";
        QTest::newRow("no zip") << f << true << true
                                << QByteArrayList{"Harbor Books", "Attn: Ann  Lee", "1 Quay St",
                                                  "Hull, Yorks", "UK"};
        f = full;
        f.address2 = "Floor 2";
        f.country = "leeds"; // the fourth sender line, other letter case
        QTest::newRow("country as the sender's fourth line")
            << f << true << true
            << QByteArrayList{"Harbor Books", "Attn: Ann  Lee", "1 Quay St", "Floor 2",
                              "Hull, Yorks  HU1 2AB"};
        f.country = "ENGLAND"; // the fifth
        QTest::newRow("country as the sender's fifth line")
            << f << true << true
            << QByteArrayList{"Harbor Books", "Attn: Ann  Lee", "1 Quay St", "Floor 2",
                              "Hull, Yorks  HU1 2AB"};
        // The whole text has to match, not its beginning: "Englands" starts with the sender's
        // "England" and is still printed.
        f.country = "Englands";
        QTest::newRow("country only like the fifth line")
            << f << true << true
            << QByteArrayList{"Harbor Books", "Attn: Ann  Lee",       "1 Quay St",
                              "Floor 2",      "Hull, Yorks  HU1 2AB", "Englands"};
        // 70 letters come out as 60: a long line is cut, not wrapped onto a second one.
        f = full;
        f.company = QByteArray(70, 'C');
        QTest::newRow("lines cut to 60")
            << f << true << false
            << QByteArrayList{QByteArray(60, 'C'), "1 Quay St", "Hull, Yorks  HU1 2AB", "UK"};
    }
    void addresseeBlock() {
        QFETCH(Fields, fields);
        QFETCH(bool, company);
        QFETCH(bool, person);
        QFETCH(QByteArrayList, block);
        const EnvelopePreview e(kSender, record(fields), company);
        QCOMPARE(e.addresseeBlock(company, person), block);
    }

    void returnBlock() {
        // The empty first and fourth lines leave no gap, and the 45 letters are cut to 40, a
        // shorter limit than the 60 of the addressee.
        const SenderLines lines{"", QByteArray(45, 'x'), "Leeds", "", "UK"};
        const EnvelopePreview e(lines, record({}), true);
        QCOMPARE(e.returnBlock(), (QByteArrayList{QByteArray(40, 'x'), "Leeds", "UK"}));
        // An empty fourth and fifth line never hide an empty country.
        Fields f;
        f.country = "";
        QVERIFY(!EnvelopePreview(lines, record(f), true).includeCountry());
    }

    // Both blocks as one text, each line once, the padding between a
    // city, state and zip read as one space; an empty block left out.
    void description_data() {
        QTest::addColumn<SenderLines>("sender");
        QTest::addColumn<Fields>("fields");
        QTest::addColumn<bool>("person");
        QTest::addColumn<QByteArray>("spoken");
        QTest::newRow("both") << kSender << Fields{} << true
                              << QByteArray("From: Vellumark Ltd, 12 Long Road, Leeds, England. "
                                            "To: Harbor Books, Attn: Ann Lee, 1 Quay St, "
                                            "Hull, Yorks HU1 2AB, UK.");
        QTest::newRow("no person") << kSender << Fields{} << false
                                   << QByteArray("From: Vellumark Ltd, 12 Long Road, Leeds, "
                                                 "England. To: Harbor Books, 1 Quay St, "
                                                 "Hull, Yorks HU1 2AB, UK.");
        // Empty sender lines drop the word "From:" as well, so the text starts with "To:" and
        // without a blank in front.
        QTest::newRow("no sender") << SenderLines{} << Fields{} << false
                                   << QByteArray("To: Harbor Books, 1 Quay St, Hull, Yorks HU1 "
                                                 "2AB, UK.");
        // The nine empty texts replace the defaults of Fields. No addressee line is left, so the
        // "To:" part is gone even though company and person are asked for.
        QTest::newRow("blank record")
            << kSender << Fields{"", "", "", "", "", "", "", "", ""} << true
            << QByteArray("From: Vellumark Ltd, 12 Long Road, Leeds, "
                          "England.");
    }
    void description() {
        QFETCH(SenderLines, sender);
        QFETCH(Fields, fields);
        QFETCH(bool, person);
        QFETCH(QByteArray, spoken);
        QCOMPARE(EnvelopePreview(sender, record(fields), true).description(true, person), spoken);
    }

    void previewTexts() {
        const SenderLines lines{"Vellumark Ltd", "", "Leeds", "", ""};
        Fields f;
        f.first = "";
        const EnvelopePreview e(lines, record(f), true);
        // Return lines are 11 apart, by their place among the five: line three is at 2 + 2 * 11 =
        // 24. Addressee lines are 20 apart and close up, so the person, left out for want of a
        // first name, leaves no gap between 80 and 100.
        const std::vector<EnvelopeText> expected{
            {2, 2, false, "Vellumark Ltd"},
            {2, 24, false, "Leeds"}, // its empty second line keeps its row
            {150, 80, true, "Harbor Books"},
            {150, 100, true, "1 Quay St"},
            {150, 120, true, "Hull, Yorks  HU1 2AB"},
            {150, 140, true, "UK"},
        };
        QCOMPARE(e.previewTexts(true, true), expected);
    }

    void pageTexts() {
        const SenderLines lines{"Vellumark Ltd", "", "Leeds", "", ""};
        const EnvelopePreview e(lines, record({}), true);
        EnvelopeOptions o;
        o.includePerson = false;
        // Dots per inch across and down, then the line heights of the return and the addressee
        // block. The second return line is at 60 + 41 = 101; the addressee starts at 1.5 * 300 =
        // 450 and goes on by 81 to 531, 612 and 693.
        const EnvelopePreview::Device device{300, 300, 41, 81};
        const std::vector<EnvelopeText> expected{
            {60, 60, false, "Vellumark Ltd"}, // 0.2 in at 300 dpi
            {60, 101, false, "Leeds"},        // no gap for the empty line
            {750, 450, true, "Harbor Books"}, // 2.5 x 1.5 in
            {750, 531, true, "1 Quay St"},    {750, 612, true, "Hull, Yorks  HU1 2AB"},
            {750, 693, true, "UK"},
        };
        QCOMPARE(e.pageTexts(o, device), expected);

        // Positions are rounded to the nearest dot, each axis at its own resolution.
        o.returnPosition = {0.35, 1.0};
        // 0.35 in at 150 dpi is 52.5, which goes up to 53 where cutting off would give 52. The
        // unequal resolutions would show up an exchange of the axes: 1 in down is 72 dots, not
        // 150.
        const auto first = e.pageTexts(o, {150, 72, 10, 20}).front();
        QCOMPARE(first.x, 53); // 52.5
        QCOMPARE(first.y, 72);
    }

    // first and last are both included and count from 0. An empty range is 0 to -1, so that a loop
    // from first to last runs no times.
    void range_data() {
        QTest::addColumn<int>("scope");
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::newRow("all records") << int(EnvelopeOptions::AllRecords) << 2 << 5 << 0 << 4;
        QTest::newRow("all following") << int(EnvelopeOptions::AllFollowing) << 2 << 5 << 2 << 4;
        QTest::newRow("all following on the last")
            << int(EnvelopeOptions::AllFollowing) << 4 << 5 << 4 << 4;
        QTest::newRow("current") << int(EnvelopeOptions::CurrentRecord) << 2 << 5 << 2 << 2;
        // Five records have the places 0 to 4, so 5 is one past the end and gives the empty range.
        QTest::newRow("current beyond the book")
            << int(EnvelopeOptions::CurrentRecord) << 5 << 5 << 0 << -1;
        QTest::newRow("no scope") << int(EnvelopeOptions::NoScope) << 2 << 5 << 0 << -1;
        QTest::newRow("empty book") << int(EnvelopeOptions::AllRecords) << 0 << 0 << 0 << -1;
    }
    void range() {
        QFETCH(int, scope);
        QFETCH(int, current);
        QFETCH(int, count);
        QFETCH(int, first);
        QFETCH(int, last);
        QCOMPARE(EnvelopeRun::range(scope, current, count), std::make_pair(first, last));
    }

    // The loop works on three records in the order A, B, C, so current 1 is B and 2 is C. answers
    // holds one answer for each question that should come.
    void loop_data() {
        QTest::addColumn<int>("scope");
        QTest::addColumn<int>("current");
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<QByteArrayList>("shown");
        QTest::addColumn<QByteArrayList>("printed");
        const int yes = MsgResult::Yes, no = MsgResult::No, cancel = MsgResult::Cancel;
        // The scope of all records starts at A whatever the current record is. The No for B leaves
        // it shown but not printed, and the loop goes on to C.
        QTest::newRow("all: yes, no, yes")
            << int(EnvelopeOptions::AllRecords) << 1 << QList<int>{yes, no, yes}
            << QByteArrayList{"A", "B", "C"} << QByteArrayList{"A", "C"};
        QTest::newRow("all following: yes, yes")
            << int(EnvelopeOptions::AllFollowing) << 1 << QList<int>{yes, yes}
            << QByteArrayList{"B", "C"} << QByteArrayList{"B", "C"};
        QTest::newRow("all following on the last record")
            << int(EnvelopeOptions::AllFollowing) << 2 << QList<int>{yes} << QByteArrayList{"C"}
            << QByteArrayList{"C"};
        QTest::newRow("current only") << int(EnvelopeOptions::CurrentRecord) << 1 << QList<int>{yes}
                                      << QByteArrayList{"B"} << QByteArrayList{"B"};
        QTest::newRow("cancel at the first question")
            << int(EnvelopeOptions::AllRecords) << 0 << QList<int>{cancel} << QByteArrayList{"A"}
            << QByteArrayList{};
        // B is shown before its question is asked, so Cancel leaves it in shown and out of
        // printed. A stays printed, and the run returns 1.
        QTest::newRow("cancel after one")
            << int(EnvelopeOptions::AllRecords) << 0 << QList<int>{yes, cancel}
            << QByteArrayList{"A", "B"} << QByteArrayList{"A"};
    }
    void loop() {
        QFETCH(int, scope);
        QFETCH(int, current);
        QFETCH(QList<int>, answers);
        QFETCH(QByteArrayList, shown);
        QFETCH(QByteArrayList, printed);

        RecordList records(3, 1, SortKey::byField(FieldId::CompanyName));
        // Filed as C, A, B; the order A, B, C that the cases expect comes from the list's sort
        // key.
        for (const char* name : {"C", "A", "B"}) {
            Fields f;
            f.company = name;
            records.file(std::make_unique<AddressRecord>(record(f)));
        }
        test::ScriptedMessages messages;
        for (int answer : answers)
            messages.expect(kQuestion, "Print Action", answer);
        RecordingOutput output;
        EnvelopeOptions options;
        options.scope = scope;
        EnvelopeRun run(messages, output);
        QCOMPARE(run.run(records, current, options, kSender), int(printed.size()));
        QCOMPARE(output.shown, shown);
        QCOMPARE(output.printed, printed);
        QCOMPARE(messages.pending(), 0);
        QCOMPARE(messages.shown().front().style, MsgStyle::YesNoCancel | MsgStyle::IconInformation);
        // A screen reader hears which record each question is about.
        for (qsizetype i = 0; i < messages.shown().size(); ++i)
            QCOMPARE(messages.shown()[i].spoken, shown[i] + ", Ann Lee: " + kQuestion);
    }

    void spokenQuestion_data() {
        QTest::addColumn<QByteArray>("company");
        QTest::addColumn<QByteArray>("first");
        QTest::addColumn<QByteArray>("last");
        QTest::addColumn<QByteArray>("spoken");
        QTest::newRow("company and person")
            << QByteArray("Harbor Books") << QByteArray("Ann") << QByteArray("Lee")
            << QByteArray("Harbor Books, Ann Lee: ") + kQuestion;
        // The spoken question names a person by the last name alone, unlike the envelope, which
        // needs the first. Blanks around the name are trimmed, so none stands before the colon.
        QTest::newRow("last name only")
            << QByteArray("Harbor Books") << QByteArray() << QByteArray(" Lee ")
            << QByteArray("Harbor Books, Lee: ") + kQuestion;
        QTest::newRow("no company") << QByteArray() << QByteArray("Ann") << QByteArray("Lee")
                                    << QByteArray("Ann Lee: ") + kQuestion;
        // With no name at all the ": " goes too, and the question is spoken as it is shown.
        QTest::newRow("nothing to name")
            << QByteArray() << QByteArray() << QByteArray() << QByteArray(kQuestion);
    }
    void spokenQuestion() {
        QFETCH(QByteArray, company);
        QFETCH(QByteArray, first);
        QFETCH(QByteArray, last);
        QFETCH(QByteArray, spoken);
        Fields f;
        f.company = company;
        f.first = first;
        f.last = last;
        QCOMPARE(EnvelopeRun::spokenQuestion(record(f), kQuestion), spoken);
    }
};

QTEST_GUILESS_MAIN(TestEnvelopes)
#include "tst_envelopes.moc"
