// A label sheet at work: which label of which sheet a run's labels take from
// a start label on, where a label's text may go (rectangles, rounded corners,
// circles), how lines are cut and left out so that nothing leaves the label,
// and the pages of a whole run.

#include "settings/LabelCatalog.h"
#include "settings/LabelPrintout.h"
#include "tests/settings/InstalledCatalog.h"
#include "tests/support/FakePrinter.h"

#include <QLineF>
#include <QTest>

using namespace vb;
using vb::test::installedProduct;

namespace {

// A sheet of 2 × 2 one-inch labels, an inch apart, from the paper's corner.
LabelTemplate square(double margin = -1, double corner = 0) {
    // All lengths are in points, 72 to the inch. The default margin of -1 means that the product
    // gives none, which is not the same as a margin of 0. Without a margin or corner the first
    // label covers 72 to 144 both across and down, and the expected areas below are worked out
    // from that box.
    LabelTemplate t;
    t.brand = "Acme";
    t.part = "1";
    t.paperId = "A4";
    t.pageWidth = 595;
    t.pageHeight = 842;
    t.width = 72;
    t.height = 72;
    t.cornerRadius = corner;
    t.markupMargin = margin;
    t.layouts = {{2, 2, 72, 72, 72, 72}};
    return t;
}

// 300 dpi: 25 dots a character, 50 a line.
const test::FixedMetrics kFont(50, 25);

// Tells whether a drawn text stays within an area. Both the clip box and the text itself count:
// the box must lie in the area, and the text must be no wider than the box.
bool inside(const DrawnText& t, const QRectF& area, int dpi) {
    // The area is in points and the text in printer dots. At 300 dpi a point is 300 / 72, about
    // 4.17 dots, so a left edge of 76.5 points lies at dot 318.75.
    const double k = dpi / 72.0;
    return t.x >= area.left() * k && t.y >= area.top() * k &&
           t.x + t.clipWidth <= area.right() * k && t.y + t.clipHeight <= area.bottom() * k &&
           kFont.width(t.text) <= t.clipWidth;
}

} // namespace

using Place = LabelSheet::Place;

