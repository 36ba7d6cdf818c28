// What a screen reader finds on the pages and in the dialogs: every control
// a user can reach has a name; the record buttons, the fields, the dial
// buttons, the lists of the dialogs and the days of the calendar are named
// after what they show, with their roles, states and values, and described
// in one sentence; paging renames the record buttons and tells their place.
// Fields and drop-down lists answer a reader's questions about their text in
// full; the summary reads row by row; the events a reader hears are kept in
// the order it can follow. (What a reader says of it all shows only on a
// real accessibility bus: the whole-program test runs Orca itself.) F1, the
// menu key and Tab into a group of radio buttons do what the mouse does.

#include "BookFixture.h"
#include "RecordingHelp.h"
#include "book/AccessibleText.h"
#include "book/BookDialog.h"
#include "book/widgets/Accessibility.h"
#include "book/widgets/BookWindow.h"
#include "book/widgets/DetailPageRunner.h"
#include "book/widgets/DialogHooks.h"
#include "book/widgets/DuplicatesDialog.h"
#include "book/widgets/HelpWindow.h"
#include "book/widgets/SearchDialog.h"
#include "book/widgets/SummaryButton.h"
#include "book/widgets/TocPage.h"
#include "controls/ControlId.h"
#include "controls/ScreenReader.h"
#include "dial/widgets/CallDialog.h"
#include "dial/widgets/ModemDialog.h"
#include "record/ColorTemplateStore.h"
#include "record/HelpTexts.h"
#include "record/widgets/AboutBox.h"
#include "record/widgets/CalendarDialog.h"
#include "record/widgets/ColorsDialog.h"
#include "record/widgets/DayCell.h"
#include "record/widgets/DetailPage.h"
#include "record/widgets/FieldEdit.h"
#include "record/widgets/ListsDialog.h"
#include "reports/widgets/ChartWindow.h"
#include "reports/widgets/FiltersDialog.h"
#include "reports/widgets/PrintOptionsDialog.h"
#include "reports/widgets/SummaryColumn.h"
#include "reports/widgets/SummaryDialog.h"
#include "reports/widgets/SummaryRunner.h"
#include "settings/OptionsChoices.h"
#include "settings/widgets/EnvelopeDialog.h"
#include "settings/widgets/EnvelopePreviewWindow.h"
#include "settings/widgets/ExportImportDialog.h"
#include "settings/widgets/OptionsDialog.h"
#include "tests/dial/DialFakes.h"
#include "tests/support/FakePrinter.h"

#include <QAccessible>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextBrowser>
#include <QVBoxLayout>

using namespace vb;
using namespace vb::test;

