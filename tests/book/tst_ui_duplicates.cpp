// Finding duplicates on screen: the record menu's item and Ctrl+D on the
// table of contents (a key nothing else of the frame takes), the DUPLICATES
// dialog with the group's records side by side, its buttons and the kept
// record's choice, what a screen reader finds in it, and the contents shown
// again after a merge.

#include "BookFixture.h"
#include "RecordingHelp.h"
#include "book/AccessibleText.h"
#include "book/BookDialog.h"
#include "book/RecordMenu.h"
#include "book/widgets/Accessibility.h"
#include "book/widgets/BookWindow.h"
#include "book/widgets/DuplicatesDialog.h"
#include "book/widgets/DuplicatesTable.h"
#include "book/widgets/SummaryButton.h"
#include "book/widgets/TocPage.h"
#include "controls/ControlId.h"
#include "record/HelpTexts.h"

#include <QAccessible>
#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QTest>
#include <QTimer>

using namespace vb;
using namespace vb::test;

namespace {

// Anna at Acme twice (alike by e-mail), and Zeta on its own.
void addAcmeTwice(BookFixture& f) {
    f.add({"Acme", "Anna", "Berg", "1 Main St", "", "", "", "", "", "", "", "", "",
           "anna@acme.example"});
    f.add({"Acme Ltd", "Anna", "Berg", "", "", "Leeds", "", "", "", "", "", "", "",
           "ANNA@acme.example", "", "", "", "2020/01/02"});
    f.add({"Zeta"});
}

QString header(QTableView* view, Qt::Orientation o, int section) {
    return view->model()->headerData(section, o, Qt::DisplayRole).toString();
}

// A frame on a book, shown, with the duplicates hook noting its calls.
struct Frame {
    BookFixture f;
    RecordingHelp help;
    std::unique_ptr<BookWindow> window;
    std::vector<const AddressRecord*> starts;
    Frame() {
        f.messages.expect(cannotOpenMessage(), "WARNING");
        window = std::make_unique<BookWindow>(*f.state, help);
        addAcmeTwice(f);
        toc().hooks().findDuplicates = [this](const AddressRecord* start) {
            starts.push_back(start);
            return false;
        };
        toc().showPage();
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }
    TocPage& toc() { return *window->page(); }
    SummaryButton* summary(int k) { return toc().summaryButtons()[size_t(k)]; }
};

} // namespace

class TestUiDuplicates : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void menuItemAndKey() {
        Frame frame;
        TocPage& toc = frame.toc();
        const QList<QAction*> items = toc.recordMenu()->actions();
        QCOMPARE(items.back()->text(), QStringLiteral("Find Duplicates\u2026\tCtrl+D"));
        QCOMPARE(items[items.size() - 2]->text(), QStringLiteral("Sort Records By"));

