// The summary's counting, percent texts, columns and printed rows, and the
// rules of the summary window: when the table is rebuilt and what a chart
// opened from it receives.

#include "core/FieldCatalog.h"
#include "reports/SummaryModel.h"
#include "reports/SummaryPrintout.h"
#include "reports/SummaryTable.h"
#include "tests/support/FakePrinter.h"

#include <QBuffer>
#include <QTest>

using namespace vb;

namespace {

// Marks a record that ends before the summarised field.
const QByteArray kShort = "<short>";

// A book whose records hold these texts in field (and a company name).
RecordList bookOf(const QList<QByteArray>& values, int field = FieldId::City) {
    // Builds records up to the summarised field and no further. The field must be at least 1,
    // since field 0 holds the company name.
    RecordList list;
    int seq = 0;
    for (const QByteArray& v : values) {
        auto rec = std::make_unique<AddressRecord>(++seq);
        rec->append("Firm " + QByteArray::number(seq));
        if (v != kShort) {
            // Empty texts fill the fields between, because append() adds at the end of the record.
            // For City, field 5, four of them put the value at the right index; a short record
            // skips this and stops after field 0.
            for (int k = 1; k < field; ++k)
                rec->append({});
            rec->append(v);
        }
        // The list takes ownership of the record here, so it must be complete before it is filed.
        list.file(std::move(rec));
    }
    return list;
}

// "value count percent" per item, for compact comparison.
QStringList lines(const SummaryTable& t) {
    // Joins each item into one text. A count that disagrees with its printed text adds an extra
    // line, which no expected list contains, so the comparison fails.
    QStringList out;
    for (const SummaryItem& i : t.items()) {
        out << QString::fromLatin1(i.value + '|' + i.countText + '|' + i.percentText);
        if (i.count != i.countText.toInt())
            out << QStringLiteral("count text differs");
    }
    return out;
}

} // namespace

class TestSummaryTable : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void counting_data() {
        QTest::addColumn<QList<QByteArray>>("values");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QByteArray>("total");

