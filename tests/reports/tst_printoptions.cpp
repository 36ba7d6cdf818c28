// The print-options dialog's rules: opening, the layout rule and the Notes
// state it restores, the checks of OK with the width test, record mode, and
// applying a loaded template. The fake printer's "W" is 25 units wide on a
// page 2400 units wide (3300 in landscape).

#include "core/FieldCatalog.h"
#include "reports/PrintOptionsModel.h"
#include "tests/support/FakePrinter.h"
#include "tests/support/ScriptedMessages.h"

#include <QTest>

using namespace vb;
using vb::test::FakePage;
using vb::test::ScriptedMessages;

namespace {

const QByteArray kTooWide =
    "Report too Wide! Select less columns, choose smaller font, or switch to Landscape.";
const QByteArray kNoField = "Please, select at least one field.";

// One user's settings with a dialog on top. The settings stay while open() replaces the printer
// and the model, so a test can close the dialog, open it again and see what was kept. The model is
// declared last and is therefore destroyed first, before the printer and messages it was built on.
struct Dialog {
    ReportSettings settings;
    ScriptedMessages messages;
    std::unique_ptr<PrinterDevice> printer;
    std::unique_ptr<PrintOptionsModel> model;

    explicit Dialog(bool recordMode = false, FakePage page = {}, ReportOptions options = {}) {
        settings.options = options;
        open(recordMode, page);
    }
    void open(bool recordMode = false, FakePage page = {}) {
        // The old model was built on the old printer, so it has to go before the next line
        // destroys that printer.
        model.reset();
        printer = std::make_unique<PrinterDevice>(PrinterFlavor::Report, settings.orientations,
                                                  std::make_unique<test::FakePrinterPort>(page));
        model = std::make_unique<PrintOptionsModel>(settings, *printer, messages, recordMode,
                                                    QStringLiteral("/nonexistent/data.rpt"));
    }
    PrintOptionsModel& operator*() { return *model; }
    PrintOptionsModel* operator->() { return model.get(); }
};

// Leaves just the given fields checked. noFields() also changes what Notes will return to, and
// setChecked() does nothing to a greyed box, so in columns a request for Notes is ignored.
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
        // Field numbers and list positions differ: field 14 stands at position 4 of the group
        // list. okChecksAndStores goes the other way, from position 3 to field 8.
        options.groupBy = 14;
        options.orderBy = 7; // not offered: Company
        options.block.set(3, false);
        Dialog d(false, {}, options);
        // The constructor has already opened the dialog once. Blanking the font and opening again
        // shows that opening replaces an empty description with the default for 300 and 96 units
        // per inch.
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
        // Record mode on a printer that cannot turn: Landscape is greyed for the printer's sake,
        // the lists and SeparatePages for the mode's.
        d.open(true, fixed);
        QVERIFY(!d->box(OptionWord::Landscape).enabled);
        QVERIFY(!d->listsEnabled());
        QCOMPARE(d->groupPosition(), -1);
        QVERIFY(!d->box(OptionWord::SeparatePages).enabled);
        // With several records, returning to rows enables SeparatePages again. In record mode the
        // same two clicks must leave it greyed.
        d->clickInColumns();
        d->clickInRows();
        QVERIFY(!d->box(OptionWord::SeparatePages).enabled);
    }

    void controlIds() {
        // The field words 0 to 18 map straight to 100 plus the word. The later option words follow
        // no such sum, so they need a mapping of their own, and an id without a word, such as 126,
        // gives -1.
        QCOMPARE(PrintOptionsModel::controlId(0), 100);
        QCOMPARE(PrintOptionsModel::controlId(18), 118);
        QCOMPARE(PrintOptionsModel::controlId(OptionWord::SeparatePages), 125);
        QCOMPARE(PrintOptionsModel::controlId(OptionWord::FieldNames), 131);
        QCOMPARE(PrintOptionsModel::controlId(OptionWord::InRows), 122);
        QCOMPARE(PrintOptionsModel::wordOf(129), int(OptionWord::Landscape));
        QCOMPARE(PrintOptionsModel::wordOf(126), -1);
    }

    void layoutRule() {
        Dialog d;
        d->toggle(OptionWord::SeparatePages);
        // Columns force three boxes and grey them: Notes off, FieldNames on, SeparatePages off.
        // Returning to rows frees Notes and SeparatePages and brings back the Notes state held in
        // the meantime.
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
        // The click switches Notes off, yet it returns checked. The state to restore is set on
        // opening and by All Fields or No Fields, not by single clicks.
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
        if (step == "columns-all") {
            // In columns All Fields cannot check the greyed Notes box, but it still changes the
            // remembered state, so Notes comes back on even though the dialog opened with it off.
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
        // A refused OK leaves the dialog usable: the steps below go on with the same model and
        // succeed.
        QVERIFY(!d->accept());
        QCOMPARE(d.messages.shown().back().style, MsgStyle::IconStop);

        d->setChecked(2, true);
        // Positions are turned back into field numbers on OK: group position 3 is stored as 8 and
        // order position 9 as 16.
        d->setGroupPosition(3);
        d->setOrderPosition(9);
        // Landscape is remembered as soon as it is clicked, so the click on Portrait has to take
        // it back for the flag to end up false.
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
        QCOMPARE(d.settings.options.groupBy, 8); // one record leaves them
    }

    // 2300 units of columns, 2650 with the seven gaps between them.
    void widthTestCountsTheGaps() {
        Dialog d;
        d->clickInColumns();
        // At 25 units a character the columns take 92 * 25 = 2300 units, which alone would fit the
        // 2400 of portrait. Seven gaps of 50 bring the sum to 2650, too wide for portrait but
        // within the 3300 of landscape. Fields 13 and 5 are given out of order, yet City, field 5,
        // comes out as the fourth column.
        onlyFields(*d, {0, 3, 4, 13, 5, 14, 15, 16});
        d.messages.expect(kTooWide, "Warning");
        QVERIFY(!d->accept());
        // A refused OK leaves no columns behind, so nothing can be printed from a layout that
        // failed the test.
        QVERIFY(d->columns().empty());
        d->clickLandscape();
        QVERIFY(d->accept());
        QVERIFY(d.settings.orientations.reportLandscape);
        const ColumnSet& c = d->columns();
        QCOMPARE(c.size(), size_t(8));
        // The first heading carries the style code, the other headings checked here have none. The
        // literal is split because "C" is a hex digit and would be read as part of the escape.
        QCOMPARE(c[0].heading, QByteArray("\x12"
                                          "Company"));
        // The width on paper is 18 characters of 25 units. In a text file the column gets twice
        // its character count, 36.
        QCOMPARE(c[0].width, 18 * 25);
        QCOMPARE(c[0].fileWidth, 36);
        QCOMPARE(c[1].heading, QByteArray("Address 1"));
        QCOMPARE(c[3].heading, QByteArray("City"));
        QCOMPARE(c[7].heading, QByteArray("Category 2"));
        QVERIFY(d.settings.options.block.inColumns());

        // Notes is the one field asked for and its box is greyed, so no field ends up checked and
        // OK refuses for that reason, not for the width.
        onlyFields(*d, {18});
        QVERIFY(!d->box(18).checked); // Notes is greyed in columns
        d.messages.expect(kNoField, "Warning");
        QVERIFY(!d->accept());
        QCOMPARE(d.messages.pending(), 0);
    }

    void landscapeThenCancelIsRemembered() {
        Dialog d;
        d->clickLandscape();
        // Destroys the model without accept(), as Cancel would. The orientation was stored at the
        // click, so it outlasts the dialog, and the next printer opens 3300 wide.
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
        // No group entry has the number 99, so the position falls back to 0. The order number 2 is
        // offered and gives position 2.
        t.groupBy = 99;
        t.orderBy = 2;
        t.font.height = -60;
        t.font.setFaceName("Arial");
        d->applyTemplate(t);
        QCOMPARE(d->groupPosition(), 0);
        QCOMPARE(d->orderPosition(), 2);
        QVERIFY(!d->box(4).checked);
        // The template leaves its Notes word on, but the column layout wins and shows the box off
        // and greyed. The word is kept as the state to restore, which the later click on In Rows
        // brings out.
        QVERIFY(!d->box(OptionWord::Notes).checked);
        QVERIFY(!d->box(OptionWord::Notes).enabled);
        // The template's own words win over the layout rule for these two.
        QVERIFY(!d->box(OptionWord::FieldNames).checked);
        QVERIFY(d->box(OptionWord::SeparatePages).checked);
        QVERIFY(d->box(OptionWord::Landscape).checked);
        QCOMPARE(d.printer->printableWidth(), 3300);
        QCOMPARE(d.settings.font.description().faceName(), QByteArray("Arial"));
        // Applying a template also creates the font, so it is ready for use without a further
        // step.
        QVERIFY(d.settings.font.hasHandle());
        d->clickInRows();
        QVERIFY(d->box(OptionWord::Notes).checked); // the template's Notes word

        FakePage fixed;
        fixed.canTurn = false;
        d.open(false, fixed);
        // The same landscape template on a printer that cannot turn: the boxes fall back to
        // Portrait, in step with the width the printer really has.
        d->applyTemplate(t);
        QVERIFY(d->box(OptionWord::Portrait).checked);
        QVERIFY(!d->box(OptionWord::Landscape).checked);
        QCOMPARE(d.printer->printableWidth(), 2400);
    }
};

QTEST_GUILESS_MAIN(TestPrintOptions)
#include "tst_printoptions.moc"
