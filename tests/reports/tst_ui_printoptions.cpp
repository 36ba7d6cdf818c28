// The print-options dialog as a view of its model: every control under its
// id, clicks that go through the model's rules, record mode, and OK that
// stays open on a warning.

#include "controls/ControlId.h"
#include "reports/widgets/PrintOptionsDialog.h"
#include "tests/support/FakePrinter.h"
#include "tests/support/ScriptedMessages.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QTest>

using namespace vb;

namespace {

// The member order matters. C++ builds members in the order they are declared: the printer takes
// its orientations from settings, the model takes settings, printer and messages, and the dialog
// takes the model. Destruction runs the other way, so the dialog goes first.
struct Fixture {
    ReportSettings settings;
    test::ScriptedMessages messages;
    PrinterDevice printer{PrinterFlavor::Report, settings.orientations,
                          std::make_unique<test::FakePrinterPort>()};
    PrintOptionsModel model;
    PrintOptionsDialog dialog;
    explicit Fixture(bool recordMode = false)
        : model(settings, printer, messages, recordMode, QStringLiteral("/nonexistent/data.rpt")),
          dialog(model) {}
    QAbstractButton* control(int id) { return findControl<QAbstractButton>(&dialog, id); }
};

} // namespace

class TestPrintOptionsDialog : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyControlHasItsId() {
        Fixture f;
        QCOMPARE(f.dialog.windowTitle(), QStringLiteral("PRINT OPTIONS"));
        // The id goes into the failure message, since the line number alone would not tell which
        // control is missing.
        for (int id = 100; id <= 118; ++id)
            QVERIFY2(f.control(id), qPrintable(QString::number(id)));
        for (int id : {122, 123, 125, 128, 129, 131, 132, 133, 292, 293, 294, 998, 1, 2})
            QVERIFY2(f.control(id), qPrintable(QString::number(id)));
        QCOMPARE(f.control(118)->text(), QStringLiteral("Notes"));
        QCOMPARE(f.dialog.groupBy()->count(), 7);
        QCOMPARE(f.dialog.groupBy()->itemText(0), QStringLiteral("NONE"));
        QCOMPARE(f.dialog.orderBy()->count(), 10);
        QCOMPARE(controlId(f.dialog.groupBy()), 126);
    }

    void clicksFollowTheLayoutRule() {
        Fixture f;
        f.control(123)->click(); // In Columns
        QVERIFY(f.control(123)->isChecked());
        QVERIFY(!f.control(122)->isChecked());
        // Nobody clicked 118 or 131: the model's rule for columns clears and locks the first, and
        // ticks and locks the second.
        QVERIFY(!f.control(118)->isChecked());
        QVERIFY(!f.control(118)->isEnabled());
        QVERIFY(f.control(131)->isChecked());
        QVERIFY(!f.control(131)->isEnabled());
        f.control(122)->click(); // In Rows
        // Going back to rows restores the tick as well as the enabled state.
        QVERIFY(f.control(118)->isChecked());
        QVERIFY(f.control(118)->isEnabled());
        f.control(133)->click(); // No Fields
        QVERIFY(!f.control(100)->isChecked());
        // A field's box index is its control id less 100, so 100 is box 0 and 105 is box 5.
        QVERIFY(!f.model.box(0).checked);
        f.control(105)->click();
        QVERIFY(f.model.box(5).checked);
        f.control(129)->click(); // Landscape
        // The orientation reaches the settings at the click, without waiting for OK.
        QVERIFY(f.settings.orientations.reportLandscape);
        QVERIFY(!f.control(128)->isChecked());
        // Setting the index from code emits currentIndexChanged but not activated, so a dialog
        // listening to activated alone would leave the model behind.
        f.dialog.groupBy()->setCurrentIndex(2);
        QCOMPARE(f.model.groupPosition(), 2);
    }

    void recordModeGreysTheLists() {
        Fixture f(true);
        QCOMPARE(f.dialog.groupBy()->count(), 0);
        QVERIFY(!f.dialog.groupBy()->isEnabled());
        QVERIFY(!f.dialog.orderBy()->isEnabled());
        QVERIFY(!f.control(125)->isEnabled());
    }

    void okStaysOpenOnAWarning() {
        Fixture f;
        f.dialog.show();
        f.control(133)->click();
        // Queued before the click that raises it.
        f.messages.expect("Please, select at least one field.", "Warning");
        f.control(1)->click();
        QVERIFY(f.dialog.isVisible());
        // 0 is also what a dialog holds before it has finished, so this says something only
        // together with the visibility check.
        QCOMPARE(f.dialog.result(), 0);
        f.control(100)->click();
        f.control(1)->click();
        QVERIFY(!f.dialog.isVisible());
        QCOMPARE(f.dialog.result(), int(QDialog::Accepted));
        // No Fields cleared the boxes and one click ticked 100, so OK must store field 0 as on and
        // its neighbour as off.
        QVERIFY(f.settings.options.block.isOn(0));
        QVERIFY(!f.settings.options.block.isOn(1));
    }
};

QTEST_MAIN(TestPrintOptionsDialog)
#include "tst_ui_printoptions.moc"
