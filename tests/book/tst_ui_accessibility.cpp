// What a screen reader finds on the pages and in the dialogs: every control
// a user can reach has a name; the record buttons, the fields, the dial
// buttons and the days of the calendar are named after what they show, with
// their roles, states and values, and described by their help texts; paging
// renames the record buttons. (The events that tell a reader of changes
// reach it only on a real accessibility bus: the whole-program test listens
// for them.) F1 and the menu key reach help and the record
// menu without a mouse.

#include "BookFixture.h"
#include "RecordingHelp.h"
#include "book/AccessibleText.h"
#include "book/BookDialog.h"
#include "book/widgets/Accessibility.h"
#include "book/widgets/BookWindow.h"
#include "book/widgets/ControlId.h"
#include "book/widgets/SearchDialog.h"
#include "book/widgets/SummaryButton.h"
#include "book/widgets/TocPage.h"
#include "dial/widgets/CallDialog.h"
#include "dial/widgets/ModemDialog.h"
#include "record/ColorTemplateStore.h"
#include "record/HelpTexts.h"
#include "record/widgets/AboutBox.h"
#include "record/widgets/CalendarDialog.h"
#include "record/widgets/ColorsDialog.h"
#include "record/widgets/DayCell.h"
#include "record/widgets/DetailPage.h"
#include "record/widgets/ListsDialog.h"
#include "reports/widgets/ChartWindow.h"
#include "reports/widgets/FiltersDialog.h"
#include "reports/widgets/PrintOptionsDialog.h"
#include "reports/widgets/SummaryDialog.h"
#include "reports/widgets/SummaryRunner.h"
#include "settings/widgets/EnvelopeDialog.h"
#include "settings/widgets/EnvelopePreviewWindow.h"
#include "settings/widgets/ExportImportDialog.h"
#include "settings/widgets/OptionsDialog.h"
#include "tests/dial/DialFakes.h"
#include "tests/support/FakePrinter.h"

#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

using namespace vb;
using namespace vb::test;

