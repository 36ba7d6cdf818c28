// The two printable documents: pagination of report lines, table pages with
// their headings, what reaches paper and what reaches a text file.

#include "reports/LinePrintout.h"
#include "reports/ReportFile.h"
#include "reports/TablePrintout.h"
#include "tests/support/FakePrinter.h"
#include "tests/support/ScriptedMessages.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace vb;
using vb::test::FixedMetrics;

namespace {

// "\f" in a fixture line stands for the form-feed line.
ReportPages pagesOf(const QList<QByteArrayList>& lists) {
    ReportPages pages;
    // Anything a new ReportPages starts with is dropped, so list i of the result is exactly list i
    // of the fixture and the page counts below depend on nothing else.
    pages.lists.clear();
    for (const QByteArrayList& l : lists)
        pages.lists.emplace_back(l.begin(), l.end());
    return pages;
}

// Counts from 1, so numbered(8) gives "line1" to "line8". The texts differ so that a lost,
// repeated or swapped line shows up in the comparison.
QByteArrayList numbered(int n, const char* prefix = "line") {
    QByteArrayList out;
    for (int i = 1; i <= n; ++i)
        out << prefix + QByteArray::number(i);
    return out;
}

// Returns the bytes just as writeText sends them, so CR LF can be compared directly. No setup is
// needed first: some tests pass a document that was never given metrics or a page height.
QByteArray fileText(const PrintDocument& doc) {
    QBuffer buf;
    buf.open(QIODevice::WriteOnly);
    doc.writeText(buf);
    return buf.data();
}

// Lines per page L = pageHeight / 50.
LinePrintout setUp(const ReportPages& pages, int linesPerPage) {
    LinePrintout doc("Printing Data", pages);
    // The page height is a whole multiple of the line height: 4 lines make 200 units, with no part
    // of a line left over at the foot.
    doc.setup(FixedMetrics(50, 25), linesPerPage * 50);
    return doc;
}

// Page numbers start at 1. Only the texts are kept, in drawing order; tests that care about
// position or style compare the drawn items themselves.
QByteArrayList pageTexts(const PrintDocument& doc, int p) {
    QByteArrayList out;
    for (const DrawnText& t : doc.page(p))
        out << t.text;
    return out;
}

const QByteArray F(1, kFormFeed);

} // namespace

// QTest stores the values of a data column by metatype, and the "lists" column has this type. The
// macro has to stand at global scope.
Q_DECLARE_METATYPE(QList<QByteArrayList>)

