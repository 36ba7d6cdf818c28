// A label run: the addressee blocks of a scope's records as their envelopes
// have them, the one question for the whole run, and what Yes and No do.

#include "core/FieldCatalog.h"
#include "settings/LabelRun.h"
#include "tests/settings/InstalledCatalog.h"
#include "tests/support/ScriptedMessages.h"

#include <QTest>

using namespace vb;

namespace {

// Fills the leading texts in the order given and leaves the rest of the 19 empty, so a record can
// be as short as a company name. At most 19 fields may be passed, because the index is not
// checked. The caller owns the record; book() hands it on to the list with file().
std::unique_ptr<AddressRecord> record(std::initializer_list<const char*> fields) {
    std::vector<QByteArray> texts(19);
    int k = 0;
    for (const char* f : fields)
        texts[size_t(k++)] = f;
    auto r = std::make_unique<AddressRecord>();
    r->setTexts(texts);
    return r;
}

// Company, first and last name, two address lines, city, state, zip, country.
RecordList book() {
    // Sorted by company name, and the names are filed in alphabetical order already, so the
    // positions are 0 Arden, 1 Beacon and 2 Cedar. The scope rows of blocks() count on Beacon at
    // position 1.
    RecordList records(3, 1, SortKey::byField(FieldId::CompanyName));
    records.file(record(
        {"Arden Books", "Ann", "Lee", "1 Quay St", "", "Hull", "Yorks", "HU1 2AB", "england"}));
    records.file(record(
        {"Beacon Clinic", "Bob", "Marsh", "7 Hill Rd", "Unit 4", "Boston", "MA", "02108", "USA"}));
    records.file(record({"Cedar Studio"}));
    return records;
}

// "England" here and "england" in the Arden record differ in case on purpose, to show that the
// comparison of countries ignores it.
const SenderLines kSender{"Vellumark Ltd", "12 Long Road", "Leeds", "England", ""};

// Stands in for the printer. It notes what it was asked to print and answers with the result the
// test has set in works.
class RecordingOutput : public LabelOutput {
public:
    bool print(const LabelPrintout& labels) override {
        // Counted before the result is known, so a job that fails still counts as one. That lets
        // run() tell a failed print from one that was never tried.
        ++jobs;
        printed = labels.labelCount();
        return works;
    }
    int jobs = 0;
    int printed = 0;
    bool works = true;
};

// Every label holds the single line "A", as only their number matters here. The run starts at
// label 5 of a 30-label sheet: 31 labels take 26 places on the first sheet and 5 on the second,
// which gives the "2 sheets" of the question in run(). Changing the start or the product can
// change that text.
LabelPrintout printoutOf(int labels) {
    return LabelPrintout(LabelSheet(*test::installedProduct("Avery", "5160")), 5,
                         std::vector<LabelPrintout::Block>(size_t(labels), {"A"}));
}

} // namespace