// Follows a label from its place on the sheet, through the area its text may use and the lines
// drawn there, to the pages of a whole run. Starts count from 1, as a user counts labels, while
// the places and label indexes returned by LabelSheet count from 0. Geometry is checked in points,
// drawn text in dots.
class TestLabelSheet : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void places_data() {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("sheet");
        QTest::addColumn<int>("label");
        // Avery 5160: 30 a sheet.
        QTest::newRow("the first label") << 1 << 0 << 0 << 0;
        QTest::newRow("started at 5") << 5 << 0 << 0 << 4;
        // Start 5 is index 4, and 4 + 25 = 29 is the last index on a sheet of 30.
        QTest::newRow("the last of the first sheet") << 5 << 25 << 0 << 29;
        // 4 + 26 = 30 is one past the sheet, so it wraps to label 0 of sheet 1.
        QTest::newRow("a new sheet") << 5 << 26 << 1 << 0;
        QTest::newRow("the 31st from 5") << 5 << 30 << 1 << 4;
        // The start is held to 30 before the labels are counted from it, so this is index 29 and
        // not a later sheet.
        QTest::newRow("a start beyond the sheet: its last label") << 99 << 0 << 0 << 29;
        // A start of 0 counts as 1. With n = 1 that gives index 1, the second label.
        QTest::newRow("a start before the first: the first") << 0 << 1 << 0 << 1;
    }
    void places() {
        QFETCH(int, start);
        QFETCH(int, n);
        QFETCH(int, sheet);
        QFETCH(int, label);
        const LabelSheet s(*installedProduct("Avery", "5160"));
        QCOMPARE(s.place(n, start), (Place{sheet, label}));
    }

    void sheetsOfARun_data() {
        QTest::addColumn<int>("labels");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("sheets");
        QTest::addColumn<int>("next");
        // A run without labels uses no sheet and leaves the start where it was.
        QTest::newRow("none") << 0 << 5 << 0 << 5;
        QTest::newRow("one") << 1 << 1 << 1 << 2;
        QTest::newRow("a full sheet") << 30 << 1 << 1 << 1;
        // The 4 places skipped and the 31 labels make 35: two sheets, with 5 places taken on the
        // second, so the next start is 6.
        QTest::newRow("31 from label 5") << 31 << 5 << 2 << 6;
        // 4 + 26 fills the sheet exactly. No second sheet is begun, and the next start goes back
        // to 1 instead of 31.
        QTest::newRow("the rest of a sheet") << 26 << 5 << 1 << 1;
        QTest::newRow("one more") << 27 << 5 << 2 << 2;
    }
    void sheetsOfARun() {
        QFETCH(int, labels);
        QFETCH(int, start);
        QFETCH(int, sheets);
        QFETCH(int, next);
        const LabelSheet s(*installedProduct("Avery", "5160"));
        QCOMPARE(s.sheetCount(labels, start), sheets);
        QCOMPARE(s.nextStart(labels, start), next);
    }

    void textAreas_data() {
        QTest::addColumn<LabelTemplate>("product");
        QTest::addColumn<QRectF>("area"); // of the first label
        // 1/16 inch is 4.5 points, taken off each side: 72 + 4.5 = 76.5, and 72 - 9 = 63.
        QTest::newRow("no margin given: 1/16 inch") << square() << QRectF(76.5, 76.5, 63, 63);
        QTest::newRow("the product's margin") << square(9) << QRectF(81, 81, 54, 54);
        QTest::newRow("a margin of nothing") << square(0) << QRectF(72, 72, 72, 72);
        // The text's corner stays on the arc of a corner rounded by 36 points.
        const double cut = 36 * (1 - 1 / std::sqrt(2.0));
        // The cut is about 10.54 points, more than the margin of 4.5, so the cut sets the inset:
        // the area starts near 82.54 and is about 50.91 wide.
        QTest::newRow("rounder corners than the margin")
            << square(4.5, 36) << QRectF(72 + cut, 72 + cut, 72 - 2 * cut, 72 - 2 * cut);
        // Two margins of 40 are more than the 72 points of the label. The area must come out
        // empty, not with a negative size.
        QTest::newRow("a margin wider than the label") << square(40) << QRectF();
        LabelTemplate round = square(6);
        round.shape = LabelTemplate::Shape::Round;
        // The circle of radius 36 - 6, and the square it holds.
        const double half = 30 / std::sqrt(2.0);
        // The centre is at 72 + 36 = 108 and half is about 21.21, so the area runs from about
        // 86.79 to 129.21 both ways.
        QTest::newRow("round") << round << QRectF(108 - half, 108 - half, 2 * half, 2 * half);
    }
    void textAreas() {
        QFETCH(LabelTemplate, product);
        QFETCH(QRectF, area);
        const QRectF got = LabelSheet(product).textArea(0);
        // Compared with a tolerance because the square roots in the expected areas are not exact.
        QVERIFY2(qAbs(got.left() - area.left()) < 1e-9 && qAbs(got.top() - area.top()) < 1e-9 &&
                     qAbs(got.width() - area.width()) < 1e-9 &&
                     qAbs(got.height() - area.height()) < 1e-9,
                 qPrintable(QString("%1 %2 %3 %4")
                                .arg(got.left())
                                .arg(got.top())
                                .arg(got.width())
                                .arg(got.height())));
    }

    // Avery 5160 at 300 dpi: the text of the first label runs from dot 66
    // to 815 across (29 characters of 25) and from dot 169 to 431 down (5
    // lines of 50).
    void linesOnALabel_data() {
        QTest::addColumn<QByteArrayList>("lines");
        QTest::addColumn<QByteArrayList>("drawn");
        QTest::newRow("all fit") << QByteArrayList{"Arden Books", "1 Quay St", "Hull"}
                                 << QByteArrayList{"Arden Books", "1 Quay St", "Hull"};
        // The area is 815 - 66 = 749 dots wide. 29 characters take 725, and a 30th would make 750,
        // one dot too many.
        QTest::newRow("cut at the margin") << QByteArrayList{QByteArray(40, 'W'), "Hull"}
                                           << QByteArrayList{QByteArray(29, 'W'), "Hull"};
        QTest::newRow("exactly the width")
            << QByteArrayList{QByteArray(29, 'W')} << QByteArrayList{QByteArray(29, 'W')};
        // 431 - 169 = 262 dots hold five lines of 50. A sixth would need 300, so it is left out
        // whole instead of being drawn in part.
        QTest::newRow("six lines: the last left out")
            << QByteArrayList{"1", "2", "3", "4", "5", "6"}
            << QByteArrayList{"1", "2", "3", "4", "5"};
    }
    void linesOnALabel() {
        QFETCH(QByteArrayList, lines);
        QFETCH(QByteArrayList, drawn);
        const LabelSheet s(*installedProduct("Avery", "5160"));
        const PageDrawing texts = s.texts(0, lines, kFont, 300);
        // Compared first, because a failure here ends the test before the loop can index past the
        // expected lines.
        QCOMPARE(int(texts.size()), int(drawn.size()));
        for (size_t k = 0; k < texts.size(); ++k) {
            QCOMPARE(texts[k].text, drawn[qsizetype(k)]);
            QCOMPARE(texts[k].x, 66);
            QCOMPARE(texts[k].y, 169 + int(k) * 50);
            // The clip box spans the whole text area, however short the line is.
            QCOMPARE(texts[k].clipWidth, 815 - 66);
            QVERIFY(inside(texts[k], s.textArea(0), 300));
        }
    }

    // On a small round label only what the square inside its circle holds.
    void aRoundLabel() {
        const LabelSheet s(*installedProduct("Endisch", "6500020x"));
        const PageDrawing texts =
            s.texts(9, {"Arden Books Ltd", "1 Quay St", "Hull", "HU1 2AB"}, kFont, 300);
        QVERIFY(!texts.empty());
        // Two of the four lines fit in the square; the others are left out, as on a rectangular
        // label.
        QCOMPARE(int(texts.size()), 2);
        for (const DrawnText& t : texts)
            QVERIFY(inside(t, s.textArea(9), 300));
        const QRectF box = s.label(9);
        // The label's box is in points, so centre and radius are both scaled to dots before they
        // are compared with the text.
        const QPointF centre = box.center() * (300 / 72.0);
        const double radius = box.width() / 2 * (300 / 72.0);
        // A text box can lie within the label's bounding box and still stick out of the circle. So
        // the distance of each of its four corners from the centre is measured against the radius.
        for (const DrawnText& t : texts)
            for (const QPointF corner :
                 {QPointF(t.x, t.y), QPointF(t.x + t.clipWidth, t.y),
                  QPointF(t.x, t.y + t.clipHeight), QPointF(t.x + t.clipWidth, t.y + t.clipHeight)})
                QVERIFY(QLineF(centre, corner).length() <= radius);
    }

    void aLabelWithNoRoom() {
        // The same margin of 40 as in textAreas(): with an empty area there is nowhere to put even
        // one line.
        const LabelSheet s(square(40));
        QVERIFY(s.texts(0, {"Arden Books"}, kFont, 300).empty());
        // A font taller than the label draws nothing.
        QVERIFY(LabelSheet(square())
                    .texts(0, {"Arden Books"}, test::FixedMetrics(400, 25), 300)
                    .empty());
    }

    // 31 labels from label 5 on Avery 5160: 26 on the first sheet, 5 on the
    // second, each in its own label.
    void pagesOfARun() {
        std::vector<LabelPrintout::Block> blocks;
        for (int i = 0; i < 31; ++i)
            blocks.push_back({"Company " + QByteArray::number(i), "Town"});
        const LabelPrintout run(LabelSheet(*installedProduct("Avery", "5160")), 5, blocks);
        QCOMPARE(run.pageCount(), 2);
        const PageDrawing first = run.page(1, kFont, 300);
        const PageDrawing second = run.page(2, kFont, 300);
        // Each block has two lines that both fit, so the texts come in pairs, and index 2 * k is
        // the "Company" line of the page's label k.
        QCOMPARE(int(first.size()), 2 * 26);
        QCOMPARE(int(second.size()), 2 * 5);
        QCOMPARE(first.front().text, QByteArray("Company 0"));
        QCOMPARE(second.front().text, QByteArray("Company 26"));
        const LabelSheet& s = run.sheet();
        // The first sheet starts at label 5, index 4, and its 26 labels reach index 29.
        for (int k = 0; k < 26; ++k)
            QVERIFY(inside(first[size_t(2 * k)], s.textArea(4 + k), 300));
        // The start label counts for the first sheet only; the second begins at index 0.
        for (int k = 0; k < 5; ++k)
            QVERIFY(inside(second[size_t(2 * k)], s.textArea(k), 300));
        // Pages count from 1, and one past the last is empty rather than an error.
        QVERIFY(run.page(3, kFont, 300).empty());
    }
};

QTEST_MAIN(TestLabelSheet)
#include "tst_labelsheet.moc"
