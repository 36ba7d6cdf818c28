// The label catalogue as Debian's glabels-data installs it: products read
// with their papers, units and equivalents, the label rectangles of a sheet
// in the order a user counts them, and what is left out; then small files
// that show how templates that cannot be printed are passed over.

#include "settings/LabelCatalog.h"
#include "settings/LabelSheet.h"
#include "tests/settings/InstalledCatalog.h"

#include <QBuffer>
#include <QPointF>
#include <QTest>

using namespace vb;
using vb::test::installedCatalog;
using vb::test::installedProduct;

namespace {

// An absolute tolerance of a millionth of a point: lengths turned from inches or millimetres carry
// rounding errors, and it also holds where the expected value is 0, which a purely relative
// comparison could not allow for.
bool near(double a, double b) {
    return qAbs(a - b) < 1e-6;
}

// Points in an inch, and below it in a millimetre: the 210 mm of A4 make 210 * 72 / 25.4, about
// 595.28 points.
constexpr double kIn = 72;
constexpr double kMm = 72 / 25.4;

// A catalogue of one templates file on the installed papers.
LabelCatalog catalogOf(const QByteArray& templates) {
    // The papers are read first, as templates name them by id, and finish comes after both: an
    // equivalent may name a template further down, so it cannot be settled before that one is
    // read.
    LabelCatalog c;
    QBuffer papers;
    // setData has no effect on an open QBuffer, so the content has to be set before open.
    papers.setData("<Glabels-paper-sizes>"
                   "<Paper-size id=\"A4\" width=\"210mm\" height=\"297mm\"/>"
                   "<Paper-size id=\"US-Letter\" width=\"8.5in\" height=\"11in\"/>"
                   "</Glabels-paper-sizes>");
    papers.open(QIODevice::ReadOnly);
    c.readPaperSizes(papers);
    QBuffer in;
    in.setData("<?xml version=\"1.0\"?>\n<Glabels-templates>" + templates + "</Glabels-templates>");
    in.open(QIODevice::ReadOnly);
    c.readTemplates(in);
    c.finish();
    return c;
}

// The defaults make a template that is offered: labels of an inch, two by two, an inch apart on
// A4. A text given for label or layout replaces the whole default, so attributes it leaves out,
// such as x0 and y0, are missing from the XML. size is the id of a paper.
QByteArray rectangle(const QByteArray& part,
                     const QByteArray& label = "width=\"1in\" height=\"1in\"",
                     const QByteArray& layout = "nx=\"2\" ny=\"2\" x0=\"0\" y0=\"0\" dx=\"1in\" "
                                                "dy=\"1in\"",
                     const QByteArray& size = "A4", const QByteArray& category = "label") {
    return "<Template brand=\"Acme\" part=\"" + part + "\" size=\"" + size +
           "\"><Meta category=\"" + category + "\"/><Label-rectangle id=\"0\" " + label +
           "><Layout " + layout + "/></Label-rectangle></Template>";
}

QStringList parts(const LabelCatalog& c) {
    QStringList out;
    for (const LabelTemplate& t : c.products())
        out << t.part;
    return out;
}

} // namespace

using Places = QList<QPair<int, QPointF>>;

