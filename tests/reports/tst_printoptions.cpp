// The print-options dialog's rules: opening, the layout rule and the Notes
// state it restores, the checks of OK with the width test, record mode, and
// applying a loaded template. The fake printer's "W" is 25 units wide on a
// page 2400 units wide (3300 in landscape).

#include "core/FieldCatalog.h"
#include "reports/LinePrintout.h"
#include "reports/PrintOptionsModel.h"
#include "reports/TablePrintout.h"
#include "tests/support/FakePrinter.h"
#include "tests/support/ScriptedMessages.h"

#include <QTest>

using namespace vb;
using vb::test::FakePage;
using vb::test::ScriptedMessages;

namespace {

// Drives PrintOptionsModel through a small helper that owns the settings, the scripted messages
// and a fake printer, then checks box states, stored settings and refusals. A typical test opens
// the model over the settings, clicks or sets boxes, and calls accept where OK matters; a message
// is scripted with expect before the call that should show it. The settings outlive a reopening,
// so a second open shows what the first dialog left behind. The font test also runs the line and
// table printouts, to tie the model's verdict to what lands on a page.
const QByteArray kTooWide =
    "Report too Wide! Select less columns, choose smaller font, or switch to Landscape.";
const QByteArray kNoField = "Please, select at least one field.";
const QByteArray kTallForRows =
    "The font is too large for the page: not one line fits. Choose a smaller font.";
const QByteArray kTallForColumns = "The font is too large for the page: a heading and one row do "
                                   "not fit. Choose a smaller font, or print in rows.";

// Members are destroyed in reverse order, so the model goes before the printer, messages and
// settings it was built on; keep that order when adding one. In the tests, d. reaches this helper
// and d-> the model.
struct Dialog {
    ReportSettings settings;
    ScriptedMessages messages;
    std::unique_ptr<PrinterDevice> printer;
    std::unique_ptr<PrintOptionsModel> model;

    explicit Dialog(bool recordMode = false, FakePage page = {}, ReportOptions options = {}) {
        // The options go in before open, because the model takes its opening state from them.
        settings.options = options;
        open(recordMode, page);
    }
    void open(bool recordMode = false, FakePage page = {}) {
        // The old model was built on the old printer, so it must go before the next line replaces
        // that printer.
        model.reset();
        printer = std::make_unique<PrinterDevice>(PrinterFlavor::Report, settings.orientations,
                                                  std::make_unique<test::FakePrinterPort>(page));
        model = std::make_unique<PrintOptionsModel>(settings, *printer, messages, recordMode,
                                                    QStringLiteral("/nonexistent/data.rpt"));
    }
    PrintOptionsModel& operator*() { return *model; }
    PrintOptionsModel* operator->() { return model.get(); }
};

// Clears first, then ticks. noFields also sets the remembered Notes state to off, and a tick on a
// greyed box is ignored, so asking for Notes in columns leaves it off.
void onlyFields(PrintOptionsModel& m, std::initializer_list<int> fields) {
    m.noFields();
    for (int f : fields)
        m.setChecked(f, true);
}

} // namespace

class TestPrintOptions : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void openingFromTheOptions() {
        ReportOptions options;
        options.groupBy = 14;
        options.orderBy = 7; // not offered: Company
        options.block.set(3, false);
        Dialog d(false, {}, options);
        // An empty font record makes the next open put in the default report font, which is
        // checked below; the dialog has to be opened again for that.
        d.settings.font.setDescription(FontRecord());
        d.open();
        QCOMPARE(d->groupPosition(), 4);
        QCOMPARE(d->orderPosition(), 0);
        QVERIFY(!d->box(3).checked);
        QVERIFY(d->box(OptionWord::Portrait).checked);
        QVERIFY(d->box(OptionWord::Landscape).enabled);
        QVERIFY(d->box(OptionWord::SeparatePages).enabled);
        QCOMPARE(d.settings.font.description(), FontRecord::defaultReportFont(300, 96));

