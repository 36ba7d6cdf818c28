// Chart shapes, legends, paging and the shared scale, computed without a
// screen for the sizes the chart window opens with.

#include "reports/Chart.h"

#include <QTest>
#include <numbers>

using namespace vb;

namespace {

// Items "I01", "I02", … with these values, kept in the order given.
ChartData dataOf(const QList<double>& values) {
    // The false flag keeps items as they were set, so label order and page contents stay
    // predictable. With true, ChartData would sort them by falling value, as data() checks.
    ChartData d(false);
    for (int i = 0; i < values.size(); ++i)
        d.setValue("I" + QByteArray::number(i + 1).rightJustified(2, '0'), values[i]);
    return d;
}

// Equal values of 1 make an "Other" slot's value equal to the number of items it merges, so paging
// results can be read as counts.
QList<double> ones(int n) {
    // Parentheses are required here: with braces the list would hold the two elements n and 1.0
    // instead of n ones.
    return QList<double>(n, 1.0);
}

// Builds a chart that is ready to query. Title and size go in before recalc(), which works out the
// measures from them, so a test that changes the size afterwards must call recalc() again before
// reading a measure.
std::unique_ptr<Chart> chartOf(Chart::Kind kind, const QList<double>& values, int w = 500,
                               int h = 300) {
    auto c = Chart::make(kind, dataOf(values));
    c->setTitle("Types - Contacts");
    c->setSize(w, h);
    c->recalc();
    return c;
}

// Joins each slot as label=value, for example "Other=2". QString::number drops the trailing zeros,
// so a value of 1.0 reads as 1.
QStringList labels(const std::vector<ChartSlot>& slots) {
    QStringList out;
    for (const ChartSlot& s : slots)
        out << QString::fromLatin1(s.label) + QLatin1Char('=') + QString::number(s.value);
    return out;
}

// Takes the strings alone, with their padding blanks. Position and alignment are lost here, so
// tests that care about them check the ChartText fields directly.
QStringList texts(const std::vector<ChartText>& list) {
    QStringList out;
    for (const ChartText& t : list)
        out << QString::fromLatin1(t.text);
    return out;
}

} // namespace

// Each private slot is one test. A slot whose name ends in _data fills a table, and its namesake
// runs once per row, reading the columns by name with QFETCH, so column names and types must match
// in both.
class TestChart : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void data() {
        ChartData byValue(true);
        // The items arrive unsorted and b ties with c at 2. The expected order is by falling
        // value, with b still ahead of c.
        byValue.setValue("b", 2);
        byValue.setValue("a", 5);
        byValue.setValue("c", 2);
        byValue.setValue("d", 3);
        QCOMPARE(byValue.items(), (std::vector<ChartItem>{{"a", 5}, {"d", 3}, {"b", 2}, {"c", 2}}));
        byValue.setValue("b", 4); // replaced and moved
        QCOMPARE(byValue.items(), (std::vector<ChartItem>{{"a", 5}, {"b", 4}, {"d", 3}, {"c", 2}}));
        // addValue() adds to the stored value where setValue() replaces it: c goes from 2 to 6,
        // overtakes a at 5 and moves to the front, while the count stays at 4.
        byValue.addValue("c", 4);
        QCOMPARE(byValue.at(0), (ChartItem{"c", 6}));
        QCOMPARE(byValue.count(), 4);

        ChartData byName(false);
        byName.setValue("z", 1);
        byName.setValue("a", 9);
        // Without sorting, setting an existing name changes the value in place: z keeps its first
        // position and no second z appears.
        byName.setValue("z", 3);
        QCOMPARE(byName.items(), (std::vector<ChartItem>{{"z", 3}, {"a", 9}}));