// The tests up to the sorting use the installed glabels-data through installedCatalog; lengths and
// the tests after it use texts and paths written here, so their results do not depend on the
// package. Places pairs a label's index, from 0, with its top left corner in points.
class TestLabelCatalog : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        // A failure in initTestCase ends the run before the other tests, so a machine without the
        // package gets this one message rather than a failure in each lookup.
        QVERIFY2(!LabelCatalog::standardFolder().isEmpty(), "glabels-data is installed");
        // Every template of the package, equivalents included.
        QCOMPARE(installedCatalog().templateCount(), 1756);
    }

    void productsOfTheCatalogue_data() {
        QTest::addColumn<QString>("brand");
        QTest::addColumn<QString>("part");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSizeF>("paper");
        QTest::addColumn<bool>("round");
        QTest::addColumn<QSizeF>("label");
        QTest::addColumn<double>("margin");
        // The places are samples, not the whole sheet. Labels count from 0, across and then down:
        // with the three columns of Avery 5160 index 3 starts the second row, at 0.5 + 1 = 1.5 in,
        // and 29 is the third label of the tenth.
        QTest::addColumn<Places>("places");

        const QSizeF letter(8.5 * kIn, 11 * kIn);
        const QSizeF a4(210 * kMm, 297 * kMm);
        // Inches; three across and ten down, the last label at the bottom right.
        QTest::newRow("Avery 5160")
            << "Avery"
            << "5160"
            << "Avery 5160 — Address Labels (US-Letter, 30 per sheet)" << letter << false
            << QSizeF(2.625 * kIn, 1 * kIn) << 0.0625 * kIn
            << Places{{0, {0.15625 * kIn, 0.5 * kIn}},
                      {1, {(0.15625 + 2.78125) * kIn, 0.5 * kIn}},
                      {3, {0.15625 * kIn, 1.5 * kIn}},
                      {29, {(0.15625 + 2 * 2.78125) * kIn, 9.5 * kIn}}};
        // An equivalent of 7160, which is written in points.
        QTest::newRow("Avery L7160") << "Avery"
                                     << "L7160"
                                     << "Avery L7160 — Mailing labels (A4, 21 per sheet)" << a4
                                     << false << QSizeF(181.4, 108.0) << 5.0
                                     << Places{{0, {21.2, 43.9}},
                                               {2, {21.2 + 2 * 187.2, 43.9}},
                                               {20, {21.2 + 2 * 187.2, 43.9 + 6 * 108.0}}};
        // This product has to come out with the label size and grid of 5160. Index 29 is row 9,
        // column 2 counted from 0, thus 0.15625 + 2 * 2.78125 = 5.71875 in across and 0.5 + 9 =
        // 9.5 in down.
        QTest::newRow("an equivalent in the 5160 family")
            << "Avery"
            << "8160"
            << "Avery 8160 — Address Labels (US-Letter, 30 per sheet)" << letter << false
            << QSizeF(2.625 * kIn, 1 * kIn) << 0.0625 * kIn
            << Places{{29, {(0.15625 + 2 * 2.78125) * kIn, 9.5 * kIn}}};
        // Millimetres, round, and no margin of its own: 1/16 inch.
        QTest::newRow("round, millimetres")
            << "Endisch"
            << "6500020x"
            << "Endisch 6500020x — Round labels (A4, 96 per sheet)" << a4 << true
            << QSizeF(20 * kMm, 20 * kMm) << kIn / 16
            << Places{{0, {16.25 * kMm, 14.75 * kMm}},
                      {8, {16.25 * kMm, (14.75 + 22.5) * kMm}},
                      {95, {(16.25 + 7 * 22.5) * kMm, (14.75 + 11 * 22.5) * kMm}}};
        // Bare numbers are points; two grids, one under the other.
        QTest::newRow("two layouts, points")
            << "Stomper"
            << "PRO Zip"
            << "Stomper PRO Zip — PRO CD Labels 2-up (Face only) (US-Letter, 4 per sheet)" << letter
            << false << QSizeF(168, 142) << 5.0
            << Places{{0, {407, 68}}, {1, {407, 210}}, {2, {37, 440}}, {3, {37, 582}}};
        // Two grids whose rows alternate: counted down the sheet, not grid by grid.
        QTest::newRow("two layouts, interleaved")
            << "Online Labels"
            << "OL9600 (spin label)"
            << "Online Labels OL9600 (spin label) — Digital video labels (US-Letter, 6 per sheet)"
            << letter << false << QSizeF(3.8667 * kIn, 0.3333 * kIn) << kIn / 16
            << Places{{0, {2.31665 * kIn, 3.14 * kIn}},  {1, {2.31665 * kIn, 3.723 * kIn}},
                      {2, {2.31665 * kIn, 6.307 * kIn}}, {3, {2.31665 * kIn, 6.89 * kIn}},
                      {4, {2.31665 * kIn, 9.474 * kIn}}, {5, {2.31665 * kIn, 10.057 * kIn}}};
        // A roll: its paper is its own size.
        QTest::newRow("a paper of its own")
            << "Brother"
            << "DK-1201"
            << "Brother DK-1201 — Standard Address Labels 29mm x 90mm (29 × 90 mm, 1 per sheet)"
            << QSizeF(82, 255) << false << QSizeF(82, 255) << kIn / 16 << Places{{0, {0, 0}}};
    }
    void productsOfTheCatalogue() {
        QFETCH(QString, brand);
        QFETCH(QString, part);
        QFETCH(QString, name);
        QFETCH(QSizeF, paper);
        QFETCH(bool, round);
        QFETCH(QSizeF, label);
        QFETCH(double, margin);
        QFETCH(Places, places);

        const LabelTemplate* t = installedProduct(brand, part);
        QVERIFY2(t, qPrintable(brand + ' ' + part));
        QCOMPARE(t->displayName(), name);
        QVERIFY2(near(t->pageWidth, paper.width()) && near(t->pageHeight, paper.height()),
                 qPrintable(QString("%1 x %2").arg(t->pageWidth).arg(t->pageHeight)));
        QCOMPARE(t->shape == LabelTemplate::Shape::Round, round);
        QVERIFY(near(t->margin(), margin));
        // LabelSheet turns the grids of the template into rectangles, so the loop tests its
        // numbering as well as the catalogue's lengths. A wrong order shows as a right size at a
        // wrong place, which the message prints.
        const LabelSheet sheet(*t);
        for (const auto& [i, origin] : places) {
            const QRectF r = sheet.label(i);
            QVERIFY2(near(r.left(), origin.x()) && near(r.top(), origin.y()) &&
                         near(r.width(), label.width()) && near(r.height(), label.height()),
                     qPrintable(QString("label %1 at %2, %3 size %4 x %5")
                                    .arg(i)
                                    .arg(r.left())
                                    .arg(r.top())
                                    .arg(r.width())
                                    .arg(r.height())));
        }
    }

    // Only rectangular and round labels of the mail and label categories.
    void whatIsOffered_data() {
        QTest::addColumn<QString>("brand");
        QTest::addColumn<QString>("part");
        QTest::addColumn<bool>("offered");
        QTest::newRow("CD labels") << "SheetLabels"
                                   << "SL113" << false;
        QTest::newRow("elliptical") << "Endisch"
                                    << "6406342x" << false;
        QTest::newRow("business cards") << "Avery"
                                        << "5371" << false;
        // This one names a product that is itself an equivalent, so the lookup has to follow more
        // than one step; whatIsOffered then compares its grids with those of 4102.
        QTest::newRow("an equivalent of an equivalent") << "Herma"
                                                        << "10801" << true;
        QTest::newRow("mail, rectangular") << "Avery"
                                           << "5163" << true;
        // Its corners read as no length: square ones.
        QTest::newRow("corners of no length") << "Online Labels"
                                              << "OL320 (rectangle)" << true;
    }
    void whatIsOffered() {
        QFETCH(QString, brand);
        QFETCH(QString, part);
        QFETCH(bool, offered);
        QCOMPARE(installedCatalog().find(brand, part) >= 0, offered);
        // Reached only after the comparison above has passed, so the product is in the catalogue
        // when its corner radius is read.
        if (part == "OL320 (rectangle)")
            QCOMPARE(installedProduct(brand, part)->cornerRadius, 0.0);
        if (part == "10801")
            QCOMPARE(installedProduct(brand, part)->layouts,
                     installedProduct(brand, "4102")->layouts);
    }

    void sortedByMakerThenPart() {
        const std::vector<LabelTemplate>& all = installedCatalog().products();
        // Keeps the loop below from passing on an empty or nearly empty catalogue. compare must be
        // below 0 for each pair of neighbours, so two that compare equal fail as well as two in
        // the wrong order.
        QVERIFY(all.size() > 800);
        for (size_t i = 1; i < all.size(); ++i)
            QVERIFY2(LabelCatalog::compare(all[i - 1], all[i]) < 0,
                     qPrintable(all[i - 1].displayName() + " / " + all[i].displayName()));
        // Numbers by value.
        QVERIFY(installedCatalog().find("Avery", "850") < installedCatalog().find("Avery", "5160"));
        // As text "15160" would come before "5160", since '1' is less than '5', and "5160" before
        // "850"; by value the order is 850, 5160, 15160.
        QVERIFY(installedCatalog().find("Avery", "5160") <
                installedCatalog().find("Avery", "15160"));
    }

    void lengths_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("points"); // negative: no length
        // 72 points to the inch: 2.625 * 72 = 189. 63.5 mm are 2.5 in, thus 180, and a pica is 12
        // points.
        QTest::newRow("inches") << "2.625in" << 189.0;
        QTest::newRow("millimetres") << "63.5mm" << 180.0;
        QTest::newRow("centimetres") << "0.7cm" << 7 * kMm;
        QTest::newRow("points") << "9pt" << 9.0;
        QTest::newRow("picas") << "2pc" << 24.0;
        QTest::newRow("no unit: points") << "181.4" << 181.4;
        QTest::newRow("spaces") << " 3 mm " << 3 * kMm;
        // The e belongs to the number, so the unit starts at "pt" and not at the first letter.
        QTest::newRow("exponent") << "1e2pt" << 100.0;
        QTest::newRow("unit only") << "in" << -1.0;
        QTest::newRow("unknown unit") << "5ft" << -1.0;
        QTest::newRow("empty") << "" << -1.0;
        // Number parsers often accept "nan", and the value in the next row lies beyond the largest
        // double; both must be refused, as no sheet can be laid out from them.
        QTest::newRow("not a number") << "nan" << -1.0;
        QTest::newRow("beyond any number") << "1e999in" << -1.0;
    }
    void lengths() {
        QFETCH(QString, text);
        QFETCH(double, points);
        const std::optional<double> v = LabelCatalog::length(text);
        if (points < 0) {
            QVERIFY(!v);
        } else {
            QVERIFY(v);
            QVERIFY2(near(*v, points), qPrintable(QString::number(*v)));
        }
    }

    // Templates that cannot be printed as written are passed over, and the
    // rest of the file is read.
    void templatesLeftOut_data() {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<QStringList>("offered");
        // Stands behind the bad template in the rows up to the last two, so it also shows that
        // reading goes on after one. The last two put it first.
        const QByteArray good = rectangle("good");
        QTest::newRow("unknown paper")
            << rectangle("p", "width=\"1in\" height=\"1in\"", "nx=\"1\" ny=\"1\"", "A9") + good
            << QStringList{"good"};
        QTest::newRow("a width of no length")
            << rectangle("w", "width=\"wide\" height=\"1in\"") + good << QStringList{"good"};
        QTest::newRow("no height") << rectangle("h", "width=\"1in\"") + good << QStringList{"good"};
        QTest::newRow("an empty grid")
            << rectangle("g", "width=\"1in\" height=\"1in\"", "nx=\"0\" ny=\"3\"") + good
            << QStringList{"good"};
        QTest::newRow("labels on one another")
            << rectangle("o", "width=\"1in\" height=\"1in\"", "nx=\"3\" ny=\"1\" dx=\"0\"") + good
            << QStringList{"good"};
        // 200 * 200 are 40,000 labels, and at a point each they cover 200 by 200 points, well
        // inside A4. So it is their number that rules them out, not the size of the paper.
        QTest::newRow("more labels than any sheet")
            << rectangle("m", "width=\"1pt\" height=\"1pt\"",
                         "nx=\"200\" ny=\"200\" dx=\"1pt\" dy=\"1pt\"") +
                   good
            << QStringList{"good"};
        QTest::newRow("a business card")
            << rectangle("c", "width=\"1in\" height=\"1in\"", "nx=\"1\" ny=\"1\"", "A4", "card") +
                   good
            << QStringList{"good"};
        // The copy comes before the template it names and still gets its size, 72 points wide, as
        // the test checks for each product. It is listed first because copy sorts before good, not
        // because of its place in the file.
        QTest::newRow("an equivalent named later")
            << "<Template brand=\"Acme\" part=\"copy\" equiv=\"good\"/>" + good
            << QStringList{"copy", "good"};
        QTest::newRow("an equivalent of nothing")
            << "<Template brand=\"Acme\" part=\"x\" equiv=\"none\"/>" + good << QStringList{"good"};
        // Following a to b leads back to a, with no grid to be found. The search has to end, and
        // both are dropped.
        QTest::newRow("equivalents in a loop")
            << "<Template brand=\"Acme\" part=\"a\" equiv=\"b\"/>"
               "<Template brand=\"Acme\" part=\"b\" equiv=\"a\"/>" +
                   good
            << QStringList{"good"};
        QTest::newRow("the same part twice: the first holds")
            << good + rectangle("good", "width=\"2in\" height=\"2in\"") << QStringList{"good"};
        // The XML breaks off inside a tag. The template read before the error stays, rather than
        // the whole file being lost.
        QTest::newRow("damaged after the first") << good + "<Template brand=\"Acme\" part=\"x\" "
                                                           "size=\"A4\"><Label-rect"
                                                 << QStringList{"good"};
    }
    void templatesLeftOut() {
        QFETCH(QByteArray, xml);
        QFETCH(QStringList, offered);
        const LabelCatalog c = catalogOf(xml);
        QCOMPARE(parts(c), offered);
        // Of two templates of one part, the first (an inch wide) is kept.
        for (const LabelTemplate& t : c.products())
            QCOMPARE(t.width, 72.0);
    }

    // A paper of no size, or of a size no printer has, carries no labels.
    void papersOfNoSize() {
        // Filled here and not by catalogOf, which brings its own papers. The three templates
        // differ in part and paper alone, so it is the paper that decides: A4 is 0 wide and
        // US-Letter 99999 in high, which leaves A5.
        LabelCatalog c;
        QBuffer papers;
        papers.setData("<Glabels-paper-sizes>"
                       "<Paper-size id=\"A4\" width=\"0mm\" height=\"297mm\"/>"
                       "<Paper-size id=\"US-Letter\" width=\"8.5in\" height=\"99999in\"/>"
                       "<Paper-size id=\"A5\" width=\"148mm\" height=\"210mm\"/>"
                       "</Glabels-paper-sizes>");
        papers.open(QIODevice::ReadOnly);
        c.readPaperSizes(papers);
        QBuffer in;
        in.setData(
            "<Glabels-templates>" +
            rectangle("a4", "width=\"1in\" height=\"1in\"", "nx=\"1\" ny=\"1\"") +
            rectangle("letter", "width=\"1in\" height=\"1in\"", "nx=\"1\" ny=\"1\"", "US-Letter") +
            rectangle("a5", "width=\"1in\" height=\"1in\"", "nx=\"1\" ny=\"1\"", "A5") +
            "</Glabels-templates>");
        in.open(QIODevice::ReadOnly);
        c.readTemplates(in);
        c.finish();
        QCOMPARE(parts(c), QStringList{"a5"});
    }

    void missingFolder() {
        // An empty path and a folder that does not exist both give an empty catalogue, so a caller
        // can tell by isEmpty.
        const LabelCatalog none = LabelCatalog::load(QString());
        QVERIFY(none.isEmpty());
        QCOMPARE(none.templateCount(), 0);
        QVERIFY(LabelCatalog::load("/nonexistent/templates").isEmpty());
    }
};

QTEST_MAIN(TestLabelCatalog)
#include "tst_labelcatalog.moc"