namespace {

QAccessibleInterface* iface(QObject* o) {
    return QAccessible::queryAccessibleInterface(o);
}

QString describe(QAccessibleInterface* i) {
    QString path;
    for (QAccessibleInterface* p = i; p; p = p->parent()) {
        QObject* o = p->object();
        path.prepend(QStringLiteral("/") +
                     (o ? QString::fromLatin1(o->metaObject()->className()) : QStringLiteral("?")) +
                     QStringLiteral("(") + QString::number(int(p->role()), 16) +
                     QStringLiteral(")"));
        if (o && o->isWidgetType() && static_cast<QWidget*>(o)->isWindow())
            break;
    }
    return path;
}

// Every control of the window a user can reach (showing, focusable,
// enabled) that has no name, as paths for the failure message.
void unnamed(QAccessibleInterface* i, QStringList& out) {
    if (!i || i->state().invisible)
        return;
    const QAccessible::State s = i->state();
    if (s.focusable && !s.disabled && i->text(QAccessible::Name).trimmed().isEmpty())
        out << describe(i);
    for (int k = 0; k < i->childCount(); ++k)
        unnamed(i->child(k), out);
}

QString help(int id) {
    return QString::fromLatin1(AccessibleText::helpDescription(id));
}

// A book of 30 records on the table of contents, the frame shown.
struct Book {
    BookFixture f;
    RecordingHelp help;
    Accessibility access{&help};
    std::unique_ptr<BookWindow> window;
    Book() {
        // The frame opens the book once more.
        f.messages.expect(cannotOpenMessage(), "WARNING");
        window = std::make_unique<BookWindow>(*f.state, help);
        f.add({"Acme Ltd", "John", "Smith", "1 Main St", "", "Boston", "MA", "02101", "USA",
               "555-0100", "", "", "", "", "", "", "", "1998/03/29", "Notes here"});
        f.addNumbered(29);
        toc().showPage();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    TocPage& toc() { return *window->page(); }
    SummaryButton* summary(int k) { return toc().summaryButtons()[size_t(k)]; }
};

} // namespace

class TestUiAccessibility : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void textsOfControls_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("description");
        const auto toc = QStringLiteral("toc");
        const auto detail = QStringLiteral("detail");
        using A = QAccessible;
        QTest::newRow("record button") << toc << 160 << int(A::Button) << "Acme Ltd, John, Smith"
                                       << "" << help(160);
        QTest::newRow("record button, numbered") << toc << 161 << int(A::Button) << "Company 000"
                                                 << "" << help(160);
        QTest::newRow("tool button") << toc << 110 << int(A::Button) << "PgDn"
                                     << "" << help(110);
        QTest::newRow("tool button, mnemonic") << toc << 116 << int(A::Button) << "Exit"
                                               << "" << help(116);
        QTest::newRow("company") << detail << 204 << int(A::EditableText) << "Company Name:"
                                 << "Acme Ltd" << help(204);
        QTest::newRow("first name") << detail << 205 << int(A::EditableText) << "Person Name:"
                                    << "John" << help(205);
        QTest::newRow("last name, sharing the label")
            << detail << 206 << int(A::EditableText) << "Last Name"
            << "Smith" << help(206);
        // A drop-down box is named by its value on this desktop, its label
        // by a relation (checked below); its line carries the label.
        QTest::newRow("drop-down") << detail << 209 << int(A::ComboBox) << "Boston"
                                   << "Boston" << help(209);
        QTest::newRow("date") << detail << 221 << int(A::EditableText) << "Date:"
                              << "03/29/1998" << help(221);
        QTest::newRow("notes") << detail << 222 << int(A::EditableText) << "Notes:"
                               << "Notes here" << help(222);
        QTest::newRow("dial button") << detail << 230 << int(A::Button) << "Dial Phone 1"
                                     << "" << help(230);
        QTest::newRow("dial button, cellular") << detail << 232 << int(A::Button) << "Dial Cellular"
                                               << "" << help(230);
        QTest::newRow("back to the contents")
            << detail << 144 << int(A::Button) << "Table of Contents"
            << "" << help(144);
        QTest::newRow("print, its own help") << detail << 150 << int(A::Button) << "Print"
                                             << "" << help(118);
    }
    void textsOfControls() {
        QFETCH(QString, page);
        QFETCH(int, id);
        QFETCH(int, role);
        QFETCH(QString, name);
        QFETCH(QString, value);
        QFETCH(QString, description);
        Book book;
        std::unique_ptr<DetailPage> detail;
        QWidget* root = &book.toc();
        if (page == QLatin1String("detail")) {
            detail = std::make_unique<DetailPage>(*book.f.state, book.help, 0, std::nullopt);
            detail->show();
            root = detail.get();
        }
        QWidget* w = findControl<QWidget>(root, id);
        QVERIFY(w);
        QAccessibleInterface* i = iface(w);
        QCOMPARE(int(i->role()), role);
        QCOMPARE(i->text(QAccessible::Name), name);
        QCOMPARE(i->text(QAccessible::Value), value);
        QVERIFY(!description.isEmpty());
        QCOMPARE(i->text(QAccessible::Description), description);
        QVERIFY(!description.contains(QLatin1Char('\r')));
        if (auto* box = qobject_cast<QComboBox*>(w)) {
            const auto labels = i->relations(QAccessible::Label);
            QCOMPARE(labels.size(), 1);
            QCOMPARE(labels.front().first->text(QAccessible::Name), QStringLiteral("City:"));
            QCOMPARE(iface(box->lineEdit())->text(QAccessible::Name), QStringLiteral("City:"));
        }
    }

    void helpTextsReadAsOneLine_data() {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("expected");
        QTest::newRow("line break inside a paragraph")
            << 117
            << "Print push button sends all data to a printer. The Windows default printer is "
               "used.";
        QTest::newRow("two paragraphs") << 116
                                        << "Exit push button terminates the application. All "
                                           "data will be automatically saved in a file. The "
                                           "program creates backup files. The extension for "
                                           "backup files is '$$$'.";
        QTest::newRow("no help dialog") << 999 << "";
    }
    void helpTextsReadAsOneLine() {
        QFETCH(int, id);
        QFETCH(QString, expected);
        QCOMPARE(help(id), expected);
    }

    void envelopePreviewReadsItsLines() {
        SenderLines from{"Ann Lee", "", "1 Main St", "", ""};
        std::vector<QByteArray> texts(FieldCatalog::kFieldCount);
        texts[FieldId::CompanyName] = "Acme Ltd";
        texts[FieldId::FirstName] = "John";
        texts[FieldId::LastName] = "Smith";
        texts[FieldId::Address1] = "2 High St";
        texts[FieldId::City] = "Boston";
        AddressRecord record(1);
        record.setTexts(texts);
        EnvelopePreviewWindow preview(true, false);
        preview.showEnvelope(EnvelopePreview(from, record, true));
        const QString d = iface(&preview)->text(QAccessible::Description);
        QVERIFY2(d.startsWith(QStringLiteral("From: Ann Lee, 1 Main St. To: Acme Ltd, 2 High St")),
                 qPrintable(d));
        QVERIFY2(!d.contains(QStringLiteral("John")), qPrintable(d));
        QCOMPARE(iface(&preview)->text(QAccessible::Name), QStringLiteral("Print Envelopes"));
    }

    void statesFollowThePage() {
        Book book;
        // The first page: PgUp greyed, the first record button focused.
        QAccessibleInterface* pgUp = iface(book.toc().toolButton(BookDialog::kPgUp));
        QVERIFY(pgUp->state().disabled);
        QVERIFY(!iface(book.toc().toolButton(BookDialog::kPgDn))->state().disabled);
        QAccessibleInterface* first = iface(book.summary(0));
        QVERIFY(first->state().focused);
        QVERIFY(!iface(book.summary(1))->state().focused);
        // The frame gives the focused control to the reader.
        QAccessibleInterface* frame = iface(book.window.get());
        QAccessibleInterface* focus = frame->focusChild();
        while (focus && focus->focusChild() && focus->focusChild() != focus)
            focus = focus->focusChild();
        QVERIFY(focus);
        QCOMPARE(focus->object(), book.summary(0));
    }

    void pagingRenamesRecordButtons_data() {
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>("firstName");
        QTest::addColumn<QString>("lastName");
        QTest::newRow("PgDn") << int(BookDialog::kPgDn) << "Company 027"
                              << "Empty";
        QTest::newRow("Last") << int(BookDialog::kLast) << "Company 027"
                              << "Empty";
    }
    void pagingRenamesRecordButtons() {
        QFETCH(int, command);
        QFETCH(QString, firstName);
        QFETCH(QString, lastName);
        Book book;
        QCOMPARE(iface(book.summary(27))->text(QAccessible::Name), QStringLiteral("Company 026"));
        book.toc().command(command);
        QCOMPARE(iface(book.summary(0))->text(QAccessible::Name), firstName);
        QCOMPARE(iface(book.summary(2))->text(QAccessible::Name), QStringLiteral("Empty"));
        QCOMPARE(iface(book.summary(27))->text(QAccessible::Name), lastName);
        // Back to the first page, the focus on its first record.
        book.toc().command(BookDialog::kFirst);
        QCOMPARE(iface(book.summary(0))->text(QAccessible::Name),
                 QStringLiteral("Acme Ltd, John, Smith"));
        QVERIFY(iface(book.summary(0))->state().focused);
    }

    void filterRenamesRecordButtons() {
        Book book;
        AppState& state = *book.f.state;
        // Boston is no longer shown: Acme goes, the numbered records move up.
        book.toc().hooks().filters = [&state] {
            state.filters().removeValue(ListKind::City, "Boston");
            state.applyFilter();
            return true;
        };
        book.toc().command(BookDialog::kFilters);
        QCOMPARE(iface(book.summary(0))->text(QAccessible::Name), QStringLiteral("Company 000"));
        QCOMPARE(iface(book.summary(27))->text(QAccessible::Name), QStringLiteral("Company 027"));
    }

    void calendarDays() {
        RecordingHelp help;
        Accessibility access(&help);
        CalendarDialog calendar(&help, nullptr, QDate(1998, 3, 29));
        calendar.show();
        QVERIFY(QTest::qWaitForWindowActive(&calendar));
        const CalendarMonth& m = calendar.month();
        DayCell* today = calendar.cell(m.activeCell());
        QAccessibleInterface* i = iface(today);
        QCOMPARE(int(i->role()), int(QAccessible::Button));
        QCOMPARE(i->text(QAccessible::Name), QStringLiteral("Sunday 29 March 1998"));
        QVERIFY(i->state().checked);
        // The active day has the focus when the calendar opens.
        QVERIFY(today->hasFocus());
        QVERIFY(i->state().focused);
        // A cell outside the month is left out for the reader.
        QVERIFY(iface(calendar.cell(CalendarMonth::kCellCount - 1))->state().invisible);
        QCOMPARE(iface(calendar.button(CalendarDialog::kPrevious))->text(QAccessible::Name),
                 QStringLiteral("Previous Month"));

        // The keys move the active day, the focus and the check with it.
        const struct {
            Qt::Key key;
            const char* name;
        } steps[] = {
            {Qt::Key_Left, "Saturday 28 March 1998"},     {Qt::Key_Up, "Saturday 21 March 1998"},
            {Qt::Key_Down, "Saturday 28 March 1998"},     {Qt::Key_Right, "Sunday 29 March 1998"},
            {Qt::Key_Down, "Sunday 29 March 1998"},       {Qt::Key_End, "Tuesday 31 March 1998"},
            {Qt::Key_Right, "Tuesday 31 March 1998"},     {Qt::Key_Home, "Sunday 1 March 1998"},
            {Qt::Key_PageDown, "Wednesday 1 April 1998"},
        };
        for (const auto& s : steps) {
            QTest::keyClick(QApplication::focusWidget(), s.key);
            DayCell* active = calendar.cell(calendar.month().activeCell());
            QVERIFY2(active->hasFocus(), s.name);
            QCOMPARE(iface(active)->text(QAccessible::Name), QString::fromLatin1(s.name));
            QVERIFY(iface(active)->state().checked);
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(calendar.sentDate(), std::optional<QByteArray>("1998/04/01"));
    }

    void chartReadsItsLegend() {
        Book book;
        // Boston three times with Acme's, Paris once, 29 without a city.
        book.f.add({"Zed 1", "", "", "", "", "Boston"});
        book.f.add({"Zed 2", "", "", "", "", "Boston"});
        book.f.add({"Zed 3", "", "", "", "", "Paris"});
        SummaryRunner* runner = installSummaryHooks(book.toc(), *book.f.state);
        book.toc().command(BookDialog::kSummary);
        SummaryDialog* summary = runner->dialog();
        QVERIFY(summary);
        summary->button(SummaryDialog::kDisplayGraphs)->click();
        ChartWindow* chart = summary->chartWindow();
        QVERIFY(chart);
        QAccessibleInterface* i = iface(chart);
        QVERIFY2(i->text(QAccessible::Name).startsWith(QStringLiteral("Chart Window: ")),
                 qPrintable(i->text(QAccessible::Name)));
        QVERIFY(i->text(QAccessible::Name).endsWith(QStringLiteral("bar chart")));
        const QString legend = i->text(QAccessible::Description);
        QVERIFY2(legend.contains(QStringLiteral("Boston 9.1%")), qPrintable(legend));
        QVERIFY2(legend.contains(QStringLiteral("Total: 33.00")), qPrintable(legend));
        chart->switchBody();
        QVERIFY(i->text(QAccessible::Name).endsWith(QStringLiteral("pie chart")));
        chart->switchLegend();
        QVERIFY2(i->text(QAccessible::Description).contains(QStringLiteral("Boston 3.00")),
                 qPrintable(i->text(QAccessible::Description)));
        chart->close();
        summary->reject();
    }

    void keysReachWhatTheMouseDoes() {
        Book book;
        // F1 on a focused control opens its help, as a right click does.
        book.window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(book.window.get()));
        book.summary(0)->setFocus();
        QTest::keyClick(book.summary(0), Qt::Key_F1);
        QCOMPARE(book.help.ids, std::vector<int>{160});
        DetailPage page(*book.f.state, book.help, 0, std::nullopt);
        page.show();
        page.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&page));
        auto* city = findControl<QComboBox>(&page, 209);
        city->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
        QCOMPARE(book.help.ids.back(), 209);
        // A control without help of its own: the page's help.
        auto* menuButton = page.findChild<QWidget*>(QStringLiteral("RecordMenuButton"));
        menuButton->setFocus();
        QTest::keyClick(menuButton, Qt::Key_F1);
        QCOMPARE(book.help.ids.back(), int(HelpTexts::kDetailBackgroundHelp));
        page.hide();
        book.window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(book.window.get()));
        // The menu key and Shift+F10 open the record menu.
        for (const auto& [key, mods] :
             {std::pair(Qt::Key_Menu, Qt::NoModifier), std::pair(Qt::Key_F10, Qt::ShiftModifier)}) {
            book.summary(0)->setFocus();
            QTest::keyClick(book.summary(0), key, mods);
            QMenu* menu = book.toc().recordMenu();
            QTRY_VERIFY(menu->isVisible());
            QVERIFY(!book.toc().quickViewMenu()->actions().isEmpty());
            menu->hide();
        }
    }

    void everyReachableControlIsNamed_data() {
        QTest::addColumn<QString>("window");
        for (const char* w :
             {"contents", "detail", "search", "options", "lists", "colors", "calendar", "summary",
              "chart", "print options", "envelope", "call", "modem", "about", "filters", "export"})
            QTest::newRow(w) << QString::fromLatin1(w);
    }
    void everyReachableControlIsNamed() {
        QFETCH(QString, window);
        Book book;
        AppState& state = *book.f.state;
        const QString inf = book.f.path("modems.inf");
        // Rigs some dialogs need for the time they show.
        ReportSettings reportSettings;
        PrinterDevice printer{PrinterFlavor::Report, reportSettings.orientations,
                              std::make_unique<FakePrinterPort>()};
        std::unique_ptr<PrintOptionsModel> printModel;
        std::unique_ptr<EnvelopeDialogModel> envelopeModel;
        EnvelopeOptions envelope;
        ProgramOptions options;
        FakeClock clock;
        FakeLine line{clock};
        DriveMap drives{book.f.dir.path(), book.f.dir.path() + QStringLiteral("/dosdevices")};
        ModemLink link{line, clock, drives, options};
        ColorTemplateStore templates(book.f.messages, book.f.path("color_t.lst"));
        SummaryRunner* runner = nullptr;
        // Made after the rigs, so that it goes before the line and the link it uses.
        std::unique_ptr<QWidget> owned;
        QWidget* shown = nullptr;

        if (window == QLatin1String("contents")) {
            shown = book.window.get();
        } else if (window == QLatin1String("detail")) {
            owned = std::make_unique<DetailPage>(state, book.help, 0, std::nullopt);
        } else if (window == QLatin1String("search")) {
            owned = std::make_unique<SearchDialog>("Acme");
        } else if (window == QLatin1String("options")) {
            owned = std::make_unique<OptionsDialog>(state.options());
        } else if (window == QLatin1String("lists")) {
            FilterSet& filters = state.filters();
            owned = std::make_unique<ListsDialog>(
                state.pickLists(), PickListSelections([&filters](ListKind k) -> SortedTextSet& {
                    return filters.selection(k);
                }),
                state.book().records(), book.f.messages, &book.help);
        } else if (window == QLatin1String("colors")) {
            owned = std::make_unique<ColorsDialog>(state.colors(), templates);
        } else if (window == QLatin1String("calendar")) {
            owned = std::make_unique<CalendarDialog>(&book.help);
        } else if (window == QLatin1String("summary") || window == QLatin1String("chart")) {
            runner = installSummaryHooks(book.toc(), state);
            book.toc().command(BookDialog::kSummary);
            shown = runner->dialog();
            if (window == QLatin1String("chart")) {
                runner->dialog()->button(SummaryDialog::kDisplayGraphs)->click();
                shown = runner->dialog()->chartWindow();
            }
        } else if (window == QLatin1String("print options")) {
            printModel = std::make_unique<PrintOptionsModel>(
                reportSettings, printer, book.f.messages, false, book.f.path("data.rpt"));
            owned = std::make_unique<PrintOptionsDialog>(*printModel);
        } else if (window == QLatin1String("envelope")) {
            envelopeModel = std::make_unique<EnvelopeDialogModel>(
                envelope, options, book.f.messages,
                EnvelopeDialogModel::Files{book.f.path("env.opt"), book.f.path("sender.lst")},
                EnvelopeDialogModel::Resolution{300, 96});
            owned = std::make_unique<EnvelopeDialog>(*envelopeModel, true,
                                                     [](QWidget*, FontRecord&) { return false; });
        } else if (window == QLatin1String("call")) {
            owned = std::make_unique<CallDialog>(link, book.f.messages, options,
                                                 book.f.path("prefix.lst"), "555-0100", 2);
        } else if (window == QLatin1String("modem")) {
            owned = std::make_unique<ModemDialog>(options, inf);
        } else if (window == QLatin1String("filters")) {
            owned = std::make_unique<FiltersDialog>(state.filters(), state.pickLists(), &book.help);
        } else if (window == QLatin1String("export")) {
            owned = std::make_unique<ExportImportDialog>(book.f.messages);
        } else if (window == QLatin1String("about")) {
            owned = std::make_unique<AboutBox>();
        }
        if (owned)
            shown = owned.get();
        QVERIFY(shown);
        shown->move(100, 80);
        shown->show();
        QVERIFY(QTest::qWaitForWindowExposed(shown));
        QAccessibleInterface* root = iface(shown);
        QVERIFY(!root->text(QAccessible::Name).isEmpty());
        QStringList missing;
        unnamed(root, missing);
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char('\n'))));
        if (runner && runner->dialog()) {
            if (ChartWindow* c = runner->dialog()->chartWindow())
                c->close();
            runner->dialog()->reject();
        }
    }
};

QTEST_MAIN(TestUiAccessibility)
#include "tst_ui_accessibility.moc"