// Tests the three steps of a label run apart from each other: blocks() from records to addressee
// lines, question() for the wording, and run() for the path from question to printer. The first
// two are called without an object; run() needs the messages and the output it is built with.
class TestLabelRun : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void blocks_data() {
        QTest::addColumn<int>("scope");
        QTest::addColumn<bool>("company");
        QTest::addColumn<bool>("person");
        QTest::addColumn<QList<QByteArrayList>>("blocks");
        // The empty second address line leaves no blank line in the block, and "england" is
        // missing because the sender is in England too.
        const QByteArrayList arden{"Arden Books", "Attn: Ann  Lee", "1 Quay St",
                                   "Hull, Yorks  HU1 2AB"};
        // Both address lines are filled, and "USA" stays as the last line because it is not the
        // sender's country.
        const QByteArrayList beacon{"Beacon Clinic", "Attn: Bob  Marsh",  "7 Hill Rd",
                                    "Unit 4",        "Boston, MA  02108", "USA"};
        // The sender's own country (any letter case) is left out.
        QTest::newRow("all records") << int(EnvelopeOptions::AllRecords) << true << true
                                     << QList<QByteArrayList>{arden, beacon, {"Cedar Studio"}};
        // The current record is part of "following": from position 1 that is Beacon and Cedar.
        QTest::newRow("all following") << int(EnvelopeOptions::AllFollowing) << true << true
                                       << QList<QByteArrayList>{beacon, {"Cedar Studio"}};
        QTest::newRow("current record")
            << int(EnvelopeOptions::CurrentRecord) << true << true << QList<QByteArrayList>{beacon};
        // Without the company no "Attn:"; a record with nothing else gets no label.
        QTest::newRow("person, no company")
            << int(EnvelopeOptions::AllRecords) << false << true
            << QList<QByteArrayList>{
                   {"Ann  Lee", "1 Quay St", "Hull, Yorks  HU1 2AB"},
                   {"Bob  Marsh", "7 Hill Rd", "Unit 4", "Boston, MA  02108", "USA"}};
    }
    void blocks() {
        QFETCH(int, scope);
        QFETCH(bool, company);
        QFETCH(bool, person);
        QFETCH(QList<QByteArrayList>, blocks);
        // Only the three options under test are set; all others keep their defaults.
        EnvelopeOptions options;
        options.scope = scope;
        options.includeCompany = company;
        options.includePerson = person;
        // The 1 is the position of the current record, Beacon. It makes no difference to the rows
        // for all records.
        const std::vector<LabelPrintout::Block> got = LabelRun::blocks(book(), 1, options, kSender);
        // Copied into a QList because the expected blocks come from a data column of that type.
        QCOMPARE(QList<QByteArrayList>(got.begin(), got.end()), blocks);
    }

    // Labels and sheets take their plural separately: 30 labels can go on 1 sheet.
    void question_data() {
        QTest::addColumn<int>("labels");
        QTest::addColumn<int>("sheets");
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("many") << 31 << 2 << QByteArray("Print 31 labels on 2 sheets?");
        QTest::newRow("one") << 1 << 1 << QByteArray("Print 1 label on 1 sheet?");
        QTest::newRow("a sheet of them") << 30 << 1 << QByteArray("Print 30 labels on 1 sheet?");
    }
    void question() {
        QFETCH(int, labels);
        QFETCH(int, sheets);
        QFETCH(QByteArray, text);
        QCOMPARE(LabelRun::question(labels, sheets), text);
    }

    void run_data() {
        QTest::addColumn<int>("labels");
        QTest::addColumn<int>("answer"); // 0: no question
        QTest::addColumn<bool>("works");
        QTest::addColumn<int>("jobs");
        QTest::addColumn<bool>("printed");
        QTest::newRow("yes") << 31 << int(MsgResult::Yes) << true << 1 << true;
        // After No the printer must not be reached at all, hence 0 jobs.
        QTest::newRow("no") << 31 << int(MsgResult::No) << true << 0 << false;
        // One job was tried, but run() reports false because the output did.
        QTest::newRow("the printer fails") << 31 << int(MsgResult::Yes) << false << 1 << false;
        // An empty run asks nothing, prints nothing and returns false, even with a working
        // printer.
        QTest::newRow("nothing to print") << 0 << 0 << true << 0 << false;
    }
    void run() {
        QFETCH(int, labels);
        QFETCH(int, answer);
        QFETCH(bool, works);
        QFETCH(int, jobs);
        QFETCH(bool, printed);
        test::ScriptedMessages messages;
        // The text is fixed for 31 labels, so a new row that has an answer needs 31 labels too, or
        // a text of its own.
        if (answer)
            messages.expect("Print 31 labels on 2 sheets?", "Print Action", answer);
        RecordingOutput output;
        output.works = works;
        QCOMPARE(LabelRun(messages, output).run(printoutOf(labels)), printed);
        QCOMPARE(output.jobs, jobs);
        QCOMPARE(messages.pending(), 0);
        // front() needs at least one shown message, so the style is looked at only in rows that
        // ask.
        if (answer)
            QCOMPARE(messages.shown().front().style, MsgStyle::YesNo | MsgStyle::IconQuestion);
        // Without a job the recorded number is just its initial 0 and says nothing.
        if (jobs)
            QCOMPARE(output.printed, labels);
    }
};

QTEST_GUILESS_MAIN(TestLabelRun)
#include "tst_labelrun.moc"