        FakePage fixed;
        fixed.canTurn = false;
        // Record mode on a page that cannot turn: the group and order lists are off, and the group
        // position is -1 instead of falling back to 0.
        d.open(true, fixed);
        QVERIFY(!d->box(OptionWord::Landscape).enabled);
        QVERIFY(!d->listsEnabled());
        QCOMPARE(d->groupPosition(), -1);
        QVERIFY(!d->box(OptionWord::SeparatePages).enabled);
        // Going back to rows normally enables SeparatePages again, as layoutRule shows. In record
        // mode it must stay greyed through the round trip.
        d->clickInColumns();
        d->clickInRows();
        QVERIFY(!d->box(OptionWord::SeparatePages).enabled);
    }

    void controlIds() {
        QCOMPARE(PrintOptionsModel::controlId(0), 100);
        QCOMPARE(PrintOptionsModel::controlId(18), 118);
        QCOMPARE(PrintOptionsModel::controlId(OptionWord::SeparatePages), 125);
        QCOMPARE(PrintOptionsModel::controlId(OptionWord::FieldNames), 131);
        QCOMPARE(PrintOptionsModel::controlId(OptionWord::InRows), 122);
        QCOMPARE(PrintOptionsModel::wordOf(129), int(OptionWord::Landscape));
        // Control numbers have gaps: 126 lies between the numbers of two words but belongs to
        // none, so the lookup gives -1 and callers must test for it.
        QCOMPARE(PrintOptionsModel::wordOf(126), -1);
    }

    void layoutRule() {
        Dialog d;
        d->toggle(OptionWord::SeparatePages);
        // Columns force three boxes at once: Notes and SeparatePages are cleared and greyed, while
        // FieldNames is ticked and greyed. Going back to rows brings Notes back from a remembered
        // state, not from the cleared box.
        d->clickInColumns();
        QCOMPARE(d->box(OptionWord::Notes).checked, false);
        QCOMPARE(d->box(OptionWord::Notes).enabled, false);
        QCOMPARE(d->box(OptionWord::FieldNames).checked, true);
        QCOMPARE(d->box(OptionWord::FieldNames).enabled, false);
        QCOMPARE(d->box(OptionWord::SeparatePages).checked, false);
        QCOMPARE(d->box(OptionWord::SeparatePages).enabled, false);
        d->toggle(OptionWord::Notes); // greyed: no effect
        QVERIFY(!d->box(OptionWord::Notes).checked);
        d->clickInRows();
        QCOMPARE(d->box(OptionWord::Notes).checked, true);
        QCOMPARE(d->box(OptionWord::Notes).enabled, true);
        QCOMPARE(d->box(OptionWord::SeparatePages).enabled, true);
    }

    // What Notes comes back to when the layout returns to In Rows.
    void restoredNotes_data() {
        QTest::addColumn<bool>("openedWithNotes");
        QTest::addColumn<QString>("step");
        QTest::addColumn<bool>("restored");
        QTest::newRow("opened on") << true << "" << true;
        QTest::newRow("opened off") << false << "" << false;
        // The click turns the box off, yet Notes comes back on, because only the opening state,
        // All Fields and No Fields set what is remembered.
        QTest::newRow("a click on Notes does not count") << true << "toggle" << true;
        QTest::newRow("All Fields") << false << "all" << true;
        QTest::newRow("No Fields") << true << "none" << false;
        QTest::newRow("All Fields in columns") << false << "columns-all" << true;
    }
    void restoredNotes() {
        QFETCH(bool, openedWithNotes);
        QFETCH(QString, step);
        ReportOptions options;
        options.block.set(OptionWord::Notes, openedWithNotes);
        Dialog d(false, {}, options);
        if (step == "toggle")
            d->toggle(OptionWord::Notes);
        if (step == "all")
            d->allFields();
        if (step == "none")
            d->noFields();
        d->clickInColumns();
        // This step has to follow the switch to columns. All Fields leaves the greyed Notes box
        // unticked but sets the remembered state, so a dialog opened with Notes off still shows it
        // ticked once back in rows.
        if (step == "columns-all") {
            d->allFields();
            QVERIFY(!d->box(OptionWord::Notes).checked);
        }
        d->clickInRows();
        QTEST(d->box(OptionWord::Notes).checked, "restored");
    }

    void okChecksAndStores() {
        Dialog d;
        d->noFields();
        d.messages.expect(kNoField, "Warning");
        QVERIFY(!d->accept());
        QCOMPARE(d.messages.shown().back().style, MsgStyle::IconStop);

        d->setChecked(2, true);
        // Positions count entries in the lists, while the options store field numbers: group
        // position 3 is stored as 8 and order position 9 as 16.
        d->setGroupPosition(3);
        d->setOrderPosition(9);
        d->clickLandscape();
        d->clickPortrait();
        QVERIFY(d->accept());
        QCOMPARE(d.settings.options.groupBy, 8);
        QCOMPARE(d.settings.options.orderBy, 16);
        QVERIFY(d.settings.options.block.isOn(2));
        QVERIFY(!d.settings.options.block.isOn(0));
        QVERIFY(!d.settings.orientations.reportLandscape);

        d.open(true);
        QVERIFY(d->accept());
        // In record mode the group position is -1; accept must not store that over the choice made
        // for whole reports.
        QCOMPARE(d.settings.options.groupBy, 8); // one record leaves them
    }

    // 2300 units of columns, 2650 with the seven gaps between them.
    void widthTestCountsTheGaps() {
        Dialog d;
        d->clickInColumns();
        // The eight columns take 2300 units, which alone would fit the 2400 of portrait. Seven
        // gaps of 50 make 2650: too wide for portrait, but within the 3300 of landscape.
        onlyFields(*d, {0, 3, 4, 13, 5, 14, 15, 16});
        d.messages.expect(kTooWide, "Warning");
        QVERIFY(!d->accept());
        // A refused OK leaves no column set behind; the columns are there to read only after
        // accept has returned true.
        QVERIFY(d->columns().empty());
        d->clickLandscape();
        QVERIFY(d->accept());
        QVERIFY(d.settings.orientations.reportLandscape);
        const ColumnSet& c = d->columns();
        QCOMPARE(c.size(), size_t(8));
        // The literal is in two parts because a hex escape takes every hex digit that follows it,
        // and the C of Company is one.
        QCOMPARE(c[0].heading, QByteArray("\x12"
                                          "Company"));
        QCOMPARE(c[0].width, 18 * 25);
        QCOMPARE(c[0].fileWidth, 36);
        QCOMPARE(c[1].heading, QByteArray("Address 1"));
        QCOMPARE(c[3].heading, QByteArray("City"));
        QCOMPARE(c[7].heading, QByteArray("Category 2"));
        QVERIFY(d.settings.options.block.inColumns());

        onlyFields(*d, {18});
        QVERIFY(!d->box(18).checked); // Notes is greyed in columns
        d.messages.expect(kNoField, "Warning");
        QVERIFY(!d->accept());
        QCOMPARE(d.messages.pending(), 0);
    }

    // Fonts 0.4, 0.6 and 1.2 times as high as the page (3300 units), in rows
    // and in columns: taken where the layout finds room on a page (one line
    // in rows, a heading and a row in columns), refused at Fonts and at OK
    // where it does not; the documents print no line past the foot of the
    // page, and nothing at all where nothing fits.
    void tallFonts_data() {
        QTest::addColumn<bool>("columns");
        QTest::addColumn<double>("factor");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<int>("linesPerPage");
        QTest::addColumn<int>("pages");
        // Five lines in rows, three rows in columns.
        QTest::newRow("rows 0.4: two lines a page") << false << 0.4 << true << 2 << 3;
        QTest::newRow("rows 0.6: one line a page") << false << 0.6 << true << 1 << 5;
        QTest::newRow("rows 1.2: refused") << false << 1.2 << false << 0 << 0;
        // At 0.4 a line is 1320 units high, so two fit in 3300. The heading takes one of them on
        // each page, which spreads three rows over three pages.
        QTest::newRow("columns 0.4: heading and one row") << true << 0.4 << true << 2 << 3;
        // One line of 1980 units fits, but columns need two. That is why linesPerPage is 1 here
        // while the page count is 0.
        QTest::newRow("columns 0.6: refused") << true << 0.6 << false << 1 << 0;
        QTest::newRow("columns 1.2: refused") << true << 1.2 << false << 0 << 0;
    }
    void tallFonts() {
        QFETCH(bool, columns);
        QFETCH(double, factor);
        QFETCH(bool, taken);
        QFETCH(int, linesPerPage);
        QFETCH(int, pages);
        FakePage page;
        // The line counts in the table hold only if the fake printer's line height follows the
        // font height.
        page.lineFromFont = true;
        Dialog d(false, page);
        if (columns)
            d->clickInColumns();
        onlyFields(*d, {0, 5});
        const FontRecord before = d.settings.font.description();
        FontRecord tall = before;
        tall.height = int16_t(factor * d.printer->printableHeight());

        const QByteArray refusal = columns ? kTallForColumns : kTallForRows;
        if (!taken)
            d.messages.expect(refusal, "Warning");
        QCOMPARE(d->chooseFont(tall), taken);
        // A refused font must leave the settings as they were, not half changed.
        QCOMPARE(d.settings.font.description(), taken ? tall : before);
        QCOMPARE(d->fontFits(tall), taken);
        // A font that came in another way (a template) is refused at OK.
        d.settings.font.setDescription(tall);
        // The first scripted message was used up by chooseFont, so the refusal at OK needs its
        // own.
        if (!taken)
            d.messages.expect(refusal, "Warning");
        QCOMPARE(d->accept(), taken);
        QCOMPARE(d.messages.pending(), 0);

        const auto metrics = d.printer->metrics(tall);
        ReportPages content;
        for (const char* line : {"a", "b", "c", "d", "e"})
            content.currentList().push_back(line);
        const ColumnSet heads = {ReportColumn::make("Company", 18, 25)};
        const std::vector<ReportRow> rows = {{"A"}, {"B"}, {"C"}};
        LinePrintout lines("Printing Data", content);
        TablePrintout table("Printing Data", rows, heads);
        // The two printouts are different types, so the conditional needs one side cast to the
        // common base. The result is a reference, and nothing is copied or sliced.
        PrintDocument& doc = columns ? static_cast<PrintDocument&>(table) : lines;
        // setup succeeds even when no line fits, so its result does not say that the document can
        // be printed; fitsPage and pageCount do.
        QVERIFY(doc.setup(*metrics, d.printer->printableHeight()));
        QCOMPARE(doc.linesPerPage(), linesPerPage);
        QCOMPARE(doc.fitsPage(), taken);
        QCOMPARE(doc.pageCount(), pages);
        for (int p = 1; p <= pages; ++p) {
            const PageDrawing drawn = doc.page(p);
            // The table has a single column, so a page draws two texts: the heading and one row.
            QCOMPARE(int(drawn.size()), columns ? 2 : linesPerPage);
            for (const DrawnText& t : drawn)
                QVERIFY(t.y >= 0 && t.y + doc.lineHeight() <= d.printer->printableHeight());
        }
    }

    void landscapeThenCancelIsRemembered() {
        Dialog d;
        d->clickLandscape();
        // Destroying the model without accept stands for Cancel. The orientation was stored at the
        // click, so the next printer opens 3300 wide.
        d.model.reset();
        QVERIFY(d.settings.orientations.reportLandscape);
        d.open();
        QCOMPARE(d.printer->printableWidth(), 3300);
    }

    void applyingATemplate() {
        Dialog d;
        ReportTemplate t;
        t.name = "T";
        t.block.set(OptionWord::InRows, false);
        t.block.set(OptionWord::InColumns, true);
        t.block.set(OptionWord::Portrait, false);
        t.block.set(OptionWord::Landscape, true);
        t.block.set(OptionWord::FieldNames, false);
        t.block.set(OptionWord::SeparatePages, true);
        t.block.words[4] = 2; // not 1: off
        // No such field is offered for grouping, so the position falls back to 0.
        t.groupBy = 99;
        t.orderBy = 2;
        t.font.height = -60;
        t.font.setFaceName("Arial");
        d->applyTemplate(t);
        QCOMPARE(d->groupPosition(), 0);
        QCOMPARE(d->orderPosition(), 2);
        QVERIFY(!d->box(4).checked);
        QVERIFY(!d->box(OptionWord::Notes).checked);
        QVERIFY(!d->box(OptionWord::Notes).enabled);
        // The template's own words win over the layout rule for these two.
        QVERIFY(!d->box(OptionWord::FieldNames).checked);
        QVERIFY(d->box(OptionWord::SeparatePages).checked);
        QVERIFY(d->box(OptionWord::Landscape).checked);
        QCOMPARE(d.printer->printableWidth(), 3300);
        QCOMPARE(d.settings.font.description().faceName(), QByteArray("Arial"));
        QVERIFY(d.settings.font.hasHandle());
        d->clickInRows();
        QVERIFY(d->box(OptionWord::Notes).checked); // the template's Notes word

        FakePage fixed;
        fixed.canTurn = false;
        d.open(false, fixed);
        d->applyTemplate(t);
        // A printer that cannot turn overrides the template: Portrait stays ticked and the page
        // keeps its 2400 units.
        QVERIFY(d->box(OptionWord::Portrait).checked);
        QVERIFY(!d->box(OptionWord::Landscape).checked);
        QCOMPARE(d.printer->printableWidth(), 2400);
    }
};

// This main creates a QCoreApplication, so the tests run without a display.
QTEST_GUILESS_MAIN(TestPrintOptions)
#include "tst_printoptions.moc"
