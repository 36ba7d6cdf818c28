// Report content: wrapping texts to the printer's width, the order and the
// groups of the book's report in rows and in columns, and the detail page's
// one-record report. Every character is 10 units wide.

#include "reports/LinePrintout.h"
#include "reports/ReportLayout.h"
#include "reports/StyleCode.h"
#include "tests/support/FakePrinter.h"

#include <QBuffer>
#include <QTest>

using namespace vb;
using vb::test::FixedMetrics;

namespace {

// Lines are 50 high, so a width of 200 holds 20 characters and the 2000 used for whole reports
// holds 200, wide enough that nothing wraps there by accident.
const FixedMetrics kFont(50, 10);

// A record of (field, text) pairs; the rest of its 19 fields are empty.
std::unique_ptr<AddressRecord> record(int sequence,
                                      std::initializer_list<std::pair<int, QByteArray>> fields) {
    // Sized to the full field count first, because setTexts gets a text for every field and the
    // pairs are stored by field number. If a field is given twice, the last text wins.
    std::vector<QByteArray> texts(FieldCatalog::kFieldCount);
    for (const auto& [f, t] : fields)
        texts[size_t(f)] = t;
    auto rec = std::make_unique<AddressRecord>(sequence);
    rec->setTexts(texts);
    return rec;
}

// Options printing only these fields.
ReportOptions printing(std::initializer_list<int> fields, int groupBy = -1, int orderBy = 0) {
    // Every field is switched off before the wanted ones are switched on, so the result does not
    // depend on the default fields. The other options keep their defaults, field names among them.
    // A groupBy of -1 means no groups.
    ReportOptions o;
    for (int f = 0; f < FieldCatalog::kFieldCount; ++f)
        o.block.set(f, false);
    for (int f : fields)
        o.block.set(f, true);
    o.groupBy = groupBy;
    o.orderBy = orderBy;
    return o;
}

// Columns and rows are two separate flags, so both have to be changed together to keep exactly one
// of them set.
void inColumns(ReportOptions& o) {
    o.block.set(OptionWord::InColumns, true);
    o.block.set(OptionWord::InRows, false);
}

// Copies each line out of its view, so the result can be compared or kept after the pages are
// gone.
QByteArrayList lines(const ReportPages& pages, size_t list = 0) {
    QByteArrayList out;
    for (QByteArrayView l : pages.lists[list])
        out << l.toByteArray();
    return out;
}

// One text per row, enough to follow the order of records and separators. Calling front() on an
// empty row would be undefined, so such a row counts as an empty text.
QByteArrayList firstCells(const ReportPages& pages) {
    QByteArrayList out;
    for (const ReportRow& r : pages.rows)
        out << (r.empty() ? QByteArray() : r.front());
    return out;
}

const QByteArray B = "\x11";  // bold underlined: a group heading
const QByteArray IU = "\x12"; // italic underlined: a field name
const QByteArray FF = "\x0c";

} // namespace