namespace {

// Qt keeps one interface per object in its own cache and hands the same one out again, so callers
// hold the pointer without deleting it.
QAccessibleInterface* iface(QObject* o) {
    return QAccessible::queryAccessibleInterface(o);
}

// Climbs from the interface to its parents and puts each in front, so the path reads from the
// window down to the control. Roles are printed in hexadecimal: a plain push button ends the path
// as "/QPushButton(2b)". An interface without an object behind it, such as a row of a list, shows
// as "?".
QString describe(QAccessibleInterface* i) {
    QString path;
    for (QAccessibleInterface* p = i; p; p = p->parent()) {
        QObject* o = p->object();
        path.prepend(QStringLiteral("/") +
                     (o ? QString::fromLatin1(o->metaObject()->className()) : QStringLiteral("?")) +
                     QStringLiteral("(") + QString::number(int(p->role()), 16) +
                     QStringLiteral(")"));
        // The climb ends at the first window, since what lies above it says nothing about where
        // the control is. The cast is allowed because isWidgetType() is asked first.
        if (o && o->isWidgetType() && static_cast<QWidget*>(o)->isWindow())
            break;
    }
    return path;
}

// Every control of the window a user can reach (showing, focusable,
// enabled) that has no name, as paths for the failure message.
void unnamed(QAccessibleInterface* i, QStringList& out) {
    // An invisible parent ends the walk for its whole branch; its children are not asked, because
    // a user cannot reach them either.
    if (!i || i->state().invisible)
        return;
    const QAccessible::State s = i->state();
    // A name of blanks counts as no name, hence the trim. Labels and frames that take no focus may
    // go unnamed, and so may disabled controls.
    if (s.focusable && !s.disabled && i->text(QAccessible::Name).trimmed().isEmpty())
        out << describe(i);
    // The children are visited whether or not the parent was reported, so one run lists every
    // unnamed control it finds instead of stopping at the first.
    for (int k = 0; k < i->childCount(); ++k)
        unnamed(i->child(k), out);
}

// The rows that call this check that a control carries the sentence filed under the id, not how it
// is worded. Rows whose sentence also tells the record's place write it out in full.
QString help(int id) {
    return QString::fromLatin1(AccessibleText::description(id));
}

// A book of 30 records on the table of contents, the frame shown.
struct Book {
    // Members are built from the top down and destroyed from the bottom up: the window comes last
    // because it uses the fixture's state and the help, and so it goes first.
    BookFixture f;
    RecordingHelp help;
    // Stands before the window, so that it is already in place while the window makes its
    // controls. It takes the same help object that the window gets.
    Accessibility access{&help};
    std::unique_ptr<BookWindow> window;
    Book() {
        // The frame opens the book once more.
        f.messages.expect(cannotOpenMessage(), "WARNING");
        // The warning has to be expected before this line, because it is raised while the window
        // is being built.
        window = std::make_unique<BookWindow>(*f.state, help);
        // This is the only record with a city, a person and a phone number. "Acme" sorts before
        // "Company", so it is record 1, and "Company 000" to "Company 028" follow as records 2 to
        // 30.
        f.add({"Acme Ltd", "John", "Smith", "1 Main St", "", "Boston", "MA", "02101", "USA",
               "555-0100", "", "", "", "", "", "", "", "1998/03/29", "Notes here"});
        f.addNumbered(29);
        // The records went in after the window had built its page, so the page is shown again
        // before a test reads the names of its buttons.
        toc().showPage();
        window->show();
        // A failed QVERIFY returns from this constructor only: the failure is recorded, and the
        // test that made the Book carries on with its next line.
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    TocPage& toc() { return *window->page(); }
    // Counts from 0 across both open pages, 14 buttons to a page: 0 to 13 on the left, 14 to 27 on
    // the right. The control ids run alongside, from 160 for button 0.
    SummaryButton* summary(int k) { return toc().summaryButtons()[size_t(k)]; }
};

// The envelope dialog on its files in the book's folder.
struct EnvelopeRig {
    // Declared before the model, which takes it in its constructor; members are made in the order
    // they are declared.
    EnvelopeOptions envelope;
    EnvelopeDialogModel model;
    // Stays null unless the rig is asked for labels, and the dialog is then handed the null
    // pointer.
    std::unique_ptr<LabelDialogModel> labels;
    // labels: the dialog opens on a label sheet, whose controls are then reachable.
    EnvelopeRig(BookFixture& f, ProgramOptions& options, bool onLabels = false)
        : model(envelope, options, f.messages,
                EnvelopeDialogModel::Files{f.path("env.opt"), f.path("sender.lst")},
                EnvelopeDialogModel::Resolution{300, 96}) {
        if (!onLabels)
            return;
        // The choice of labels reaches the model through the file: it is saved to labels.ini
        // first, and the model made afterwards is given the same path. In the other order the
        // model would find no such choice.
        LabelSettings last;
        last.onLabels = true;
        last.save(f.path("labels.ini"));
        labels = std::make_unique<LabelDialogModel>(
            LabelCatalog::load(LabelCatalog::standardFolder()), f.messages, f.path("labels.ini"),
            QStringLiteral("A4"));
    }
    std::unique_ptr<EnvelopeDialog> dialog() {
        // The callback takes the place of a font chooser and returns false at once, so no further
        // window opens to hold up a test.
        return std::make_unique<EnvelopeDialog>(model, labels.get(), true,
                                                [](QWidget*, FontRecord&) { return false; });
    }
};

} // namespace

// Each slot builds its own book or window, so no test leans on what another one left behind. A
// slot with a partner ending in _data runs once for every row of that table.
class TestUiAccessibility : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // One row for each control: the window it is in, its control id, and the four things a reader
    // is told. A button has an empty value. The test body builds the window named in the first
    // column afresh for each row.
    void textsOfControls_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("description");
        const auto toc = QStringLiteral("toc");
        const auto detail = QStringLiteral("detail");
        const auto options = QStringLiteral("options");
        const auto envelope = QStringLiteral("envelope");
        using A = QAccessible;
        // Button 160 is the first on the left page and shows record 1. Company, first name and
        // last name are joined with commas; the next row has a company alone and so gets no
        // commas.
        QTest::newRow("record button") << toc << 160 << int(A::Button) << "Acme Ltd, John, Smith"
                                       << ""
                                       << "Page 1, record 1 of 30; Enter opens it.";
        QTest::newRow("record button, numbered") << toc << 161 << int(A::Button) << "Company 000"
                                                 << ""
                                                 << "Page 1, record 2 of 30; Enter opens it.";
        // 174 - 160 = 14, so this button shows the fifteenth record, the first one on page 2. Acme
        // takes the first place, which leaves "Company 013" for the fifteenth.
        QTest::newRow("record button, right page") << toc << 174 << int(A::Button) << "Company 013"
                                                   << ""
                                                   << "Page 2, record 15 of 30; Enter opens it.";
        QTest::newRow("tool button") << toc << 110 << int(A::Button) << "PgDn"
                                     << "" << help(110);
        // The name must come without the ampersand that marks a shortcut letter in a button's
        // text, or a reader might speak it.
        QTest::newRow("tool button, mnemonic") << toc << 116 << int(A::Button) << "Exit"
                                               << "" << help(116);
        // The sentence joins the record's place to the help for the field, so it is spelled out
        // here and not fetched with help(204).
        QTest::newRow("company, with the record's place")
            << detail << 204 << int(A::EditableText) << "Company Name:"
            << "Acme Ltd"
            << "Record 1 of 30; type the name of the company.";
        QTest::newRow("first name") << detail << 205 << int(A::EditableText) << "Person Name:"
                                    << "John" << help(205);
        // One label serves both name fields and goes to the first of them; the second needs a name
        // of its own, or both would be announced as "Person Name:".
        QTest::newRow("last name, sharing the label")
            << detail << 206 << int(A::EditableText) << "Last Name"
            << "Smith" << help(206);
        // A drop-down box is named by its value on this desktop, its label
        // by a relation (checked below); its line carries the label.
        QTest::newRow("drop-down") << detail << 209 << int(A::ComboBox) << "Boston"
                                   << "Boston" << help(209);
        // The record holds 1998/03/29; the field shows month, day and year, and the value a reader
        // gets is the text shown, not the text stored.
        QTest::newRow("date") << detail << 221 << int(A::EditableText) << "Date:"
                              << "03/29/1998" << help(221);
        QTest::newRow("notes") << detail << 222 << int(A::EditableText) << "Notes:"
                               << "Notes here" << help(222);
        QTest::newRow("dial button") << detail << 230 << int(A::Button) << "Dial Phone 1"
                                     << "" << help(230);
        // The dial buttons share one sentence: control 232 is described by the help of 230. Only
        // the name tells them apart, so it has to say which number is dialled.
        QTest::newRow("dial button, cellular") << detail << 232 << int(A::Button) << "Dial Cellular"
                                               << "" << help(230);
        QTest::newRow("back to the contents")
            << detail << 144 << int(A::Button) << "Table of Contents"
            << "" << help(144);
        // A control's id and the id of its help can differ: the button is 150, its sentence is
        // filed under 118.
        QTest::newRow("print, its own help") << detail << 150 << int(A::Button) << "Print"
                                             << "" << help(118);
        // A list that cannot be typed in: its entry is its name and value,
        // its label the text beside it (checked below).
        QTest::newRow("sort order")
            << options << int(OptionsChoices::kSortCombo) << int(A::ComboBox) << "Company Name"
            << "Company Name"
            << "";
        QTest::newRow("third column")
            << options << int(OptionsChoices::kThirdColumnCombo) << int(A::ComboBox) << "Last Name"
            << "Last Name"
            << "";
        QTest::newRow("return address, line 1") << envelope << int(EnvelopeDialog::LineEdit)
                                                << int(A::EditableText) << "Return Address line 1"
                                                << "Ann Lee"
                                                << "";
        QTest::newRow("return address, line 5") << envelope << int(EnvelopeDialog::LineEdit) + 4
                                                << int(A::EditableText) << "Return Address line 5"
                                                << ""
                                                << "";
        // A box beside a bare X or Y would be ambiguous, as both addresses have one; the name
        // therefore carries the address it belongs to.
        QTest::newRow("return address, across") << envelope << int(EnvelopeDialog::ReturnXEdit)
                                                << int(A::EditableText) << "Return Address X"
                                                << "0.2"
                                                << "";
        QTest::newRow("addressee, down") << envelope << int(EnvelopeDialog::AddresseeYEdit)
                                         << int(A::EditableText) << "Addressee Y"
                                         << "1.5"
                                         << "";
        // The dialog has two font buttons, so each name says whose fonts it sets.
        QTest::newRow("return address fonts") << envelope << int(EnvelopeDialog::ReturnFontButton)
                                              << int(A::Button) << "Return Address Fonts"
                                              << ""
                                              << "";
        QTest::newRow("addressee fonts") << envelope << int(EnvelopeDialog::AddresseeFontButton)
                                         << int(A::Button) << "Addressee Fonts"
                                         << ""
                                         << "";
    }
    void textsOfControls() {
        QFETCH(QString, page);
        QFETCH(int, id);
        QFETCH(int, role);
        QFETCH(QString, name);
        QFETCH(QString, value);
        QFETCH(QString, description);
        Book book;
        std::unique_ptr<QWidget> owned;
        ProgramOptions options;
        std::unique_ptr<EnvelopeRig> envelope;
        // The rows for the table of contents use the page the Book already shows; for them nothing
        // is put in owned.
        QWidget* root = &book.toc();
        if (page == QLatin1String("detail")) {
            // Index 0 is the Acme record, from which the expected values of the detail rows come.
            owned = DetailPageRunner::makePage(*book.f.state, book.help, 0);
        } else if (page == QLatin1String("options")) {
            owned = std::make_unique<OptionsDialog>(options);
        } else if (page == QLatin1String("envelope")) {
            // Set before the dialog is made, so that its first address line starts out with this
            // text.
            options.setSenderLine(0, "Ann Lee");
            envelope = std::make_unique<EnvelopeRig>(book.f, options);
            owned = envelope->dialog();
        }
        // A window made here is still hidden and must be shown before it is questioned; the book's
        // own page is on the screen already.
        if (owned) {
            owned->show();
            root = owned.get();
        }
        QWidget* w = findControl<QWidget>(root, id);
        QVERIFY(w);
        QAccessibleInterface* i = iface(w);
        // Roles are compared as ints because the table's column holds ints.
        QCOMPARE(int(i->role()), role);
        QCOMPARE(i->text(QAccessible::Name), name);
        QCOMPARE(i->text(QAccessible::Value), value);
        QCOMPARE(i->text(QAccessible::Description), description);
        // A drop-down list is named by its entry, so its name alone does not say what the entry is
        // for. The label must be found through a relation, and there must be exactly one, or a
        // reader could not tell which to speak.
        if (auto* box = qobject_cast<QComboBox*>(w)) {
            const auto labels = i->relations(QAccessible::Label);
            QCOMPARE(labels.size(), 1);
            const QString label = labels.front().first->text(QAccessible::Name);
            // The city is the one box in the table that can be typed in. The line inside it has an
            // interface of its own, and that one must bear the label as its name.
            if (box->isEditable()) {
                QCOMPARE(label, QStringLiteral("City:"));
                QCOMPARE(iface(box->lineEdit())->text(QAccessible::Name), label);
            } else {
                QVERIFY2(label == QLatin1String("Sort Records By") ||
                             label == QLatin1String("Display in 3rd column"),
                         qPrintable(label));
                // The entry is also the box's text, which a reader reads
                // as its value.
                QVERIFY(i->textInterface());
                // An end of -1 asks for the text up to its end, the way some readers put the
                // question.
                QCOMPARE(i->textInterface()->text(0, -1), value);
            }
        }
    }

    // What a reader asks of a one-line field: the whole line, the word at
    // its very end, one run of attributes over all of it; and an edit made
    // through it counts as typing, within what the field takes.
    void fieldsAnswerWhatAReaderAsks() {
        // The field under test holds "1 Main St": the digit at 0, "Main" from 2 to 5, "St" at 7
        // and 8, and 9 as the place behind the last character. The offsets below all refer to this
        // line until the edits begin.
        Book book;
        const auto page = DetailPageRunner::makePage(*book.f.state, book.help, 0);
        page->show();
        FieldEdit* street = page->fieldEdit(FieldId::Address1);
        QAccessibleTextInterface* text = iface(street)->textInterface();
        QVERIFY(text);
        QCOMPARE(text->characterCount(), 9);
        int start = -1;
        int end = -1;
        // Asked for a line, a field of one line answers with all of its text, wherever in it the
        // question is put.
        QCOMPARE(text->textAtOffset(0, QAccessible::LineBoundary, &start, &end),
                 QStringLiteral("1 Main St"));
        // Offset 9 is where the caret stands at the end of the line, behind the last character.
        // The word must still be found there, as "St" from 7 up to but not including 9.
        QCOMPARE(text->textAtOffset(9, QAccessible::WordBoundary, &start, &end),
                 QStringLiteral("St"));
        QCOMPARE(std::pair(start, end), std::pair(7, 9));
        // No character follows the caret at the end, so the answer is empty and not a repeat of
        // the "t".
        QCOMPARE(text->textAtOffset(9, QAccessible::CharBoundary, &start, &end), QString());
        // The text has one format throughout, so a question at offset 3 must return the run 0 to
        // 9. A shorter run would make a reader ask again for the rest.
        text->attributes(3, &start, &end);
        QCOMPARE(std::pair(start, end), std::pair(0, 9));

        QAccessibleEditableTextInterface* edit = iface(street)->editableTextInterface();
        QVERIFY(edit);
        // The end offset is not included: 2 to 6 covers the four letters of "Main". The field and
        // the page's model are both compared, because an edit that changed only the field would
        // not get into the record.
        edit->replaceText(2, 6, QStringLiteral("High"));
        QCOMPARE(street->text(), QStringLiteral("1 High St"));
        QCOMPARE(page->model().text(FieldId::Address1), QByteArray("1 High St"));
        // The code page holds no Omega; the field takes none.
        edit->insertText(0, QStringLiteral("\u03A9"));
        // The line is unchanged, so the letter is refused outright and no question mark goes in
        // for it.
        QCOMPARE(street->text(), QStringLiteral("1 High St"));
        // Takes away the "1" and the space behind it. "High St" has 7 characters, which makes 7
        // the end of the line for the insertion below.
        edit->deleteText(0, 2);
        QCOMPARE(page->model().text(FieldId::Address1), QByteArray("High St"));
        // The 7 characters present and 80 more would make 87. The field keeps what fits and drops
        // the rest, so its length comes to exactly the limit for the field.
        edit->insertText(7, QString(80, QLatin1Char('x')));
        QCOMPARE(int(street->text().size()), FieldCatalog::maxLength(FieldId::Address1));
    }

    void envelopePreviewReadsItsLines() {
        SenderLines from{"Ann Lee", "", "1 Main St", "", ""};
        // The texts are indexed by field id, so the vector has a place for every field; those not
        // set below stay empty.
        std::vector<QByteArray> texts(FieldCatalog::kFieldCount);
        texts[FieldId::CompanyName] = "Acme Ltd";
        texts[FieldId::FirstName] = "John";
        texts[FieldId::LastName] = "Smith";
        texts[FieldId::Address1] = "2 High St";
        texts[FieldId::City] = "Boston";
        AddressRecord record(1);
        record.setTexts(texts);
        EnvelopePreviewWindow preview(true, false);
        // The preview paints its addresses, so no child control holds them for a reader; the
        // window's description has to give them instead.
        preview.showEnvelope(EnvelopePreview(from, record, true));
        const QString d = iface(&preview)->text(QAccessible::Description);
        // The empty sender lines are skipped, with no stray commas between "Ann Lee" and "1 Main
        // St". Only the start is compared, which leaves the form of the city line open.
        QVERIFY2(d.startsWith(QStringLiteral("From: Ann Lee, 1 Main St. To: Acme Ltd, 2 High St")),
                 qPrintable(d));
        // The record does hold a first name, but the envelope as set up here leaves it out, and
        // the description must not tell more than is drawn.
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
        // A focusChild() may answer with a child that only contains the focus, so the question is
        // repeated downwards. The loop ends when there is no deeper answer or when an interface
        // names itself, which would otherwise go on for ever.
        while (focus && focus->focusChild() && focus->focusChild() != focus)
            focus = focus->focusChild();
        QVERIFY(focus);
        // The chain has to end at the button itself; stopping at the page would leave a reader
        // without the record's name.
        QCOMPARE(focus->object(), book.summary(0));
    }

    void pagingRenamesRecordButtons_data() {
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>("firstName");
        QTest::addColumn<QString>("lastName");
        // The book has 30 records and the two open pages show 28. One step on leaves only records
        // 29 and 30, so PgDn and Last must both arrive at the same pair of pages.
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
        // Button 27 shows the twenty-eighth record. Acme is the first, so this is "Company 026".
        QCOMPARE(iface(book.summary(27))->text(QAccessible::Name), QStringLiteral("Company 026"));
        book.toc().command(command);
        QCOMPARE(iface(book.summary(0))->text(QAccessible::Name), firstName);
        // Buttons 0 and 1 take the last two records; from button 2 on there is nothing to show.
        QCOMPARE(iface(book.summary(2))->text(QAccessible::Name), QStringLiteral("Empty"));
        QCOMPARE(iface(book.summary(27))->text(QAccessible::Name), lastName);
        QCOMPARE(iface(book.summary(0))->text(QAccessible::Description),
                 QStringLiteral("Page 3, record 29 of 30; Enter opens it."));
        // An empty button has no record number to give, so its sentence tells the page and what
        // Enter does there.
        QCOMPARE(iface(book.summary(27))->text(QAccessible::Description),
                 QStringLiteral("Page 4; Enter starts a new record."));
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
            // The hook runs in place of the filter dialog. Acme is the only record from Boston, so
            // taking that value out hides one record; the others have no city and stay.
            state.filters().removeValue(ListKind::City, "Boston");
            state.applyFilter();
            return true;
        };
        book.toc().command(BookDialog::kFilters);
        // Everything moves up by one place: button 0 had Acme and now has "Company 000", and
        // button 27 goes from "Company 026" to "Company 027".
        QCOMPARE(iface(book.summary(0))->text(QAccessible::Name), QStringLiteral("Company 000"));
        QCOMPARE(iface(book.summary(27))->text(QAccessible::Name), QStringLiteral("Company 027"));
        // The record the focus comes back to tells how much is shown.
        QCOMPARE(iface(book.summary(0))->text(QAccessible::Description),
                 QStringLiteral("Page 1, record 1 of 29 shown (30 in the book); Enter opens it."));
    }

    void calendarDays() {
        RecordingHelp help;
        Accessibility access(&help);
        // The date is given so that the test does not depend on the day it runs. 29 March 1998 is
        // a Sunday close to the end of its month, which lets the keys below run into the edge.
        CalendarDialog calendar(&help, nullptr, QDate(1998, 3, 29));
        calendar.show();
        // Qt gives the keyboard focus only within an active window, so the focus checks have to
        // wait for this.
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
        // Each step starts where the one before it ended, so their order matters. Down from the
        // 28th reaches no day of March after the 29th is active: a week on would be 5 April, so
        // the 29th stays. Right on the 31st stays put for the same reason. Only Page Down leaves
        // the month, and it keeps the day: 1 March becomes 1 April.
        for (const auto& s : steps) {
            // The focus moves to another cell with the active day, so the key goes to whichever
            // widget has it now; a pointer kept from an earlier step would send it to the wrong
            // cell.
            QTest::keyClick(QApplication::focusWidget(), s.key);
            // The month is asked anew at each step, since the active cell changes and Page Down
            // puts another month in the grid.
            DayCell* active = calendar.cell(calendar.month().activeCell());
            QVERIFY2(active->hasFocus(), s.name);
            QCOMPARE(iface(active)->text(QAccessible::Name), QString::fromLatin1(s.name));
            QVERIFY(iface(active)->state().checked);
        }
        // Return sends the active day. The last step left 1 April active, and it is sent in the
        // record's form of year, month and day.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(calendar.sentDate(), std::optional<QByteArray>("1998/04/01"));
    }

    void chartReadsItsLegend() {
        Book book;
        // Boston three times with Acme's, Paris once, 29 without a city.
        book.f.add({"Zed 1", "", "", "", "", "Boston"});
        book.f.add({"Zed 2", "", "", "", "", "Boston"});
        book.f.add({"Zed 3", "", "", "", "", "Paris"});
        // The hooks must be in place before the summary command is given. The command returns
        // while the dialog is still open, and the runner is the way to reach it.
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
        // Three of 33 records are from Boston: 3 / 33 = 9.1 %. The total is the 30 records of the
        // Book and the three added above.
        QVERIFY2(legend.contains(QStringLiteral("Boston 9.1%")), qPrintable(legend));
        QVERIFY2(legend.contains(QStringLiteral("Total: 33.00")), qPrintable(legend));
        // The interface fetched earlier is used again on purpose: it must answer with the chart's
        // present state, not with what it said when it was first asked.
        chart->switchBody();
        QVERIFY(i->text(QAccessible::Name).endsWith(QStringLiteral("pie chart")));
        chart->switchLegend();
        // The other legend gives amounts in place of shares, so the same three records now read
        // "3.00" where they read "9.1%".
        QVERIFY2(i->text(QAccessible::Description).contains(QStringLiteral("Boston 3.00")),
                 qPrintable(i->text(QAccessible::Description)));
        chart->close();
        summary->reject();
    }

    void summaryReadsRowByRow() {
        Book book;
        SummaryRunner* runner = installSummaryHooks(book.toc(), *book.f.state);
        book.toc().command(BookDialog::kSummary);
        SummaryDialog* d = runner->dialog();
        QVERIFY(d);
        // The cast fails with a null pointer if the box is of another class; the check below then
        // stops the test before it is used.
        auto* values = qobject_cast<SummaryColumn*>(d->box(SummaryDialog::kValues));
        QVERIFY(values);
        QAccessibleInterface* list = iface(values);
        QCOMPARE(int(list->role()), int(QAccessible::List));
        QCOMPARE(list->text(QAccessible::Name), QStringLiteral("City"));
        // Reads the rows afresh on each call, so it serves again after another field is chosen.
        const auto rows = [list] {
            QStringList out;
            for (int k = 0; k < list->childCount(); ++k)
                out << list->child(k)->text(QAccessible::Name);
            return out;
        };
        // Of 30 records one has a city: 1 / 30 = 3.3 % and 29 / 30 = 96.7 %. Records without one
        // are gathered under "Unknown", and the totals count as a row so that they are read too.
        QCOMPARE(rows(),
                 (QStringList{"Boston, 1, 3.3 %", "Unknown, 29, 96.7 %", "Totals: 30, 100.0 %"}));
        // Tab reaches the table; the keys move its current row, and the
        // reader's focus with it.
        d->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(d));
        values->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(values->hasFocus());
        // The interfaces are compared as pointers, so the list must hand out the same one for a
        // row each time. A new one at each question would look to a reader like another row.
        QCOMPARE(list->focusChild(), list->child(0));
        QTest::keyClick(values, Qt::Key_Down);
        QCOMPARE(list->focusChild(), list->child(1));
        QVERIFY(list->child(1)->state().focused);
        QVERIFY(!list->child(0)->state().focused);
        // End goes to the totals, row 2 and the last one. The Down that follows has nowhere to go
        // and must neither wrap to the top nor leave the table.
        QTest::keyClick(values, Qt::Key_End);
        QTest::keyClick(values, Qt::Key_Down);
        QCOMPARE(values->currentRow(), 2);
        QTest::keyClick(values, Qt::Key_Home);
        QCOMPARE(values->currentRow(), 0);
        // Another field, other rows.
        d->chooseField(103);
        // The interface is still the one fetched at the start; its name follows the field on show.
        QCOMPARE(list->text(QAccessible::Name), QStringLiteral("Type"));
        // No record has a type, so all 30 fall under "Unknown" and the two rows agree.
        QCOMPARE(rows(), (QStringList{"Unknown, 30, 100.0 %", "Totals: 30, 100.0 %"}));
        d->reject();
    }

    // The events a reader hears, in an order it can follow: a field's caret
    // only after its focus event, no focus event for a control that lost the
    // focus again, a list's focus on its current entry, a status line heard
    // only when it is announced.
    void eventsReachTheReaderInAnOrderItFollows() {
        // The events are built by hand and given to keeps(), which answers whether a reader should
        // get them. The outcome depends on where the focus is and on what keeps() let through
        // before, so the lines below cannot change places.
        RecordingHelp help;
        Accessibility access(&help);
        QWidget window;
        auto* first = new QLineEdit(QStringLiteral("Ann"), &window);
        auto* second = new QLineEdit(QStringLiteral("Lee"), &window);
        auto* list = new QListWidget(&window);
        list->addItems({QStringLiteral("Oslo"), QStringLiteral("Paris"), QStringLiteral("Rome")});
        list->setCurrentRow(1);
        auto* status = new QLabel(QStringLiteral("COM Port Initialization error."), &window);
        // Marks the label as one whose text is announced, which gives it the role of a
        // notification further down.
        ScreenReader::setLive(status);
        auto* layout = new QVBoxLayout(&window);
        // The element type is written out because the four pointers are of different classes, from
        // which a plain braced list could not deduce one.
        for (QWidget* w : std::initializer_list<QWidget*>{first, second, list, status})
            layout->addWidget(w);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        first->setFocus();

        // The second field is without the focus, so where its caret stands is of no use to a
        // reader.
        QAccessibleTextCursorEvent caretOfSecond(second, 1);
        QVERIFY(!access.keeps(&caretOfSecond));
        QAccessibleTextCursorEvent caretOfFirst(first, 1);
        QVERIFY(!access.keeps(&caretOfFirst)); // before the first's focus event
        QAccessibleEvent focusOfFirst(first, QAccessible::Focus);
        // The call is more than a question: letting the focus event through is also noted, and the
        // very caret event refused just before is kept on the next line.
        QVERIFY(access.keeps(&focusOfFirst));
        QVERIFY(access.keeps(&caretOfFirst));
        QAccessibleEvent focusOfSecond(second, QAccessible::Focus);
        QVERIFY(!access.keeps(&focusOfSecond)); // it does not have the focus
        QAccessibleTextSelectionEvent selectionOfFirst(first, 0, 0);
        second->setFocus(); // the first drops its selection as it goes
        // The first field's focus event had been heard, but that no longer counts once the focus
        // is elsewhere. Passed on, the event would draw the reader back to the field just left.
        QVERIFY(!access.keeps(&selectionOfFirst));

        list->setFocus();
        QAccessibleEvent focusOfList(list, QAccessible::Focus);
        QVERIFY(access.keeps(&focusOfList));
        // The event is changed on its way: it was made for the list as a whole and now points at
        // child 1, the current row, so that a reader speaks "Paris" and not only the list.
        QCOMPARE(focusOfList.child(), 1);
        QCOMPARE(focusOfList.accessibleInterface()->text(QAccessible::Name),
                 QStringLiteral("Paris"));

        QAccessibleEvent shown(status, QAccessible::ObjectShow);
        // A status line that merely appears is not an announcement; letting this through could
        // have the text spoken at the wrong moment or twice.
        QVERIFY(!access.keeps(&shown));
        QCOMPARE(int(iface(status)->role()), int(QAccessible::Notification));
        QCOMPARE(iface(status)->text(QAccessible::Name),
                 QStringLiteral("COM Port Initialization error."));
        QAccessibleEvent other(first, QAccessible::ObjectShow);
        // The same kind of event from an ordinary field passes, so the refusal above concerns the
        // live label and not all show events.
        QVERIFY(access.keeps(&other));
    }

    void tabEntersARadioGroupAtItsCheckedButton() {
        RecordingHelp help;
        Accessibility access(&help);
        QWidget window;
        auto* before = new QPushButton(QStringLiteral("Before"), &window);
        auto* box = new QGroupBox(QStringLiteral("Print"), &window);
        auto* boxLayout = new QVBoxLayout(box);
        QList<QRadioButton*> radios;
        for (const char* text : {"All Records", "All Following", "Current Record"}) {
            radios << new QRadioButton(QString::fromLatin1(text), box);
            boxLayout->addWidget(radios.back());
        }
        auto* after = new QPushButton(QStringLiteral("After"), &window);
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(before);
        layout->addWidget(box);
        layout->addWidget(after);
        // The middle button is checked, so that entering at the first or at the last one cannot
        // pass for entering at the checked one.
        radios[1]->setChecked(true);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        before->setFocus();
        QTest::keyClick(before, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), radios[1]);
        // The group is a single stop: one Tab leaves it, past the third button. Coming back with
        // Shift+Tab must find the checked button as well.
        QTest::keyClick(radios[1], Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), after);
        QTest::keyClick(after, Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), radios[1]);
        // The arrows still walk the group.
        QTest::keyClick(radios[1], Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), radios[2]);
        // Within the group an arrow key moves the focus and the check together.
        QVERIFY(radios[2]->isChecked());
        // Nothing checked: the group is entered where Qt enters it.
        radios[2]->setAutoExclusive(false);
        // Qt does not let the checked button of an exclusive group be unchecked, so the rule is
        // lifted for this one line and put back after it. That is how a group with nothing checked
        // comes about here.
        radios[2]->setChecked(false);
        radios[2]->setAutoExclusive(true);
        before->setFocus();
        QTest::keyClick(before, Qt::Key_Tab);
        // Any of the three will do; the check is only that Tab does not skip the group when no
        // button is checked.
        QVERIFY(radios.contains(QApplication::focusWidget()));
    }

    void helpLinksAreReachedByKey() {
        HelpWindow window;
        window.showContents();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QTextBrowser* browser = window.browser();
        browser->setFocus();
        // The signal is named by a string and looked up at run time, because the pointer is a
        // plain QTextBrowser and that class does not declare it.
        QSignalSpy reached(browser, SIGNAL(linkReached()));
        QTest::keyClick(browser, Qt::Key_Tab);
        QCOMPARE(reached.count(), 1);
        // The link reached is marked by selecting its text, so the selection shows which link
        // Return will follow.
        QCOMPARE(browser->textCursor().selectedText(), QStringLiteral("The table of contents"));
        QTest::keyClick(browser, Qt::Key_Return);
        QCOMPARE(browser->source(), QUrl(QStringLiteral("qrc:/help/toc.html")));
        QTest::keyClick(browser, Qt::Key_Escape);
        // Escape is sent to the browser inside, yet it has to close the whole window.
        QVERIFY(!window.isVisible());
    }

    void keysReachWhatTheMouseDoes() {
        Book book;
        // F1 on a focused control opens its help, as a right click does.
        book.window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(book.window.get()));
        book.summary(0)->setFocus();
        QTest::keyClick(book.summary(0), Qt::Key_F1);
        // The whole list is compared, so the help must have been opened once and once only, for
        // the first record button.
        QCOMPARE(book.help.ids, std::vector<int>{160});
        const auto page = DetailPageRunner::makePage(*book.f.state, book.help, 0);
        page->show();
        page->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(page.get()));
        auto* city = findControl<QComboBox>(page.get(), 209);
        city->setFocus();
        // A box that can be typed in is made of two widgets, so the key goes to whichever of them
        // has the focus. The help must be that of the box, 209, in either case.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
        // The page writes to the same record of help calls as the frame, so only the last entry
        // belongs to this key.
        QCOMPARE(book.help.ids.back(), 209);
        // A control without help of its own: the page's help.
        auto* menuButton = page->findChild<QWidget*>(QStringLiteral("RecordMenuButton"));
        menuButton->setFocus();
        QTest::keyClick(menuButton, Qt::Key_F1);
        QCOMPARE(book.help.ids.back(), int(HelpTexts::kDetailBackgroundHelp));
        // The page is put away before the frame is made active again, as the keys below need the
        // frame to have the focus.
        page->hide();
        book.window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(book.window.get()));
        // The menu key and Shift+F10 open the record menu.
        for (const auto& [key, mods] :
             {std::pair(Qt::Key_Menu, Qt::NoModifier), std::pair(Qt::Key_F10, Qt::ShiftModifier)}) {
            // The open menu had the keyboard in the round before, so the button is given the focus
            // again for each key.
            book.summary(0)->setFocus();
            QTest::keyClick(book.summary(0), key, mods);
            QMenu* menu = book.toc().recordMenu();
            QTRY_VERIFY(menu->isVisible());
            // The submenu must have its entries by the time the menu is open, since a user may go
            // straight into it.
            QVERIFY(!book.toc().quickViewMenu()->actions().isEmpty());
            // Closed before the next key, or the second round would find the menu of the first
            // still open and pass without its key having done anything.
            menu->hide();
        }
    }

    void everyReachableControlIsNamed_data() {
        QTest::addColumn<QString>("window");
        // Each name must match a branch of the test below. One without a branch leaves no window
        // to show, and the row fails at the check for it.
        for (const char* w :
             {"contents", "detail", "search", "options", "lists", "colors", "calendar", "summary",
              "chart", "print options", "envelope", "envelope labels", "call", "modem", "about",
              "filters", "export", "duplicates"})
            QTest::newRow(w) << QString::fromLatin1(w);
    }
    void everyReachableControlIsNamed() {
        QFETCH(QString, window);
        Book book;
        AppState& state = *book.f.state;
        const QString inf = book.f.path("modems.inf");
        // Rigs some dialogs need for the time they show.
        ReportSettings reportSettings;
        // The printer gets a fake port, so the print dialog can be shown on a machine without a
        // printer.
        PrinterDevice printer{PrinterFlavor::Report, reportSettings.orientations,
                              std::make_unique<FakePrinterPort>()};
        std::unique_ptr<PrintOptionsModel> printModel;
        std::unique_ptr<EnvelopeRig> envelope;
        ProgramOptions options;
        FakeClock clock;
        FakeLine line{clock};
        // The drives lie in the book's own folder, so the dialogs do not depend on the devices of
        // the machine.
        DriveMap drives{book.f.dir.path(), book.f.dir.path() + QStringLiteral("/dosdevices")};
        ModemLink link{line, clock, drives, options};
        ColorTemplateStore templates(book.f.messages, book.f.path("color_t.lst"));
        SummaryRunner* runner = nullptr;
        // Made after the rigs, so that it goes before the line and the link it uses.
        std::unique_ptr<QWidget> owned;
        // Points either to the window held by owned or to one that belongs to the book or to the
        // summary's runner, which must not be deleted here.
        QWidget* shown = nullptr;

        if (window == QLatin1String("contents")) {
            shown = book.window.get();
        } else if (window == QLatin1String("detail")) {
            owned = DetailPageRunner::makePage(state, book.help, 0);
        } else if (window == QLatin1String("search")) {
            owned = std::make_unique<SearchDialog>("Acme");
        } else if (window == QLatin1String("options")) {
            owned = std::make_unique<OptionsDialog>(state.options());
        } else if (window == QLatin1String("lists")) {
            // The dialog asks for a selection by kind and gets a reference back, so it works on
            // the filters themselves and not on a copy.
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
            // The summary and the chart are opened by the route a user takes, the chart by the
            // button in the summary.
            shown = runner->dialog();
            if (window == QLatin1String("chart")) {
                runner->dialog()->button(SummaryDialog::kDisplayGraphs)->click();
                shown = runner->dialog()->chartWindow();
            }
        } else if (window == QLatin1String("print options")) {
            printModel = std::make_unique<PrintOptionsModel>(
                reportSettings, printer, book.f.messages, false, book.f.path("data.rpt"));
            owned = std::make_unique<PrintOptionsDialog>(*printModel);
        } else if (window.startsWith(QLatin1String("envelope"))) {
            // Both envelope rows come here; the ending of the name decides whether the dialog
            // opens on a label sheet.
            envelope = std::make_unique<EnvelopeRig>(book.f, options,
                                                     window.endsWith(QLatin1String("labels")));
            owned = envelope->dialog();
        } else if (window == QLatin1String("call")) {
            owned = std::make_unique<CallDialog>(link, book.f.messages, options,
                                                 book.f.path("prefix.lst"), "555-0100", 2);
        } else if (window == QLatin1String("modem")) {
            owned = std::make_unique<ModemDialog>(options, inf);
        } else if (window == QLatin1String("filters")) {
            owned = std::make_unique<FiltersDialog>(state.filters(), state.pickLists(), &book.help);
        } else if (window == QLatin1String("export")) {
            owned = std::make_unique<ExportImportDialog>(book.f.messages);
        } else if (window == QLatin1String("duplicates")) {
            // Has the phone number of the Acme record and a company name that starts the same,
            // which gives the dialog a likeness to look for. It is added before the dialog is
            // made.
            book.f.add({"Acme Ltd Two", "", "", "", "", "", "", "", "", "555-0100"});
            owned = std::make_unique<DuplicatesDialog>(state, &book.help);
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
        // The walk below reports only controls that take the focus, so the name of the window
        // itself is checked apart from it.
        QVERIFY(!root->text(QAccessible::Name).isEmpty());
        QStringList missing;
        unnamed(root, missing);
        // All the paths go into the message, one to a line, so a single run shows everything that
        // still wants a name.
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char('\n'))));
        // These two windows are not held by owned, so they are closed by hand, the chart before
        // the summary it was opened from.
        if (runner && runner->dialog()) {
            if (ChartWindow* c = runner->dialog()->chartWindow())
                c->close();
            runner->dialog()->reject();
        }
    }
};

// The macro supplies main() with a QApplication, which widgets need. The .moc file is included
// below because the class with Q_OBJECT is declared in a source file and not in a header.
QTEST_MAIN(TestUiAccessibility)
#include "tst_ui_accessibility.moc"