        // The values are now 6, 5, 4, 3. Both range ends are inclusive and get clipped to the
        // list, so 1 to 99 covers 5, 4, 3 and -5 to 0 covers only the 6. A reversed range gives 0.
        QCOMPARE(byValue.maxInRange(1, 99), 5.0);
        QCOMPARE(byValue.maxInRange(-5, 0), 6.0);
        QCOMPARE(byValue.maxInRange(3, 1), 0.0);
        // Sums run from the index to the end: 4 + 3 = 7 from index 2. A negative index counts as
        // the start, and one past the end gives 0.
        QCOMPARE(byValue.sumFrom(2), 7.0);
        QCOMPARE(byValue.sumFrom(-1), 18.0);
        QCOMPARE(byValue.sumFrom(4), 0.0);
    }

    // Each row: the pages Next walks through until it is back at the start.
    void paging_data() {
        // A page has at most 12 slots. When more than 12 items remain, 11 are shown and the
        // twelfth slot merges the rest as "Other", so the next page starts 11 items further on,
        // not 12.
        QTest::addColumn<int>("count");
        QTest::addColumn<QList<int>>("firsts");
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<QStringList>("lastSlots");
        QTest::newRow("1") << 1 << QList<int>{0} << QStringList{"&Next 12"} << QStringList{"I01=1"};
        QTest::newRow("12") << 12 << QList<int>{0} << QStringList{"&Next 12"}
                            << QStringList{"I12=1"};
        QTest::newRow("13") << 13 << QList<int>{0, 11} << QStringList{"&Next 12", "&First 12"}
                            << QStringList{"Other=2", "I13=1"};
        // The page after the one reaching the last item is the first again,
        // never a page of that one item.
        QTest::newRow("23") << 23 << QList<int>{0, 11} << QStringList{"&Next 12", "&First 12"}
                            << QStringList{"Other=12", "I23=1"};
        // Page 2 starts at index 11 with 14 items left: I12 to I22 take 11 slots and "Other"
        // merges the last 3. Page 3 starts at index 22 and shows just those three.
        QTest::newRow("25") << 25 << QList<int>{0, 11, 22}
                            << QStringList{"&Next 12", "&Next 12", "&First 12"}
                            << QStringList{"Other=14", "Other=3", "I25=1"};
        // The boundary case for page 3: from index 22 exactly 12 items remain, so they fill the
        // page one by one without an "Other".
        QTest::newRow("34") << 34 << QList<int>{0, 11, 22}
                            << QStringList{"&Next 12", "&Next 12", "&First 12"}
                            << QStringList{"Other=23", "Other=12", "I34=1"};
    }
    void paging() {
        QFETCH(int, count);
        QFETCH(QList<int>, firsts);
        QFETCH(QStringList, buttons);
        QFETCH(QStringList, lastSlots);
        auto c = chartOf(Chart::Kind::Bar3D, ones(count));
        QCOMPARE(c->hasPages(), count > 12);
        // Checks a page before moving on. The call to nextPage() after the last expected page must
        // lead back to index 0, which is tested below the loop. A chart with one page simply stays
        // there.
        for (int page = 0; page < firsts.size(); ++page) {
            QCOMPARE(c->first(), firsts[page]);
            QCOMPARE(c->nextLabel(), buttons[page].toLatin1());
            const auto slots = c->pageSlots();
            QCOMPARE(int(slots.size()), std::min(12, count - firsts[page]));
            QCOMPARE(labels(slots).last(), lastSlots[page]);
            QCOMPARE(slots.front().label,
                     "I" + QByteArray::number(firsts[page] + 1).rightJustified(2, '0'));
            // Only the last slot may be "Other". Writing j + 1 on the left avoids subtracting from
            // an unsigned size.
            for (size_t j = 0; j + 1 < slots.size(); ++j)
                QVERIFY(!slots[j].other);
            c->nextPage();
        }
        QCOMPARE(c->first(), 0);
        QCOMPARE(c->nextLabel(), QByteArray("&Next 12"));
    }

    // One bar of 5 in a 500 x 300 window: 224 wide, 48 pixels a unit.
    void singleBar() {
        // The width is 500 - 268 = 232 for the single bar, less a gap of 8, which gives 224. The
        // height is 300 less 30 above and 30 below, so 240 / 5 = 48.
        auto c = chartOf(Chart::Kind::Bar3D, {5});
        QCOMPARE(c->horizontalMeasure(), 224.0);
        QCOMPARE(c->verticalMeasure(), 48.0);
        // The argument is the title's width in pixels, passed in as a number so that no font is
        // needed to compute the layout.
        const ChartDrawing d = c->paint(100);
        QCOMPARE(d.bars.size(), size_t(1));
        const ChartBar& b = d.bars[0];
        QCOMPARE(b.front, (ChartRect{50, 30, 274, 270}));
        // The depth is 4 pixels right and 4 up. The side starts at 273, 269, one pixel inside the
        // front's right and bottom edges of 274 and 270.
        QCOMPARE(b.side, (std::vector<ChartPoint>{{273, 269}, {277, 265}, {277, 26}, {273, 30}}));
        QCOMPARE(b.top, (std::vector<ChartPoint>{{50, 30}, {54, 26}, {277, 26}, {273, 30}}));
        QCOMPARE(b.color, 0xFF0000u);
        QCOMPARE(texts(d.axisTexts), (QStringList{"       5.0", "       2.5", "       0.0"}));
        // The middle label belongs to half the maximum, at y = (30 + 270) / 2 = 150, and is raised
        // by 8.
        QCOMPARE(d.axisTexts[1].y, 150 - 8);
        QCOMPARE(d.axisTexts[1].x, 42);
        QVERIFY(d.axisTexts[1].alignRight);
        QCOMPARE(d.axisLines.front(), (ChartLine{{45, 30}, {45, 270}}));
        QCOMPARE(d.axisLines[3], (ChartLine{{43, 270}, {47, 270}}));
        // The title starts at the margin when it is wider than a bar.
        QCOMPARE(d.title->x, 50 + (224 - 100) / 2);
        // Centring a width of 300 over a bar of 224 would give 50 - 38 = 12, so the left margin of
        // 50 acts as the lower limit.
        QCOMPARE(c->paint(300).title->x, 50);
        QCOMPARE(d.title->color, 0x0000FFu);

        QCOMPARE(d.legendFrame, (ChartRect{285, 20, 485, 20 + 50}));
        QCOMPARE(texts(d.legendLabels), QStringList{"I01"});
        QCOMPARE(texts(d.legendValues), QStringList{"       100.0%"});
        QCOMPARE(d.legendValues[0].x, 285 + 192);
        QCOMPARE(d.totalLabel->text, QByteArray("Total:"));
        QCOMPARE(d.totalValue->text, QByteArray("      5.00"));
        QCOMPARE(d.totalLine, (ChartLine{{315, 50}, {475, 50}}));
    }

    // The front face is the same rectangle as in singleBar(): the 3D kind adds side and top
    // without taking room from the bar.
    void flatBarsHaveNoDepth() {
        auto c = chartOf(Chart::Kind::VerticalBar, {5});
        const ChartDrawing d = c->paint(0);
        QCOMPARE(d.bars[0].front, (ChartRect{50, 30, 274, 270}));
        QVERIFY(d.bars[0].side.empty() && d.bars[0].top.empty());
    }

    // Twelve bars fill one page, each in its own colour, all from one base.
    void twelveBars() {
        QList<double> values;
        for (int i = 12; i >= 1; --i)
            values << i;
        // A height of 323 puts the base line at 293 and leaves 263 pixels for the tallest bar.
        auto c = chartOf(Chart::Kind::Bar3D, values, 500, 323);
        // The legend is 50 high for one row and grows by 15 for each further one: 50 + 11 * 15 =
        // 215.
        QCOMPARE(c->legendHeight(), 215);
        const ChartDrawing d = c->paint(0);
        QCOMPARE(d.bars.size(), size_t(12));
        const double bw = (500.0 - 268) / 12 - 8;
        QCOMPARE(c->horizontalMeasure(), bw);
        for (int j = 0; j < 12; ++j) {
            const ChartBar& b = d.bars[size_t(j)];
            QCOMPARE(b.color, ChartPalette::kColors[j]);
            // The offset is rounded from the full product, so rounding errors don't add up from
            // bar to bar. With a step of 19.33, the second bar starts at 69 and the third at 89.
            QCOMPARE(b.front.left, 50 + nearest(j * (bw + 8)));
            QCOMPARE(b.front.bottom, 293);
            QCOMPARE(b.front.top, 293 - nearest((12 - j) * (263.0 / 12)));
            QCOMPARE(b.side.front(), (ChartPoint{b.front.right - 1, 292}));
        }
        QCOMPARE(d.bars[0].front.top, 30);
        QCOMPARE(d.legendSquares[11].rect, (ChartRect{295, 195, 305, 205}));
        QCOMPARE(d.legendLabels[11].y, 192);
        QCOMPARE(d.totalLabel->y, 217);
        // The twelfth slot must show I12 itself: merging a single item into "Other" would hide its
        // name for nothing.
        QVERIFY(!labels(c->pageSlots()).contains(QStringLiteral("Other=1")));
    }

    void legend_data() {
        QTest::addColumn<QList<double>>("values");
        QTest::addColumn<int>("nexts");
        QTest::addColumn<bool>("percent");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QByteArray>("totalLabel");
        QTest::addColumn<QByteArray>("total");
        QTest::newRow("thirds") << QList<double>{1, 2} << 0 << true
                                << QStringList{"        33.3%", "        66.7%"}
                                << QByteArray("Total:") << QByteArray("      3.00");
        // Only the rows change with the legend mode. The total stays an absolute 3.00, as in the
        // percentage row above.
        QTest::newRow("values") << QList<double>{1, 2} << 0 << false
                                << QStringList{"        1.00", "        2.00"}
                                << QByteArray("Total:") << QByteArray("      3.00");
        // 13 items: page 1 ends in "Other" (items 12 and 13), page 2 shows
        // them with their sub-total; percentages are of the whole.
        QTest::newRow("13, page 1")
            << ones(13) << 0 << true << (QStringList(11, "         7.7%") << "        15.4%")
            << QByteArray("Total:") << QByteArray("     13.00");
        QTest::newRow("13, page 2")
            << ones(13) << 1 << true << QStringList{"         7.7%", "         7.7%"}
            << QByteArray("Sub-Total:") << QByteArray("      2.00");
        QTest::newRow("25, page 3")
            << ones(25) << 2 << false << QStringList{"        1.00", "        1.00", "        1.00"}
            << QByteArray("Sub-Total:") << QByteArray("      3.00");
    }
    void legend() {
        QFETCH(QList<double>, values);
        QFETCH(int, nexts);
        QFETCH(bool, percent);
        QFETCH(QStringList, expected);
        QFETCH(QByteArray, totalLabel);
        QFETCH(QByteArray, total);
        auto c = chartOf(Chart::Kind::Pie, values);
        for (int i = 0; i < nexts; ++i)
            c->nextPage();
        // A new chart shows percentages, so one toggle is enough to get values.
        if (!percent)
            c->toggleShowPercent();
        const ChartDrawing d = c->paint(0);
        QCOMPARE(texts(d.legendValues), expected);
        QCOMPARE(d.totalLabel->text, totalLabel);
        QCOMPARE(d.totalValue->text, total);
        QCOMPARE(d.legendSquares.size(), size_t(expected.size()));
        // Colours go by position on the page, not by item: on page 2 of 13 items, I13 is second
        // and takes the second palette colour.
        QCOMPARE(d.legendSquares.back().color, ChartPalette::kColors[expected.size() - 1]);
    }

    // The first page's maximum, its "Other" included, is every page's scale.
    void sharedScale() {
        QList<double> values{9, 8, 7, 6, 5, 4, 3, 3, 3, 2, 2, 2, 2,
                             1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
        auto c = chartOf(Chart::Kind::Bar3D, values, 500, 323);
        // "Other" merges items 12 to 25 into 16, which beats the largest single item, 9. The scale
        // is therefore 263 / 16 pixels a unit.
        QCOMPARE(c->pageMaximum(), 2.0 + 2 + 12 * 1); // items 12 to 25
        const double scale = c->verticalMeasure();
        QCOMPARE(c->paint(0).bars[11].front.top, 30);
        c->nextPage();
        // On page 2 the highest slot is only 3, the new "Other". Recalculating here must still
        // keep 16, or bars on different pages could not be compared.
        c->recalc();
        QCOMPARE(c->pageMaximum(), 16.0);
        QCOMPARE(c->verticalMeasure(), scale);
        const ChartDrawing page2 = c->paint(0);
        QCOMPARE(page2.bars.front().front.top, 293 - nearest(2 * scale));
        QCOMPARE(texts(page2.axisTexts).front(), QStringLiteral("      16.0"));
        // A switch to the pie and back keeps page, legend mode and scale.
        c->toggleShowPercent();
        // switchTo() moves the data into the new chart and leaves the old one empty, so c must not
        // be used for drawing after this.
        auto pie = c->switchTo(Chart::Kind::Pie);
        QCOMPARE(c->count(), 0);
        pie->recalc();
        auto bars = pie->switchTo(Chart::Kind::Bar3D);
        bars->recalc();
        QCOMPARE(bars->first(), 11);
        QVERIFY(!bars->showPercent());
        QCOMPARE(bars->verticalMeasure(), scale);
        QCOMPARE(bars->title(), QByteArray("Types - Contacts"));
        // A larger window stretches the same scale.
        bars->setSize(600, 400);
        bars->recalc();
        // The new height leaves 400 - 60 = 340 pixels, still divided by the shared maximum of 16.
        QCOMPARE(bars->verticalMeasure(), 340.0 / 16);
    }

    void pie_data() {
        QTest::addColumn<QList<double>>("values");
        QTest::addColumn<QList<double>>("spans"); // in degrees
        // The start and end of a full circle meet on the screen too, yet this slice must be drawn,
        // unlike the sliver below.
        QTest::newRow("one item: the whole disc") << QList<double>{4} << QList<double>{360};
        QTest::newRow("quarters") << QList<double>{1, 2, 1} << QList<double>{90, 180, 90};
        // A sliver whose ends meet on the screen is left out.
        QTest::newRow("sliver") << QList<double>{5000, 1} << QList<double>{360 * 5000.0 / 5001};
        QTest::newRow("13 items, page 1: Other is 2/13")
            << ones(13) << (QList<double>(11, 360.0 / 13) << 720.0 / 13);
    }
    void pie() {
        QFETCH(QList<double>, values);
        QFETCH(QList<double>, spans);
        auto c = chartOf(Chart::Kind::Pie, values);
        QCOMPARE(c->horizontalMeasure(), 0.95 * 240);
        const ChartDrawing d = c->paint(60);
        QCOMPARE(d.title->x, 10 + nearest(228 - 60) / 2);
        QVERIFY(d.bars.empty() && d.axisLines.empty());
        QCOMPARE(d.slices.size(), size_t(spans.size()));
        // Running sum of the spans: each slice must begin exactly where the one before it ended.
        double at = 0;
        for (int j = 0; j < spans.size(); ++j) {
            const ChartSlice& s = d.slices[size_t(j)];
            QCOMPARE(s.bounds, (ChartRect{10, 30, 238, 258}));
            QCOMPARE(s.color, ChartPalette::kColors[j]);
            QVERIFY(qAbs(s.start * 180 / std::numbers::pi - at) < 1e-9);
            QVERIFY(qAbs((s.end - s.start) * 180 / std::numbers::pi - spans[j]) < 1e-9);
            at += spans[j];
        }
        // The segments run clockwise from three o'clock: the first ends below.
        if (spans.size() == 3) {
            // The points run opposite to the angles: "to" lies at the start angle and "from" at
            // the end angle. With centre 124, 144 and radius 114, these are 238, 144 and 124, 258.
            QCOMPARE(d.slices[0].to, (ChartPoint{238, 144}));
            QCOMPARE(d.slices[0].from, (ChartPoint{124, 258}));
        }
    }

    // Without items, painting still returns the title, plus a message in place of bars and legend.
    void emptyChart() {
        auto c = chartOf(Chart::Kind::Bar3D, {});
        const ChartDrawing d = c->paint(10);
        QCOMPARE(d.emptyText, (ChartText{"(Empty chart)", 1, 2}));
        QVERIFY(d.title);
        QVERIFY(d.bars.empty() && !d.legendFrame);
    }
};

// No application object is created, which is enough because the tests only compare computed
// numbers and texts.
QTEST_APPLESS_MAIN(TestChart)
#include "tst_chart.moc"