// The tests go from the inside out: wrapping one text, ordering the records, building a whole book
// as lines or as table rows, and last the report of a single record. The expected lists fix every
// line, blank ones and indents included, so a change of layout shows up in several of them.
class TestReportLayout : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Lines of 20 characters (200 units) unless an indent takes some.
    void wrap_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("indent");
        QTest::addColumn<QByteArrayList>("expected");
        // The indent is written as spaces in front of the text: three of them and "hello" take 80
        // of the 200 units.
        QTest::newRow("fits") << QByteArray("hello") << 3 << QByteArrayList{"   hello"};
        // An empty text still gives one line, made of the indent alone.
        QTest::newRow("empty") << QByteArray() << 3 << QByteArrayList{"   "};
        QTest::newRow("paragraphs") << QByteArray("ab\r\ncd") << 0 << QByteArrayList{"ab", "cd"};
        QTest::newRow("long paragraph then short")
            << QByteArray("aaaa bbbb cccc dddd eeee\r\nff") << 0
            << QByteArrayList{"aaaa bbbb cccc dddd ", "eeee", "ff"};
        // The first four words and their spaces are exactly 20 characters. The space at the break
        // stays at the end of its line and is not carried over.
        QTest::newRow("words, breaking space kept")
            << QByteArray("aaaa bbbb cccc dddd eeee") << 0
            << QByteArrayList{"aaaa bbbb cccc dddd ", "eeee"};
        // Five spaces take 50 units and leave room for 15 characters, just enough for "aaaa bbbb
        // cccc ". Following lines get the same indent.
        QTest::newRow("indent narrows the line")
            << QByteArray("aaaa bbbb cccc dddd eeee") << 5
            << QByteArrayList{"     aaaa bbbb cccc ", "     dddd eeee"};
        // 9 + 1 + 10 characters fill the line exactly, so there is no room for the space after
        // them and it opens the next line instead.
        QTest::newRow("word end exactly at the edge")
            << QByteArray("aaaaaaaaa bbbbbbbbbb ccc") << 0
            << QByteArrayList{"aaaaaaaaa bbbbbbbbbb", " ccc"};
        // Without a space to break at, the text is cut by characters, and then at 19 to a line,
        // not 20: 19 + 19 + 7 = 45.
        QTest::newRow("one long word by characters")
            << QByteArray(45, 'x') << 0
            << QByteArrayList{QByteArray(19, 'x'), QByteArray(19, 'x'), QByteArray(7, 'x')};
        // Breaking at the space would leave just "ab " on the first line. The text is cut by
        // characters instead, so the line gets 3 + 16 = 19 and 14 remain.
        QTest::newRow("short line before a long word goes by characters")
            << QByteArray("ab " + QByteArray(30, 'x')) << 0
            << QByteArrayList{"ab " + QByteArray(16, 'x'), QByteArray(14, 'x')};
        // The first line stops at 19 characters, because "ggg" would bring it to 22. The second
        // stops at 18, because "llll" would bring it to 22 as well.
        QTest::newRow("short words over three lines")
            << QByteArray("a bb ccc dddd e ff ggg hhhh i jj kkk llll m nn ooo pppp") << 0
            << QByteArrayList{"a bb ccc dddd e ff ", "ggg hhhh i jj kkk ", "llll m nn ooo pppp"};
        QTest::newRow("tabs are spaces") << QByteArray("a\tb") << 0 << QByteArrayList{"a b"};
    }
    void wrap() {
        QFETCH(QByteArray, text);
        QFETCH(int, indent);
        ReportPages out;
        // A line already in the list shows that wrapText appends and leaves earlier lines alone.
        out.currentList().push_back("before");
        wrapText(out.currentList(), text, indent, kFont, 200);
        QFETCH(QByteArrayList, expected);
        expected.prepend("before");
        QCOMPARE(lines(out), expected);
    }

    void printListOrder() {
        RecordList book;
        book.appendUnsorted(record(1, {{0, "Acme"}, {2, "Smith"}, {14, "Work"}}));
        book.appendUnsorted(record(2, {{0, "Bolt"}, {2, ""}, {14, "work"}}));
        book.appendUnsorted(record(3, {{0, "Cog"}, {2, "adams"}, {14, "Home"}}));
        book.appendUnsorted(record(4, {{0, "Dent"}, {2, "Smith"}, {14, "WORK"}}));
        book.appendUnsorted(record(5, {{0, "Elm"}, {2, ""}, {14, "Home"}}));
        // Groups by field 14 and orders by field 2 within each group. The result holds pointers to
        // records, so the book has to stay in place while it is used.
        const auto list = ReportLayout::printList(book, 14, 2);
        QList<int> order;
        for (const AddressRecord* r : list)
            order << r->sequence();
        // Home: empty last name first; work (any case): empty, then Smith by sequence.
        QCOMPARE(order, (QList<int>{5, 3, 2, 1, 4}));
    }

    void rowsGroupedByCity() {
        RecordList book;
        book.appendUnsorted(record(1, {{0, "Acme"}, {5, "Paris"}, {9, "111"}}));
        book.appendUnsorted(record(2, {{0, "Bolt"}, {5, ""}, {9, ""}}));
        book.appendUnsorted(record(3, {{0, "Cog"}, {5, "PARIS"}}));
        book.appendUnsorted(record(4, {{0, "Dent"}, {5, "Oslo"}}));
        book.appendUnsorted(record(5, {{0, "Elm"}, {5, " "}}));
        // City is switched on and is also the group field, so its value appears as the group
        // heading and the records below leave it out.
        const ReportOptions options = printing({0, 5, 9}, 5, 0);
        ReportPages pages;
        ReportLayout(options, kFont, 2000, 0).buildBook(book, pages);
        // A city of " " counts as empty and joins the "<EMPTY>" group, whose heading has no style
        // code. An empty phone prints as " ", and one more " " closes each record. Groups differ
        // by case and follow byte order, so "PARIS" comes before "Paris" although Acme sorts
        // before Cog.
        QCOMPARE(lines(pages), (QByteArrayList{"<EMPTY>",
                                               IU + "   Company",
                                               "      Bolt",
                                               IU + "   Phone 1",
                                               " ",
                                               " ",
                                               IU + "   Company",
                                               "      Elm",
                                               IU + "   Phone 1",
                                               " ",
                                               " ",
                                               B + "Oslo",
                                               IU + "   Company",
                                               "      Dent",
                                               IU + "   Phone 1",
                                               " ",
                                               " ",
                                               B + "PARIS",
                                               IU + "   Company",
                                               "      Cog",
                                               IU + "   Phone 1",
                                               " ",
                                               " ",
                                               B + "Paris",
                                               IU + "   Company",
                                               "      Acme",
                                               IU + "   Phone 1",
                                               "      111",
                                               " "}));
    }

    void rowsWithoutNamesOnSeparatePages() {
        RecordList book;
        book.appendUnsorted(record(1, {{0, "Bolt"}, {17, "1997/05/02"}}));
        book.appendUnsorted(record(2, {{0, "Acme"}}));
        ReportOptions options = printing({0, 17});
        options.block.set(OptionWord::FieldNames, false);
        options.block.set(OptionWord::SeparatePages, true);
        ReportPages pages;
        ReportLayout(options, kFont, 2000, 1).buildBook(book, pages);
        // Without names each field is only its value. Acme has no date, so its first " " is the
        // empty field and the second ends the record. Every record is followed by a form feed, the
        // last one too. The stored 1997/05/02 prints as 05/02/1997.
        QCOMPARE(lines(pages),
                 (QByteArrayList{"   Acme", " ", " ", FF, "   Bolt", "   05/02/1997", " ", FF}));
    }

    void longReportStartsNewPageLists() {
        RecordList book;
        // Three lines a record: name, value, blank.
        for (int i = 0; i < 1700; ++i)
            book.appendUnsorted(record(i, {{0, "R" + QByteArray::number(i)}}));
        ReportPages pages;
        ReportLayout(printing({0}), kFont, 2000, 0).buildBook(book, pages);
        // 1700 records of three lines make 5100. The list is changed only between records: 4998
        // lines after 1666 of them are not yet enough, 5001 are, and the other 33 records give the
        // 99 lines of the second list.
        QCOMPARE(pages.lists.size(), size_t(2));
        // 1667 records make 5001 lines; the next record starts a new list.
        QCOMPARE(pages.lists[0].size(), size_t(5001));
        QCOMPARE(pages.lists[1].size(), size_t(99));
        QByteArrayList names;
        for (int i = 0; i < 1700; ++i)
            names << "   R" + QByteArray::number(i);
        // Records are ordered by company as text, so "R10" stands before "R2" and the expected
        // names need the same sort. Index 1 of the second list is the value below the first field
        // name, the 1668th record.
        std::sort(names.begin(), names.end());
        QCOMPARE(pages.lists[1][1], names[1667]);
    }

    // Laid out as it is written, a report passes its full page lists on and
    // keeps only the last; file and pages are those of the report kept whole.
    void reportLaidOutWhenWrittenOrPrinted() {
        RecordList book;
        // Every third record has no city, which gives two groups of uneven size, so the break
        // between lists is also tried in a grouped report.
        for (int i = 0; i < 1700; ++i)
            book.appendUnsorted(
                record(i, {{0, "R" + QByteArray::number(i)}, {5, i % 3 ? "Oslo" : ""}}));
        ReportOptions options = printing({0}, 5);
        options.block.set(OptionWord::SeparatePages, true);
        const ReportLayout layout(options, kFont, 2000, 0);
        ReportPages kept;
        layout.buildBook(book, kept);
        QCOMPARE(kept.lists.size(), size_t(2));

        ReportPages passing;
        std::vector<size_t> passed;
        // With passOn set, a full list goes to this function instead of staying in the pages. Only
        // its size is noted here, since the list itself is not kept.
        passing.passOn = [&](const PageList& list) { passed.push_back(list.size()); };
        layout.buildBook(book, passing);
        // Exactly one call is expected, for the first list. The last list is never passed on, so
        // whoever sets passOn must still deal with what is left in the pages.
        QCOMPARE(passed, std::vector<size_t>{kept.lists[0].size()});
        QCOMPARE(passing.lists.size(), size_t(1));
        QCOMPARE(lines(passing), lines(kept, 1));

        const auto fileText = [](const PrintDocument& doc) {
            QBuffer buf;
            buf.open(QIODevice::WriteOnly);
            doc.writeText(buf);
            return buf.data();
        };
        const LinePrintout whole("Printing Data", kept);
        // The document gets a function instead of finished pages and calls it when it needs the
        // content. It captures layout and book by reference, so both must outlive the document.
        LinePrintout laidOut("Printing Data", [&](ReportPages& pages, WorkProgress* progress) {
            return layout.buildBook(book, pages, progress);
        });
        QCOMPARE(fileText(laidOut), fileText(whole));
        LinePrintout paged("Printing Data", kept);
        paged.setup(kFont, 60 * 50);
        // The same document has already written its file, so the layout must be able to start
        // again from the book and still give the same pages.
        laidOut.setup(kFont, 60 * 50);
        QCOMPARE(laidOut.pageCount(), paged.pageCount());
        QVERIFY(laidOut.pagedLines() == paged.pagedLines());
    }

    void columnsGroupedKeepTheGroupField() {
        RecordList book;
        book.appendUnsorted(record(1, {{0, "Acme"}, {5, "Paris"}}));
        book.appendUnsorted(record(2, {{0, "Bolt"}, {5, ""}}));
        ReportOptions options = printing({0, 5}, 5);
        inColumns(options);
        ReportPages pages;
        ReportLayout(options, kFont, 2000, 0).buildBook(book, pages);
        // Each of the two groups puts a row with the single cell " " before its records, which
        // makes 2 + 2 rows. Unlike the report in rows, the city stays in its column, with " " for
        // an empty one.
        QCOMPARE(pages.rows.size(), size_t(4));
        QCOMPARE(pages.rows[0], ReportRow{" "});
        QCOMPARE(pages.rows[1], (ReportRow{"Bolt", " "}));
        QCOMPARE(pages.rows[2], ReportRow{" "});
        QCOMPARE(pages.rows[3], (ReportRow{"Acme", "Paris"}));
        // A report in columns fills only the rows; the line list is there but stays empty.
        QVERIFY(pages.lists.front().empty());
    }

    void everyRecordOnceUnderItsOwnValue() {
        RecordList book;
        const QByteArrayList cities = {"Rome", "rome", "", "Oslo", "ROME", "Zagreb", "Oslo"};
        for (int i = 0; i < cities.size(); ++i)
            book.appendUnsorted(record(i, {{0, "C" + QByteArray::number(i)}, {5, cities[i]}}));
        ReportOptions options = printing({0}, 5);
        inColumns(options);
        ReportPages pages;
        ReportLayout(options, kFont, 2000, 0).buildBook(book, pages);
        // Seven records in six groups, each after its " " row, make 13 cells. Byte order puts
        // capitals first: ROME, Rome, Zagreb and only then rome. The city decides the groups
        // although its own column is not printed.
        QCOMPARE(firstCells(pages), (QByteArrayList{" ", "C2", " ", "C3", "C6", " ", "C4", " ",
                                                    "C0", " ", "C5", " ", "C1"}));
    }

    void oneRecordFromTheDetailPage() {
        ReportLayout::Texts texts;
        texts[0] = "Acme";
        texts[5] = "Oslo";
        texts[17] = "05/02/1997";
        // Grouping by city is asked for but has no effect on a single record: City keeps its place
        // among the fields and there is no group heading.
        ReportOptions options = printing({0, 1, 5, 17}, 5);
        ReportPages pages;
        ReportLayout(options, kFont, 2000, 0).buildRecord(texts, pages);
        // Outside a group, names have no indent and values have three spaces. The empty First
        // prints as " ", no blank line closes the record, and the date is printed just as it was
        // passed in.
        QCOMPARE(lines(pages),
                 (QByteArrayList{IU + "Company", "   Acme", IU + "First", " ", IU + "City",
                                 "   Oslo", IU + "Date", "   05/02/1997"}));
        inColumns(options);
        ReportPages row;
        ReportLayout(options, kFont, 2000, 0).buildRecord(texts, row);
        // In columns the record is one row, without the " " row that a group in the book's report
        // would put before it.
        QCOMPARE(row.rows.size(), size_t(1));
        QCOMPARE(row.rows[0], (ReportRow{"Acme", " ", "Oslo", "05/02/1997"}));
    }
};

QTEST_GUILESS_MAIN(TestReportLayout)
#include "tst_reportlayout.moc"