class TestPrintouts : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each case on pages of four lines: the lines as printed, " " for filler.
    void pagination_data() {
        // The column names must equal the variable names in the QFETCH lines of pagination(), and
        // each row must stream its values in this order with these types. A mismatch shows only
        // when the test runs.
        QTest::addColumn<QList<QByteArrayList>>("lists");
        QTest::addColumn<QByteArrayList>("printed");
        QTest::addColumn<int>("pages");

        QTest::newRow("short list padded to a page")
            << QList<QByteArrayList>{{"a", "b", "c"}} << QByteArrayList{"a", "b", "c", " "} << 1;
        QTest::newRow("exactly two pages, no third")
            << QList<QByteArrayList>{numbered(8)} << numbered(8) << 2;
        QTest::newRow("form feed mid page fills it")
            << QList<QByteArrayList>{{"a", F, "b"}}
            << QByteArrayList{"a", " ", " ", " ", "b", " ", " ", " "} << 2;
        QTest::newRow("form feed on a page's last line inserts nothing")
            << QList<QByteArrayList>{{"a", "b", "c", F, "d"}}
            << QByteArrayList{"a", "b", "c", " ", "d", " ", " ", " "} << 2;
        // Four lines have already filled page 1. Turning this form feed into fillers would put a
        // blank page between "d" and "e".
        QTest::newRow("form feed at the top of a page is dropped")
            << QList<QByteArrayList>{{"a", "b", "c", "d", F, "e"}}
            << QByteArrayList{"a", "b", "c", "d", "e", " ", " ", " "} << 2;
        // The " " here is a real line of the report, and only the fourth line comes from the form
        // feed. This is how a record ends when records go on separate pages.
        QTest::newRow("last record's form feed leaves no blank page")
            << QList<QByteArrayList>{{"a", "b", " ", F}} << QByteArrayList{"a", "b", " ", " "} << 1;
        QTest::newRow("each page list starts a page")
            << QList<QByteArrayList>{{"a"}, {"b", "c"}}
            << QByteArrayList{"a", " ", " ", " ", "b", "c", " ", " "} << 2;
        // One list without lines gives zero pages, not one page of fillers, so padding must not
        // start before there is a first line.
        QTest::newRow("nothing to print") << QList<QByteArrayList>{{}} << QByteArrayList{} << 0;
    }
    void pagination() {
        QFETCH(QList<QByteArrayList>, lists);
        QFETCH(QByteArrayList, printed);
        QFETCH(int, pages);
        const ReportPages content = pagesOf(lists);
        const LinePrintout doc = setUp(content, 4);
        // Two calls supply the two ends of one range, which works only while pagedLines() refers
        // to the same stored sequence each time.
        QCOMPARE(QByteArrayList(doc.pagedLines().begin(), doc.pagedLines().end()), printed);
        QCOMPARE(doc.pageCount(), pages);
        // Drawing all pages in turn must give back the paged lines, fillers included: a filler is
        // drawn as a " " text, not skipped.
        QByteArrayList drawn;
        for (int p = 1; p <= pages; ++p)
            drawn += pageTexts(doc, p);
        QCOMPARE(drawn, printed);
        // Asking for a page past the last one is allowed and draws nothing. For the row without
        // lines this asks for page 1.
        QVERIFY(doc.page(pages + 1).empty());
    }

    void shortReportPadsPageButNotFile() {
        const ReportPages content = pagesOf({{"one", "two", "three"}});
        const LinePrintout doc = setUp(content, 60);
        QCOMPARE(doc.pagedLines().size(), size_t(60));
        QCOMPARE(doc.pageCount(), 1);
        // The 57 fillers that bring three lines up to a page of 60 belong to the paper only. The
        // file gets the three report lines.
        QCOMPARE(fileText(doc), QByteArray("one\r\ntwo\r\nthree\r\n"));
    }

    void styleCodesSelectVariantsAndAreNotPrinted() {
        // Code and text are separate literals because a hex escape takes in every hex digit that
        // follows: in "\x12City" the C would be read as part of the escape.
        const ReportPages content = pagesOf({{"\x11"
                                              "Paris",
                                              "\x12"
                                              "City",
                                              "plain",
                                              "\x13"
                                              "x",
                                              "\x0e"
                                              "u",
                                              "\x0f"
                                              "i",
                                              "\x10"
                                              "b",
                                              F}});
        // Eight lines a page, so the form feed falls on the last line and prints as one unstyled
        // filler.
        const LinePrintout doc = setUp(content, 8);
        const PageDrawing page = doc.page(1);
        // Codes 0x0e to 0x12 are taken off the text and become its style. 0x13 lies just past
        // them, so on paper it stays in the text, which is drawn unstyled.
        const std::vector<std::pair<StyleCode, QByteArray>> expected = {
            {StyleCode::BoldUnderlined, "Paris"},
            {StyleCode::ItalicUnderlined, "City"},
            {StyleCode::None, "plain"},
            {StyleCode::None, "\x13"
                              "x"},
            {StyleCode::Underlined, "u"},
            {StyleCode::Italic, "i"},
            {StyleCode::Bold, "b"},
            {StyleCode::None, " "}};
        QCOMPARE(page.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            QCOMPARE(page[i].style, expected[i].first);
            QCOMPARE(page[i].text, expected[i].second);
            QCOMPARE(page[i].x, 0);
            QCOMPARE(page[i].y, int(i) * 50);
            // Report lines carry a clip width of 0, unlike table cells, which carry the width of
            // their column.
            QCOMPARE(page[i].clipWidth, 0);
        }
        // The file drops every control character, so 0x13 goes too and "x" remains. The form feed
        // line loses its only character and is left as an empty line, hence the second CR LF at
        // the end.
        QCOMPARE(fileText(doc), QByteArray("Paris\r\nCity\r\nplain\r\nx\r\nu\r\ni\r\nb\r\n\r\n"));
    }

    void styledFontVariants_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("weight");
        QTest::addColumn<bool>("italic");
        QTest::addColumn<bool>("underline");
        // The decimal codes 14 to 18 are the bytes 0x0e to 0x12 used in the fixtures. 19 checks
        // the upper end of the range: the font must come back plain.
        QTest::newRow("14 underlined") << 14 << 400 << false << true;
        QTest::newRow("15 italic") << 15 << 400 << true << false;
        QTest::newRow("16 bold") << 16 << 700 << false << false;
        QTest::newRow("17 bold underlined") << 17 << 700 << false << true;
        QTest::newRow("18 italic underlined") << 18 << 400 << true << true;
        QTest::newRow("19 is no code") << 19 << 400 << false << false;
    }
    void styledFontVariants() {
        QFETCH(int, code);
        const FontRecord base = FontRecord::defaultReportFont(300, 96);
        // A line holding nothing but the code byte is enough for styleCodeOf, so an empty styled
        // line still has its style.
        const QByteArray text(1, char(code));
        const FontRecord f = styledFont(base, styleCodeOf(text));
        QTEST(int(f.weight), "weight");
        QTEST(f.italic != 0, "italic");
        QTEST(f.underline != 0, "underline");
        // A style may change only weight, italic and underline. A different height would break the
        // fixed line spacing that pagination counts on.
        QCOMPARE(f.height, base.height);
        QCOMPARE(f.faceName(), base.faceName());
    }

    // Columns of 4 and 2 characters ("W" 25 wide), pages of 4 lines: a
    // heading and three rows.
    void tablePagesRepeatTheHeading() {
        // Only the first heading starts with a style code, yet both cells are expected in italic
        // underlined: the code in a row's first cell styles the whole row.
        const ColumnSet columns = {ReportColumn::make("\x12"
                                                      "Company",
                                                      4, 25),
                                   ReportColumn::make("City", 2, 25)};
        std::vector<ReportRow> rows;
        for (int i = 1; i <= 5; ++i)
            rows.push_back({"r" + QByteArray::number(i), "c"});
        // The fourth row is the first one on page 2, since 200 / 50 gives four lines and the
        // heading takes one of them.
        rows[3] = {"\x11"
                   "grp"}; // a row of one cell
        TablePrintout doc("Printing Data", rows, columns);
        doc.setup(FixedMetrics(50, 25), 200);
        QCOMPARE(doc.pageCount(), 2);

        const PageDrawing p1 = doc.page(1);
        // Two heading cells and three rows of two cells make 8 texts. The second column starts at
        // 150: 4 * 25 for the first column plus a gap of 50.
        QCOMPARE(p1.size(), size_t(8));
        QCOMPARE(p1[0], (DrawnText{0, 0, 100, 50, StyleCode::ItalicUnderlined, "Company"}));
        QCOMPARE(p1[1], (DrawnText{150, 0, 50, 50, StyleCode::ItalicUnderlined, "City"}));
        QCOMPARE(p1[2], (DrawnText{0, 50, 100, 50, StyleCode::None, "r1"}));
        QCOMPARE(p1[7], (DrawnText{150, 150, 50, 50, StyleCode::None, "c"}));

        const PageDrawing p2 = doc.page(2);
        // Two headings, the single "grp" cell and the two cells of r5 make 5. The missing second
        // cell draws nothing, so index 3 is already r5, on the third line at y 100.
        QCOMPARE(p2.size(), size_t(5));
        QCOMPARE(p2[0].text, QByteArray("Company"));
        QCOMPARE(p2[0].y, 0);
        QCOMPARE(p2[2], (DrawnText{0, 50, 100, 50, StyleCode::BoldUnderlined, "grp"}));
        QCOMPARE(p2[3].text, QByteArray("r5"));
        QCOMPARE(p2[3].y, 100);
    }

    void tableCellCutOnPaperWholeInFile() {
        const ColumnSet columns = {ReportColumn::make("\x12"
                                                      "City",
                                                      3, 25),
                                   ReportColumn::make("Zip", 2, 25)};
        const std::vector<ReportRow> rows = {{"Ljubljana", "1000"}, {"Oslo"}, {"Rome", "00100"}};
        TablePrintout doc("Printing Data", rows, columns);
        doc.setup(FixedMetrics(50, 25), 3300);
        const PageDrawing page = doc.page(1);
        // Index 2 is the first cell after the two headings. The text is handed over whole, 9
        // characters or 225 units, and only the clip width of 3 * 25 = 75 cuts it.
        QCOMPARE(page[2].text, QByteArray("Ljubljana"));
        QCOMPARE(page[2].clipWidth, 75);
        // In the file the 3 character column is padded to 6 and the 2 character one to 4. Longer
        // texts are neither cut nor set apart, so "Ljubljana" runs into "1000", and a row of one
        // cell ends after its own padding.
        QCOMPARE(fileText(doc), QByteArray("City  Zip \r\n"
                                           "Ljubljana1000\r\n"
                                           "Oslo  \r\n"
                                           "Rome  00100\r\n"));
    }

    void printedWidthCountsTheGaps() {
        // Gaps stand only between columns: none for zero or one column, one of 50 units for two.
        QCOMPARE(TablePrintout::printedWidth({}), 0);
        QCOMPARE(TablePrintout::printedWidth({ReportColumn::make("A", 2, 25)}), 50);
        QCOMPARE(TablePrintout::printedWidth(
                     {ReportColumn::make("A", 2, 25), ReportColumn::make("B", 4, 25)}),
                 50 + 50 + 100);
    }

    // A file written in many pieces keeps every line as it is, without its
    // control characters wherever they stand, each line followed by CR LF.
    void largeFileKeepsEveryLine_data() {
        QTest::addColumn<QByteArrayList>("lines");
        QByteArrayList mixed;
        for (int i = 0; i < 60000; ++i) {
            QByteArray line = QByteArray::number(i) + QByteArray(i % 70, 'x');
            // Control characters go at the front, in the middle, at the end and at both ends; case
            // 4 leaves an empty line and remainder 5 an unchanged one. For i = 1 the line "1x"
            // becomes "1", 0x01, "x" and must be written as "1x" again.
            switch (i % 6) {
            case 0:
                line.prepend('\x12');
                break;
            case 1:
                line.insert(line.size() / 2, '\x01');
                break;
            case 2:
                line.append("\x0e\x1f");
                break;
            case 3:
                line = '\x11' + line + '\x10';
                break;
            case 4:
                line.clear();
                break;
            }
            mixed << line;
        }
        QTest::newRow("short and long lines past many pieces") << mixed;
        // 3 << 20 is 3145728 bytes in one line. Every 9973rd byte from index 0 on is a style code,
        // 316 in all, and each must vanish without losing its neighbours.
        QByteArray longLine(3 << 20, 'a');
        for (qsizetype i = 0; i < longLine.size(); i += 9973)
            longLine[i] = '\x12';
        QTest::newRow("a line longer than a piece") << QByteArrayList{"before", longLine,
                                                                      "\x11"
                                                                      "after",
                                                                      ""};
    }
    void largeFileKeepsEveryLine() {
        QFETCH(QByteArrayList, lines);
        QByteArray expected;
        for (QByteArray line : lines) {
            // The cast matters where char is signed: bytes from 0x80 up would compare as negative
            // and be removed along with the control characters. Each line is a copy, so the
            // fixture itself stays unchanged.
            line.removeIf([](char c) { return static_cast<unsigned char>(c) < 32; });
            expected += line + "\r\n";
        }
        const ReportPages content = pagesOf({lines});
        QCOMPARE(fileText(LinePrintout("Printing Data", content)), expected);
    }

    void writeToFileReplacesOrReports() {
        QTemporaryDir dir;
        const ReportPages content = pagesOf({{"x"}});
        const LinePrintout doc("Printing Data", content);
        test::ScriptedMessages messages;
        const QString path = dir.filePath("report.txt");
        QVERIFY(writeToFile(doc, path, messages));
        QFile f(path);
        // Opened without the Text flag, so line ends are read as they are on disk and CR LF is
        // really checked.
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("x\r\n"));

        // An empty path fails without a word to the user; only a path that cannot be created
        // brings up a message.
        QVERIFY(!writeToFile(doc, QString(), messages));
        QCOMPARE(messages.shown().size(), 0);

        // The expected message is scripted before the call that shows it. The folder "missing"
        // does not exist and writeToFile does not create it, so opening the file fails.
        messages.expect("Could not create a file!", "ERROR");
        QVERIFY(!writeToFile(doc, dir.filePath("missing/report.txt"), messages));
        QCOMPARE(messages.pending(), 0);
        QCOMPARE(messages.shown().front().style, MsgStyle::IconInformation);
    }
};

QTEST_GUILESS_MAIN(TestPrintouts)
#include "tst_printouts.moc"