        // The total of an empty book is printed as "00", while the number itself is 0.
        QTest::newRow("empty book") << QList<QByteArray>{} << QStringList{} << QByteArray("00");
        QTest::newRow("three alike, one empty")
            << QList<QByteArray>{"Oslo", "Oslo", "", "Oslo"}
            << QStringList{"Oslo|3|75.0", "Unknown|1|25.0"} << QByteArray("4");
        // "Saint-Jean-sur-R" is exactly 16 characters, so the first two values fall together and
        // are listed under that cut text. The third has 15 characters and stays apart: 1 and 2 of
        // 3 give 33.3 and 66.7.
        QTest::newRow("alike in the first 16 characters")
            << QList<QByteArray>{"Saint-Jean-sur-Richelieu", "Saint-Jean-sur-Rxyz",
                                 "Saint-Jean-sur-"}
            << QStringList{"Saint-Jean-sur-|1|33.3", "Saint-Jean-sur-R|2|66.7"} << QByteArray("3");
        // Values are ordered by character code, so Zug stands before bergen, and Oslo and oslo are
        // counted separately.
        QTest::newRow("capitals sort first, case apart")
            << QList<QByteArray>{"oslo", "Oslo", "Zug", "bergen"}
            << QStringList{"Oslo|1|25.0", "Zug|1|25.0", "bergen|1|25.0", "oslo|1|25.0"}
            << QByteArray("4");
        // An empty field, a record that ends too early and the typed word all count as Unknown: 3
        // of 4 records, 75.0 percent.
        QTest::newRow("typed Unknown, empty and missing fields are one")
            << QList<QByteArray>{"Unknown", "", kShort, "Bern"}
            << QStringList{"Bern|1|25.0", "Unknown|3|75.0"} << QByteArray("4");
        // 1 of 20 is 5 percent, padded with a space to the width of "95.0" so that the figures
        // line up.
        QTest::newRow("small and whole shares")
            << QList<QByteArray>{"A", "B", "B", "B", "B", "B", "B", "B", "B", "B",
                                 "B", "B", "B", "B", "B", "B", "B", "B", "B", "B"}
            << QStringList{"A|1| 5.0", "B|19|95.0"} << QByteArray("20");
        QTest::newRow("one record")
            << QList<QByteArray>{"Graz"} << QStringList{"Graz|1|100.0"} << QByteArray("1");
    }
    void counting() {
        QFETCH(QList<QByteArray>, values);
        QFETCH(QStringList, expected);
        QFETCH(QByteArray, total);
        const RecordList book = bookOf(values);
        SummaryTable t;
        t.build(book, FieldId::City);
        QCOMPARE(lines(t), expected);
        QCOMPARE(t.totalText(), total);
        // The total counts records and not distinct values, including those without the field.
        QCOMPARE(t.total(), int(values.size()));
    }

    void everyFieldOfTheChoices() {
        // Each choice gets a book with its value in that very field, so a choice reading another
        // field would find no X. Unknown sorts before X.
        for (const SummaryChoice& c : SummaryTable::choices()) {
            const RecordList book = bookOf({"X", ""}, c.field);
            SummaryTable t;
            t.build(book, c.field);
            QCOMPARE(lines(t), (QStringList{"Unknown|1|50.0", "X|1|50.0"}));
        }
        QCOMPARE(SummaryTable::choiceOfRadio(101)->heading, "State/Pronvince");
        QCOMPARE(SummaryTable::choiceOfRadio(103)->chartTitle, "Types - Contacts");
        // An id that belongs to no choice gives null, so callers have to test the result before
        // using it.
        QVERIFY(!SummaryTable::choiceOfRadio(106));
    }

    void rebuildingStartsOver() {
        SummaryTable t;
        t.build(bookOf({"A", "A"}), FieldId::City);
        // If the counts were not cleared, A would stand at 3 here. Each book is a temporary that
        // is gone after its statement, so the table must hold its own texts to be read afterwards.
        t.build(bookOf({"A"}), FieldId::City);
        QCOMPARE(lines(t), QStringList{"A|1|100.0"});
        QCOMPARE(t.totalText(), QByteArray("1"));
    }

    void columnsEndEveryLine() {
        SummaryTable t;
        t.build(bookOf({"Oslo", "", "Oslo"}), FieldId::City);
        // The last line ends with CR LF like the others, and an item has the same line number in
        // all three columns, so they can be shown side by side.
        QCOMPARE(t.valueColumn(), QByteArray("Oslo\r\nUnknown\r\n"));
        QCOMPARE(t.countColumn(), QByteArray("2\r\n1\r\n"));
        QCOMPARE(t.percentColumn(), QByteArray("66.7\r\n33.3\r\n"));
        SummaryTable empty;
        empty.build(RecordList(), FieldId::City);
        QCOMPARE(empty.valueColumn(), QByteArray());
    }

    void printedRows() {
        SummaryTable t;
        t.build(bookOf({"Oslo", "", "Oslo", "Oslo"}), FieldId::City);
        // A row of one blank cell separates the items from the totals. The 100.0% there is fixed
        // text, as it also appears when nothing was counted.
        const std::vector<std::vector<QByteArray>> expected = {
            {"Oslo", "3", "75.0"},
            {"Unknown", "1", "25.0"},
            {" "},
            {"            Totals:", "4", "100.0%"},
        };
        QCOMPARE(t.printRows(), expected);
        // This table was never built, and it prints the same totals row as an empty book.
        SummaryTable empty;
        const std::vector<std::vector<QByteArray>> none = {{" "},
                                                           {"            Totals:", "00", "100.0%"}};
        QCOMPARE(empty.printRows(), none);
    }

    // On paper the heading row is italic and underlined and the columns are
    // 12, 6 and 6 widths of "W"; in the file every cell is padded to twice that.
    void printedTableAndTextFile() {
        SummaryTable t;
        t.build(bookOf({"Oslo", "", "Oslo", "Oslo", "Saint-Jean-sur-Richelieu"}, FieldId::State),
                FieldId::State);
        // Lines are 50 high and a "W" is 25 wide, so the columns are 12 x 25 = 300 and 6 x 25 =
        // 150 units.
        const test::FixedMetrics font(50, 25);
        SummaryPrintout p(t, *SummaryTable::choiceOfRadio(101), font);
        QCOMPARE(p.document().title(), QByteArray("Printing Summary"));

        // The text is written before setup() is called, so the file does not depend on a page
        // layout.
        QBuffer file;
        file.open(QIODevice::WriteOnly);
        p.document().writeText(file);
        // Cells are padded to 24, 12 and 12 characters, the last one of a row too. The separating
        // row has a single cell and so ends after 24. The shares are of 5 records: 3 give 60.0 and
        // 1 gives 20.0.
        QCOMPARE(file.data(), QByteArray("State/Pronvince         Count       Percent     \r\n"
                                         "Oslo                    3           60.0        \r\n"
                                         "Saint-Jean-sur-R        1           20.0        \r\n"
                                         "Unknown                 1           20.0        \r\n"
                                         "                        \r\n"
                                         "            Totals:     5           100.0%      \r\n"));

        // Heading, three values, blank row and totals are six rows of 50, or 300 units, so one
        // page is enough. Pages are numbered from 1.
        p.document().setup(font, 3300);
        QCOMPARE(p.document().pageCount(), 1);
        const PageDrawing page = p.document().page(1);
        const auto italic = StyleCode::ItalicUnderlined;
        const auto plain = StyleCode::None;
        // Each entry gives left, top, width, height, style and text. A gap of 50 follows each
        // column: 300 + 50 = 350 and 350 + 150 + 50 = 550.
        const PageDrawing expected = {
            {0, 0, 300, 50, italic, "State/Pronvince"},
            {350, 0, 150, 50, italic, "Count"},
            {550, 0, 150, 50, italic, "Percent"},
            {0, 50, 300, 50, plain, "Oslo"},
            {350, 50, 150, 50, plain, "3"},
            {550, 50, 150, 50, plain, "60.0"},
            {0, 100, 300, 50, plain, "Saint-Jean-sur-R"},
            {350, 100, 150, 50, plain, "1"},
            {550, 100, 150, 50, plain, "20.0"},
            {0, 150, 300, 50, plain, "Unknown"},
            {350, 150, 150, 50, plain, "1"},
            {550, 150, 150, 50, plain, "20.0"},
            {0, 200, 300, 50, plain, " "},
            {0, 250, 300, 50, plain, "            Totals:"},
            {350, 250, 150, 50, plain, "5"},
            {550, 250, 150, 50, plain, "100.0%"},
        };
        QCOMPARE(page, expected);

        // An empty book prints its "00".
        SummaryTable empty;
        SummaryPrintout none(empty, SummaryTable::choices().front(), font);
        QBuffer emptyFile;
        emptyFile.open(QIODevice::WriteOnly);
        none.document().writeText(emptyFile);
        QCOMPARE(emptyFile.data(),
                 QByteArray("City                    Count       Percent     \r\n"
                            "                        \r\n"
                            "            Totals:     00          100.0%      \r\n"));
    }

    void fieldChangesWaitForTheChart() {
        const RecordList book = [] {
            RecordList l;
            for (int i = 0; i < 3; ++i) {
                auto rec = std::make_unique<AddressRecord>(i + 1);
                // City is field 5 and the state field 6. The first record gets BC and the other
                // two ON, so summarising by state gives a different table than by city.
                rec->setTexts({"Firm", {}, {}, {}, {}, "Oslo", i ? "ON" : "BC"});
                l.file(std::move(rec));
            }
            return l;
        }();
        // The model is given the book's address, so the book must exist as long as the model is
        // used. open() then builds the table for City, the field it starts with.
        SummaryModel m(&book);
        m.open();
        QCOMPARE(m.field(), int(FieldId::City));
        QCOMPARE(lines(m.table()), QStringList{"Oslo|3|100.0"});

        // While a chart is open the field is frozen: the choice is refused, the field stays City
        // and no second chart's data is handed out.
        m.setChartOpen(true);
        QVERIFY(!m.chooseRadio(101));
        QCOMPARE(m.field(), int(FieldId::City));
        QVERIFY(!m.chartData(true));

        m.setChartOpen(false);
        // The same choice is accepted once the chart is closed, and it rebuilds the table at once;
        // 1 and 2 of 3 records give 33.3 and 66.7.
        QVERIFY(m.chooseRadio(101));
        QCOMPARE(lines(m.table()), (QStringList{"BC|1|33.3", "ON|2|66.7"}));
        QCOMPARE(m.chartTitle(), QByteArray("States/Provinces - Contacts"));
        // An unknown id is refused even with no chart open.
        QVERIFY(!m.chooseRadio(202));

        // Without a book, open() leaves the table empty, and an empty table has no data to chart.
        SummaryModel none(nullptr);
        none.open();
        QVERIFY(none.table().isEmpty());
        QVERIFY(!none.chartData(true));
    }

    void chartData_data() {
        QTest::addColumn<QList<QByteArray>>("values");
        QTest::addColumn<bool>("valueOrder");
        QTest::addColumn<QStringList>("expected");
        // The towns give Bern 1, Aarau 2, Chur 2 and Zug 3. Ordering by value runs from the
        // largest down, and the tie between Aarau and Chur is settled by name.
        const QList<QByteArray> towns = {"Bern",  "Aarau", "Chur", "Chur",
                                         "Aarau", "Zug",   "Zug",  "Zug"};
        QTest::newRow("by value, ties alphabetical")
            << towns << true << QStringList{"Zug=3", "Aarau=2", "Chur=2", "Bern=1"};
        QTest::newRow("by name") << towns << false
                                 << QStringList{"Aarau=2", "Bern=1", "Chur=2", "Zug=3"};
        // Labels are 12 characters: values alike that far add up.
        QTest::newRow("alike in 12 characters")
            << QList<QByteArray>{"Kristiansand N", "Kristiansand S", "Kristiansand S", "Bodo"}
            << true << QStringList{"Kristiansand=3", "Bodo=1"};
    }
    void chartData() {
        QFETCH(QList<QByteArray>, values);
        QFETCH(bool, valueOrder);
        QFETCH(QStringList, expected);
        const RecordList book = bookOf(values);
        SummaryModel m(&book);
        m.open();
        const std::optional<ChartData> data = m.chartData(valueOrder);
        // chartData() returns an optional, so it is checked before being dereferenced below.
        QVERIFY(data);
        QStringList got;
        double sum = 0;
        for (const ChartItem& i : data->items()) {
            got << QString::fromLatin1(i.label) + QLatin1Char('=') + QString::number(i.value);
            sum += i.value;
        }
        QCOMPARE(got, expected);
        // Merging equal labels must not lose records, so the chart's values add up to the table's
        // total. The values are small whole numbers, which a double holds exactly.
        QCOMPARE(sum, double(m.table().total()));
    }
};

QTEST_APPLESS_MAIN(TestSummaryTable)
#include "tst_summarytable.moc"