        // Ctrl+D is bound once in the whole frame: by this page.
        int bound = 0;
        for (QAction* a : frame.window->findChildren<QAction*>())
            bound += a->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_D));
        for (QShortcut* s : frame.window->findChildren<QShortcut*>())
            bound += s->key() == QKeySequence(Qt::CTRL | Qt::Key_D);
        QCOMPARE(bound, 1);

        frame.summary(0)->setFocus();
        QTest::keyClick(frame.summary(0), Qt::Key_D, Qt::ControlModifier);
        QCOMPARE(frame.starts, std::vector<const AddressRecord*>{nullptr});

        // From the record menu, by click or by the key, with its record.
        const AddressRecord* second = &frame.f.state->book().records().at(1);
        toc.showRecordMenu(161, QPoint(10, 10));
        toc.recordMenu()->hide();
        toc.menuCommand(RecordMenu::kFindDuplicates);
        QCOMPARE(frame.starts.back(), second);
        toc.showRecordMenu(162, QPoint(10, 10));
        QTRY_VERIFY(toc.recordMenu()->isVisible());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_D, Qt::ControlModifier);
        QVERIFY(!toc.recordMenu()->isVisible());
        QCOMPARE(frame.starts.size(), size_t(3));
        QCOMPARE(frame.starts.back(), &frame.f.state->book().records().at(2));

        // While the record page is open the contents are hidden: no key.
        toc.hooks().openDetail = [&frame](int, const auto&) {
            QTest::keyClick(frame.window.get(), Qt::Key_D, Qt::ControlModifier);
        };
        toc.runDetail(0);
        QCOMPARE(frame.starts.size(), size_t(3));
    }

    void dialogShowsTheGroup() {
        BookFixture f;
        addAcmeTwice(f);
        RecordingHelp help;
        Accessibility access(&help);
        DuplicatesDialog dialog(*f.state, &help);
        dialog.show();
        QCOMPARE(dialog.windowTitle(), QStringLiteral("DUPLICATES"));
        QCOMPARE(dialog.groupLabel()->text(), QStringLiteral("Group 1 of 1"));
        QTableView* view = dialog.table();
        QCOMPARE(view->model()->rowCount(), 19);
        QCOMPARE(view->model()->columnCount(), 2);
        // Every field by its name; those whose values differ are marked.
        const QString differs = QStringLiteral(" \u2260");
        QCOMPARE(header(view, Qt::Vertical, 0), QStringLiteral("Company Name") + differs);
        QCOMPARE(header(view, Qt::Vertical, 1), QStringLiteral("First Name"));
        QCOMPARE(header(view, Qt::Vertical, 5), QStringLiteral("City") + differs);
        QCOMPARE(header(view, Qt::Vertical, 13), QStringLiteral("Email") + differs);
        QCOMPARE(header(view, Qt::Vertical, 18), QStringLiteral("Notes"));
        QCOMPARE(header(view, Qt::Horizontal, 0), QStringLiteral("Record 1 (kept)"));
        QCOMPARE(header(view, Qt::Horizontal, 1), QStringLiteral("Record 2"));
        QCOMPARE(view->model()->index(5, 1).data().toString(), QStringLiteral("Leeds"));
        // The date as the options show dates.
        QCOMPARE(view->model()->index(17, 1).data().toString(), QStringLiteral("01/02/2020"));
        QVERIFY(view->model()->index(5, 0).data(Qt::FontRole).value<QFont>().bold());
        QVERIFY(!view->model()->index(1, 0).data(Qt::FontRole).value<QFont>().bold());
        // A reader hears which record a cell is of, and that its field differs.
        QAccessibleTableInterface* cells =
            QAccessible::queryAccessibleInterface(view)->tableInterface();
        QVERIFY(cells);
        QAccessibleInterface* city = cells->cellAt(5, 1);
        QCOMPARE(city->text(QAccessible::Name), QStringLiteral("Leeds"));
        QCOMPARE(city->text(QAccessible::Description),
                 QStringLiteral("City, Record 2, values differ"));
        QCOMPARE(cells->cellAt(5, 0)->text(QAccessible::Name), QStringLiteral("Empty"));
        QCOMPARE(cells->cellAt(1, 0)->text(QAccessible::Description),
                 QStringLiteral("First Name, Record 1 (kept)"));
        // All nineteen rows in sight.
        QVERIFY(view->verticalHeader()->length() <= view->viewport()->height());

        QComboBox* keep = dialog.keepBox();
        QCOMPARE(keep->count(), 2);
        QCOMPARE(keep->itemText(1), QStringLiteral("Record 2: Acme Ltd, Anna Berg"));
        QCOMPARE(keep->currentIndex(), 0);
        keep->setCurrentIndex(1);
        QCOMPARE(header(view, Qt::Horizontal, 1), QStringLiteral("Record 2 (kept)"));

        QStringList buttons;
        for (int id : {DuplicatesDialog::kMerge, DuplicatesDialog::kNotDuplicates,
                       DuplicatesDialog::kPrevious, DuplicatesDialog::kNext,
                       DuplicatesDialog::kHelp, DuplicatesDialog::kClose})
            buttons << dialog.button(id)->text();
        QCOMPARE(buttons, (QStringList{"&Merge", "Not &Duplicates", "&Previous", "&Next", "&Help",
                                       "&Close"}));
        QVERIFY(!dialog.button(DuplicatesDialog::kPrevious)->isEnabled());
        QVERIFY(!dialog.button(DuplicatesDialog::kNext)->isEnabled());

        dialog.button(DuplicatesDialog::kHelp)->click();
        QCOMPARE(help.names, std::vector<QByteArray>{"DUPLICATES_HLP"});

        dialog.button(DuplicatesDialog::kMerge)->click();
        QCOMPARE(f.count(), 2);
        QCOMPARE(f.company(0), QByteArray("Acme Ltd"));
        QCOMPARE(dialog.groupLabel()->text(), QStringLiteral("No duplicates left."));
        QCOMPARE(dialog.messageLabel()->text(), QStringLiteral("2 records merged into one."));
        // What the merge did is spoken as news, not left for the reader to find.
        QAccessibleInterface* message =
            QAccessible::queryAccessibleInterface(dialog.messageLabel());
        QCOMPARE(int(message->role()), int(QAccessible::Notification));
        QCOMPARE(message->text(QAccessible::Name), QStringLiteral("2 records merged into one."));
        QCOMPARE(view->model()->columnCount(), 0);
        for (int id : {DuplicatesDialog::kMerge, DuplicatesDialog::kNotDuplicates})
            QVERIFY(!dialog.button(id)->isEnabled());
        QVERIFY(!keep->isEnabled());
        dialog.button(DuplicatesDialog::kClose)->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }

    void readByAScreenReader_data() {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("help");
        QTest::newRow("records") << DuplicatesDialog::kRecords << "Records" << 311;
        QTest::newRow("keep") << DuplicatesDialog::kKeep << "Keep:" << 312;
        QTest::newRow("merge") << DuplicatesDialog::kMerge << "Merge" << 313;
        QTest::newRow("not duplicates")
            << DuplicatesDialog::kNotDuplicates << "Not Duplicates" << 314;
        QTest::newRow("previous") << DuplicatesDialog::kPrevious << "Previous" << 315;
        QTest::newRow("next") << DuplicatesDialog::kNext << "Next" << 316;
        QTest::newRow("help") << DuplicatesDialog::kHelp << "Help" << 318;
        QTest::newRow("close") << DuplicatesDialog::kClose << "Close" << 319;
    }
    void readByAScreenReader() {
        QFETCH(int, id);
        QFETCH(QString, name);
        QFETCH(int, help);
        BookFixture f;
        addAcmeTwice(f);
        RecordingHelp recording;
        Accessibility access(&recording);
        DuplicatesDialog dialog(*f.state, &recording);
        dialog.show();
        dialog.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QWidget* w = findControl<QWidget>(&dialog, id);
        QVERIFY(w);
        QAccessibleInterface* i = QAccessible::queryAccessibleInterface(w);
        const QString description = QString::fromLatin1(AccessibleText::description(help));
        QVERIFY(!description.isEmpty());
        QCOMPARE(i->text(QAccessible::Description), description);
        // A drop-down box reads its value as its name, its label apart.
        QCOMPARE(qobject_cast<QComboBox*>(w) ? Accessibility::labelOf(w)
                                             : i->text(QAccessible::Name),
                 name);
        // F1 opens the same help (on one group, Previous and Next are grey).
        if (!w->isEnabled())
            return;
        w->setFocus();
        QTest::keyClick(w, Qt::Key_F1);
        QCOMPARE(recording.ids, std::vector<int>{help});
    }

    void contentsShownAgainAfterAMerge() {
        // The last screen holds one record, which a merge takes into one
        // before it: that screen is left empty, and the one before is shown.
        Frame frame;
        frame.f.addNumbered(24);
        frame.f.add({"Yak", "", "", "", "", "", "", "", "", "555 0101"});
        frame.f.add({"Zz", "", "", "", "", "", "", "", "", "5550101"});
        TocPage& toc = frame.toc();
        toc.hooks().findDuplicates = [&frame](const AddressRecord* start) {
            return DuplicatesDialog::run(*frame.f.state, &frame.help, start, frame.window.get());
        };
        toc.command(BookDialog::kLast);
        QCOMPARE(toc.contents().first(), 28);
        QCOMPARE(frame.f.count(), 29);
        // The right-clicked record's group merges, the dialog is closed.
        QTimer::singleShot(0, [] {
            auto* dialog = qobject_cast<DuplicatesDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            QCOMPARE(dialog->groupLabel()->text(), QStringLiteral("Group 2 of 2"));
            dialog->button(DuplicatesDialog::kMerge)->click();
            dialog->button(DuplicatesDialog::kClose)->click();
        });
        toc.showRecordMenu(160, QPoint(10, 10));
        toc.recordMenu()->hide();
        toc.menuCommand(RecordMenu::kFindDuplicates);
        QCOMPARE(frame.f.count(), 28);
        QCOMPARE(toc.contents().first(), 0);
        QCOMPARE(toc.label(BookDialog::kLeftPageNumber)->text(), QStringLiteral("   1"));
        QVERIFY(toc.summaryButtons()[27]->cells());
    }
};

QTEST_MAIN(TestUiDuplicates)
#include "tst_ui_duplicates.moc"
