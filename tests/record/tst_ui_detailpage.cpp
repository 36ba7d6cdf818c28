// The record page driven as a user drives it: open on a record, type, page
// on and look at the book; the blank page; the date typed through its
// picture; Alt-C and the calendar; searching and Find Next; the Lists
// dialog; copy and paste; right-click help; closing, and refusing to close.

#include "book/AppState.h"
#include "book/widgets/BookWindow.h"
#include "book/widgets/DetailPageRunner.h"
#include "book/widgets/SearchDialog.h"
#include "book/widgets/SummaryButton.h"
#include "book/widgets/TocPage.h"
#include "controls/HelpButton.h"
#include "controls/HelpService.h"
#include "core/DateFormat.h"
#include "core/FieldCatalog.h"
#include "platform/Codec.h"
#include "record/CalendarMonth.h"
#include "record/PickList.h"
#include "record/widgets/CalendarDialog.h"
#include "record/widgets/DateEdit.h"
#include "record/widgets/DayCell.h"
#include "record/widgets/DetailDialog.h"
#include "record/widgets/DetailPage.h"
#include "record/widgets/FieldCombo.h"
#include "record/widgets/FieldEdit.h"
#include "record/widgets/ListsDialog.h"
#include "record/widgets/NotesEdit.h"
#include "tests/support/ScriptedMessages.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>
#include <functional>

using namespace vb;
using vb::test::ScriptedMessages;

namespace {

const QByteArray kSaveQuestion =
    "The Company Name, cannot be empty!\rDo you want to continue anyway?";
const QByteArray kNotFound = "Text not found (End of File reached). Next search will start from "
                             "the beginning of file.";

// Remembers which help dialogs were asked for.
class RecordingHelp : public HelpService {
public:
    void open(int helpId, QWidget*) override { ids.append(helpId); }
    void open(QByteArrayView name, QWidget*) override { names.append(name.toByteArray()); }
    QList<int> ids;
    QList<QByteArray> names;
};

// The program's state on an empty directory, with records filed into the
// book by the test.
struct Book {
    QTemporaryDir dir;
    ScriptedMessages msg;
    RecordingHelp help;
    std::unique_ptr<AppState> state;

    explicit Book(int format = DateFormat::YyMmDd) {
        state = std::make_unique<AppState>(msg, dir.path());
        msg.setLenient(true); // no data file yet
        state->openBook();
        msg.setLenient(false);
        msg.clear();
        state->options().setDateFormatInForce(int16_t(format));
    }

    void add(const QByteArray& company, const QByteArray& city = {}, const QByteArray& notes = {},
             const QByteArray& date = "1997/05/02") {
        std::vector<QByteArray> f(FieldCatalog::kFieldCount);
        f[FieldId::CompanyName] = company;
        f[FieldId::City] = city;
        f[FieldId::Date] = date;
        f[FieldId::Notes] = notes;
        auto r = std::make_unique<AddressRecord>(state->sequence().next());
        r->setTexts(f);
        state->book().records().file(std::move(r));
    }

    // A record with one more field set besides its Company Name.
    void addWith(const QByteArray& company, int field, const QByteArray& value) {
        std::vector<QByteArray> f(FieldCatalog::kFieldCount);
        f[FieldId::CompanyName] = company;
        f[FieldId::Date] = "1997/05/02";
        f[size_t(field)] = value;
        auto r = std::make_unique<AddressRecord>(state->sequence().next());
        r->setTexts(f);
        state->book().records().file(std::move(r));
    }

    RecordList& records() { return state->book().records(); }
    QList<QByteArray> companies() {
        QList<QByteArray> out;
        for (int i = 0; i < records().count(); ++i)
            out.append(records().at(i).text(FieldId::CompanyName));
        return out;
    }

    std::unique_ptr<DetailPage> page(int position,
                                     std::optional<DetailPageModel::SearchMark> mark = {}) {
        auto p = DetailPageRunner::makePage(*state, help, position, std::move(mark));
        p->show();
        p->activateWindow();
        if (!QTest::qWaitForWindowActive(p.get()))
            qWarning("page window not active");
        return p;
    }
};

// The control the page's focus is in; a window that a dialog has just left
// may not be active again yet, so hasFocus() would not tell.
bool focusIn(const DetailPage& p, QWidget* w) {
    QWidget* f = p.focusWidget();
    return f && (f == w || f == w->focusProxy());
}

void click(QWidget* w) {
    QVERIFY(w);
    QTest::mouseClick(w, Qt::LeftButton);
}

void press(DetailPage& p, int id) {
    click(p.toolButton(id));
}

QString shown(DetailPage& p, int field) {
    QWidget* w = p.fieldControl(field);
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return e->text();
    if (auto* c = qobject_cast<FieldCombo*>(w))
        return c->currentText();
    if (auto* n = qobject_cast<NotesEdit*>(w))
        return n->toPlainText();
    return {};
}

// Clears a one-line field and types into it, as a user selecting all and
// typing over does.
void retype(QWidget* w, const QString& text) {
    QLineEdit* e = qobject_cast<QLineEdit*>(w);
    if (auto* c = qobject_cast<QComboBox*>(w))
        e = c->lineEdit();
    QVERIFY(e);
    e->setFocus();
    QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(e, Qt::Key_Delete);
    if (!text.isEmpty())
        QTest::keyClicks(e, text);
}

// Runs act on the next modal dialog of type T once it is up.
template <typename T> void whenShown(std::function<void(T*)> act) {
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        auto* d = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!d)
            return;
        timer->stop();
        timer->deleteLater();
        QPointer<T> guard(d);
        act(d);
        // A failed check inside act leaves the dialog up: close it so that
        // the test ends instead of waiting.
        if (guard && guard->isVisible())
            guard->reject();
    });
    timer->start();
}

void answerSearch(const QString& text, int scopeId = SearchDialog::kAllFields) {
    whenShown<SearchDialog>([text, scopeId](SearchDialog* d) {
        d->textEdit()->setText(text);
        d->scopeButton(scopeId)->setChecked(true);
        d->accept();
    });
}

} // namespace

class TestUiDetailPage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Every field control: id, kind, limit and help, as the page sets them up.
    void fieldControls_data() {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("maxLength");
        for (int k = 0; k < FieldCatalog::kFieldCount; ++k) {
            QString kind = QStringLiteral("edit");
            switch (FieldCatalog::control(k)) {
            case FieldControl::DropDown:
                kind = QStringLiteral("combo");
                break;
            case FieldControl::DateEdit:
                kind = QStringLiteral("date");
                break;
            case FieldControl::MultiLine:
                kind = QStringLiteral("notes");
                break;
            default:
                break;
            }
            QTest::addRow("%d", k) << k << kind << FieldCatalog::maxLength(k);
        }
    }
    void fieldControls() {
        QFETCH(int, field);
        QFETCH(QString, kind);
        QFETCH(int, maxLength);
        Book b;
        auto p = b.page(0);
        QWidget* w = p->control(204 + field);
        QVERIFY(w);
        QCOMPARE(w, p->fieldControl(field));
        int limit = -1;
        if (kind == QLatin1String("edit")) {
            QVERIFY(qobject_cast<FieldEdit*>(w) && !qobject_cast<DateEdit*>(w));
            limit = qobject_cast<QLineEdit*>(w)->maxLength();
        } else if (kind == QLatin1String("date")) {
            QVERIFY(qobject_cast<DateEdit*>(w));
            limit = qobject_cast<QLineEdit*>(w)->maxLength();
        } else if (kind == QLatin1String("combo")) {
            auto* c = qobject_cast<FieldCombo*>(w);
            QVERIFY(c && c->isEditable());
            limit = c->lineEdit()->maxLength();
            // Filled from its pick list when the page opens.
            QCOMPARE(c->count(), 1);
            QCOMPARE(c->itemText(0), QStringLiteral("Unknown"));
        } else {
            auto* n = qobject_cast<NotesEdit*>(w);
            QVERIFY(n);
            limit = n->maxLength();
        }
        QCOMPARE(limit, maxLength);
    }

    void opensOnThePosition_data() {
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("date");
        QTest::newRow("YYYY/MM/DD") << int(DateFormat::YyMmDd) << "1997/05/02";
        QTest::newRow("MM/DD/YYYY") << int(DateFormat::MmDdYy) << "05/02/1997";
        QTest::newRow("DD/MM/YYYY") << int(DateFormat::DdMmYy) << "02/05/1997";
    }
    void opensOnThePosition() {
        QFETCH(int, format);
        QFETCH(QString, date);
        Book b(format);
        b.add("Adams");
        b.add("Baker", "Paris", "first line\r\nsecond line");
        auto p = b.page(1);
        QCOMPARE(shown(*p, FieldId::CompanyName), QStringLiteral("Baker"));
        QCOMPARE(shown(*p, FieldId::City), QStringLiteral("Paris"));
        QCOMPARE(shown(*p, FieldId::Date), date);
        QCOMPARE(shown(*p, FieldId::Notes), QStringLiteral("first line\nsecond line"));
        QCOMPARE(p->label(270)->text(), QStringLiteral("   3"));
        QCOMPARE(p->label(271)->text(), QStringLiteral("   4"));
        QVERIFY(p->toolButton(136)->isEnabled());
        QVERIFY(p->toolButton(135)->isEnabled());
        QVERIFY(p->fieldControl(FieldId::CompanyName)->hasFocus());
        // An untouched page leaves the record's bytes as they were.
        press(*p, 144);
        QVERIFY(p->isClosed());
        QCOMPARE(b.records().at(1).text(FieldId::Notes), QByteArray("first line\r\nsecond line"));
    }

    // Typing a new company name and paging on files the record at its
    // sorted place; the page goes on to the position after.
    void typeAndPageDown() {
        Book b;
        b.add("Adams");
        b.add("Baker");
        b.add("Carter");
        auto p = b.page(0);
        retype(p->fieldControl(FieldId::CompanyName), QStringLiteral("Zulu"));
        retype(p->fieldControl(FieldId::Zip), QStringLiteral("V5K 0A1"));
        press(*p, 135);
        QCOMPARE(b.companies(), (QList<QByteArray>{"Baker", "Carter", "Zulu"}));
        QCOMPARE(b.records().at(2).text(FieldId::Zip), QByteArray("V5K 0A1"));
        QCOMPARE(p->model().position(), 1);
        QCOMPARE(shown(*p, FieldId::CompanyName), QStringLiteral("Carter"));
        QVERIFY(p->fieldControl(FieldId::CompanyName)->hasFocus());

        // Last, then PgDn to the blank page, which starts with PgDn greyed.
        press(*p, 123);
        QCOMPARE(shown(*p, FieldId::CompanyName), QStringLiteral("Zulu"));
        press(*p, 135);
        QCOMPARE(p->model().position(), 3);
        QCOMPARE(p->label(270)->text(), QStringLiteral("   7"));
        QVERIFY(!p->toolButton(135)->isEnabled());
        QCOMPARE(shown(*p, FieldId::CompanyName), QString());
    }

    void blankPage() {
        Book b;
        auto p = b.page(0);
        QVERIFY(!p->toolButton(135)->isEnabled());
        QVERIFY(!p->toolButton(136)->isEnabled());
        QCOMPARE(p->label(270)->text(), QStringLiteral("   1"));
        QCOMPARE(p->label(271)->text(), QStringLiteral("   2"));
        auto* company = qobject_cast<QLineEdit*>(p->fieldControl(FieldId::CompanyName));
        QTest::keyClick(company, Qt::Key_A);
        QVERIFY(p->toolButton(135)->isEnabled());
        QTest::keyClick(company, Qt::Key_Backspace);
        QVERIFY(!p->toolButton(135)->isEnabled());
        // Leaving the untouched page adds nothing and asks nothing.
        press(*p, 122);
        QCOMPARE(b.records().count(), 0);
        // A typed company reaches the book with today's date.
        QTest::keyClicks(company, QStringLiteral("Acme"));
        press(*p, 135);
        QCOMPARE(b.companies(), QList<QByteArray>{"Acme"});
        QCOMPARE(b.records().at(0).text(FieldId::Date),
                 QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd")).toLatin1());
        QCOMPARE(p->model().position(), 1);
    }

    // A value typed into a drop-down box joins its pick list, the filter
    // selection and the box's own list; letter case counts.
    void typedValueJoinsPickList() {
        Book b;
        b.state->pickLists().list(ListKind::City).insert("Paris");
        b.add("Adams");
        auto p = b.page(0);
        auto* city = p->combo(FieldId::City);
        QCOMPARE(city->count(), 2);
        retype(city, QStringLiteral("paris"));
        press(*p, 131);
        QVERIFY(b.state->pickLists().list(ListKind::City).contains("paris"));
        QVERIFY(b.state->filters().selection(ListKind::City).contains("paris"));
        QCOMPARE(city->count(), 3);
        QCOMPARE(city->itemText(2), QStringLiteral("paris"));
        QCOMPARE(b.records().at(0).text(FieldId::City), QByteArray("paris"));
        // The blank page shows an empty edit part, the list stays.
        QCOMPARE(city->currentText(), QString());
        // Picking from the list fills the field.
        city->setCurrentIndex(0);
        QCOMPARE(p->model().text(FieldId::City), QByteArray("Paris"));
    }

    // Clearing the company asks; No keeps the page with its texts and the
    // page's next save stores them as one record, not over another.
    void clearedCompanyAsks() {
        Book b;
        b.add("Adams", "Oslo");
        b.add("Baker");
        auto p = b.page(0);
        retype(p->fieldControl(FieldId::CompanyName), QString());
        b.msg.expect(kSaveQuestion, "WARNING", MsgResult::No);
        press(*p, 135);
        QCOMPARE(b.msg.pending(), 0);
        QCOMPARE(b.msg.beeps(), 1);
        QCOMPARE(shown(*p, FieldId::City), QStringLiteral("Oslo"));
        QCOMPARE(b.companies(), QList<QByteArray>{"Baker"});
        retype(p->fieldControl(FieldId::CompanyName), QStringLiteral("Dawson"));
        press(*p, 135);
        QCOMPARE(b.companies(), (QList<QByteArray>{"Baker", "Dawson"}));
        QCOMPARE(b.records().at(1).text(FieldId::City), QByteArray("Oslo"));

        // Yes lets the move go on without the record.
        retype(p->fieldControl(FieldId::CompanyName), QString());
        b.msg.expect(kSaveQuestion, "WARNING", MsgResult::Yes);
        press(*p, 122);
        QCOMPARE(b.companies(), QList<QByteArray>{"Baker"});
        QCOMPARE(p->model().position(), 0);
    }

    void escStaysEnterCloses() {
        Book b;
        b.add("Adams");
        auto p = b.page(0);
        QWidget* company = p->fieldControl(FieldId::CompanyName);
        QTest::keyClick(company, Qt::Key_Escape);
        QVERIFY(!p->isClosed());
        retype(company, QStringLiteral("Abbot"));
        QTest::keyClick(p->fieldControl(FieldId::City), Qt::Key_Return);
        QVERIFY(p->isClosed());
        QCOMPARE(b.companies(), QList<QByteArray>{"Abbot"});
    }

    // The Notes field keeps CR LF line breaks, which count two against its
    // limit; Enter goes after a selection; Alt letters are never typed.
    void notesField() {
        Book b;
        b.add("Adams", {}, "ab");
        auto p = b.page(0);
        NotesEdit* notes = p->notesEdit();
        notes->setFocus();
        QTest::keyClick(notes, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(notes, Qt::Key_Return);
        QTest::keyClicks(notes, QStringLiteral("cd"));
        QCOMPARE(p->model().text(FieldId::Notes), QByteArray("ab\r\ncd"));
        QTest::keyClick(notes, Qt::Key_Z, Qt::AltModifier);
        QCOMPARE(p->model().text(FieldId::Notes), QByteArray("ab\r\ncd"));

        b.add("Bigger", {}, QByteArray(4093, 'x'));
        auto full = b.page(1);
        notes = full->notesEdit();
        notes->setFocus();
        notes->moveCursor(QTextCursor::End);
        QTest::keyClicks(notes, QStringLiteral("y"));
        QCOMPARE(full->model().text(FieldId::Notes).size(), 4094);
        QTest::keyClick(notes, Qt::Key_Return); // needs two
        QCOMPARE(full->model().text(FieldId::Notes).size(), 4094);
        QTest::keyClicks(notes, QStringLiteral("zw"));
        QCOMPARE(full->model().text(FieldId::Notes), QByteArray(4093, 'x') + "yz");
    }

    // Alt with a letter belongs to the buttons: a letter no button takes is
    // not typed into a one-line field either (nor past the date's picture).
    void altLettersNeverType_data() {
        QTest::addColumn<int>("field");
        QTest::newRow("text field") << int(FieldId::CompanyName);
        QTest::newRow("drop-down box") << int(FieldId::City);
        QTest::newRow("date field") << int(FieldId::Date);
    }
    void altLettersNeverType() {
        QFETCH(int, field);
        Book b;
        b.add("Adams", "Paris", {}, {});
        auto p = b.page(0);
        QWidget* w = p->fieldControl(field);
        QLineEdit* edit = qobject_cast<QLineEdit*>(w);
        if (auto* c = qobject_cast<QComboBox*>(w))
            edit = c->lineEdit();
        QVERIFY(edit);
        w->setFocus();
        edit->end(false);
        const QByteArray before = p->model().text(field);
        // To the control that has the focus, and to the edit part itself.
        QWidget* focused = QApplication::focusWidget();
        QVERIFY(focused);
        for (QWidget* target : {focused, static_cast<QWidget*>(edit)}) {
            for (Qt::Key key : {Qt::Key_Z, Qt::Key_B, Qt::Key_G, Qt::Key_7})
                QTest::keyClick(target, key, Qt::AltModifier);
        }
        QCOMPARE(p->model().text(field), before);
        QCOMPARE(shown(*p, field), Codec::toUnicode(before));
        QVERIFY(!p->isClosed());
    }

    void datePicture_data() {
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QByteArray>("stored");
        QTest::newRow("stored form") << int(DateFormat::YyMmDd) << "19980305"
                                     << "1998/03/05" << QByteArray("1998/03/05");
        QTest::newRow("month first") << int(DateFormat::MmDdYy) << "03051998"
                                     << "03/05/1998" << QByteArray("1998/03/05");
        QTest::newRow("day first") << int(DateFormat::DdMmYy) << "05031998"
                                   << "05/03/1998" << QByteArray("1998/03/05");
        QTest::newRow("letters and extra digits refused")
            << int(DateFormat::YyMmDd) << "x1998a0305-77"
            << "1998/03/05" << QByteArray("1998/03/05");
        QTest::newRow("slashes typed") << int(DateFormat::DdMmYy) << "05/03/1998"
                                       << "05/03/1998" << QByteArray("1998/03/05");
    }
    void datePicture() {
        QFETCH(int, format);
        QFETCH(QString, keys);
        QFETCH(QString, shown);
        QFETCH(QByteArray, stored);
        Book b(format);
        b.add("Adams");
        auto p = b.page(0);
        DateEdit* date = p->dateEdit();
        retype(date, QString());
        QTest::keyClicks(date, keys);
        QCOMPARE(date->text(), shown);
        QCOMPARE(b.msg.beeps(), 0); // refusals beep through the application, not here
        press(*p, 144);
        QVERIFY(p->isClosed());
        QCOMPARE(b.records().at(0).text(FieldId::Date), stored);
    }

    // A half-typed date keeps the focus on Tab and keeps the page open.
    void halfTypedDate() {
        Book b(DateFormat::MmDdYy);
        b.add("Adams");
        auto p = b.page(0);
        DateEdit* date = p->dateEdit();
        retype(date, QString());
        QTest::keyClicks(date, QStringLiteral("0305"));
        QCOMPARE(date->text(), QStringLiteral("03/05/"));
        const QByteArray validator = "Input does not conform to picture:\n    ##/##/####";
        b.msg.expect(validator, "Validator");
        QTest::keyClick(date, Qt::Key_Tab);
        QCOMPARE(b.msg.pending(), 0);
        QVERIFY(date->hasFocus());

        b.msg.expect(validator, "Validator");
        QTest::keyClick(date, Qt::Key_Return);
        QCOMPARE(b.msg.pending(), 0);
        QVERIFY(!p->isClosed());
        QVERIFY(date->hasFocus());
        // Nothing was filed by the refused close; finishing the date and
        // closing stores the record in its place.
        QTest::keyClicks(date, QStringLiteral("1998"));
        press(*p, 144);
        QVERIFY(p->isClosed());
        QCOMPARE(b.companies(), QList<QByteArray>{"Adams"});
        QCOMPARE(b.records().at(0).text(FieldId::Date), QByteArray("1998/03/05"));
    }

    // A button that leaves or saves the record, pressed over a half-typed
    // date: the message belongs to this record, which stays on the page with
    // nothing saved.
    void halfTypedDateKeepsTheRecord_data() {
        QTest::addColumn<int>("button");
        QTest::newRow("PgDn") << int(DetailDialog::kPgDn);
        QTest::newRow("PgUp") << int(DetailDialog::kPgUp);
        QTest::newRow("Last") << int(DetailDialog::kLast);
        QTest::newRow("New") << int(DetailDialog::kNew);
        QTest::newRow("Delete") << int(DetailDialog::kDelete);
        QTest::newRow("Find Next") << int(DetailDialog::kFindNext);
        QTest::newRow("Print") << int(DetailDialog::kPrint);
        QTest::newRow("Envelope") << int(DetailDialog::kEnvelope);
        QTest::newRow("Table of") << int(DetailDialog::kTableOfContents);
    }
    void halfTypedDateKeepsTheRecord() {
        QFETCH(int, button);
        Book b;
        b.add("Adams");
        b.add("Baker");
        b.add("Carter");
        b.state->search().setText("Carter"); // Find Next has a text to look for
        auto p = b.page(1);
        int printed = 0;
        p->hooks().printRecord = [&](const DetailPageModel::Texts&, QWidget*) { ++printed; };
        p->hooks().printEnvelopes = [&](int, QWidget*) { ++printed; };
        DateEdit* date = p->dateEdit();
        retype(date, QStringLiteral("1990101"));
        QCOMPARE(date->text(), QStringLiteral("1990/10/1"));
        b.msg.expect("Input does not conform to picture:\n    ####/##/##", "Validator");
        press(*p, button);
        QCOMPARE(b.msg.pending(), 0);
        QVERIFY(!p->isClosed());
        QCOMPARE(printed, 0);
        QCOMPARE(p->model().position(), 1);
        QCOMPARE(shown(*p, FieldId::CompanyName), QStringLiteral("Baker"));
        QCOMPARE(date->text(), QStringLiteral("1990/10/1"));
        QCOMPARE(b.companies(), (QList<QByteArray>{"Adams", "Baker", "Carter"}));
        QCOMPARE(b.records().at(1).text(FieldId::Date), QByteArray("1997/05/02"));
        QTRY_VERIFY(focusIn(*p, date));
        // Only the one message: the field's own check finds the focus back.
        QTest::qWait(60);
        QCOMPARE(b.msg.shown().size(), 1);
    }

    // The mouse wheel over a drop-down field the user has not clicked
    // leaves its value alone.
    void wheelLeavesDropDowns_data() {
        QTest::addColumn<int>("field");
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QByteArray>("other");
        QTest::newRow("City") << int(FieldId::City) << QByteArray("Paris") << QByteArray("Rome");
        QTest::newRow("Country") << int(FieldId::Country) << QByteArray("France")
                                 << QByteArray("Italy");
        QTest::newRow("Type") << int(FieldId::Type) << QByteArray("Retail")
                              << QByteArray("Wholesale");
    }
    void wheelLeavesDropDowns() {
        QFETCH(int, field);
        QFETCH(QByteArray, value);
        QFETCH(QByteArray, other);
        Book b;
        PickList& list = b.state->pickLists().list(*listOfField(field));
        list.insert(value);
        list.insert(other);
        b.addWith("Adams", field, value);
        auto p = b.page(0);
        FieldCombo* box = p->combo(field);
        QVERIFY(box && !box->hasFocus());
        for (const int delta : {-120, 120, -120}) {
            const QPointF at = box->rect().center();
            QWheelEvent wheel(at, box->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(box, &wheel);
        }
        QCOMPARE(box->currentText(), QString::fromLatin1(value));
        QCOMPARE(p->model().text(field), value);
        press(*p, 144);
        QCOMPARE(b.records().at(0).text(field), value);
    }

    // What a paste brings: a one-line field gets a space for each TAB, CR
    // and LF, Notes keeps its line breaks; characters the code page cannot
    // hold are left out and the rest goes in.
    void pastedText_data() {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("typedAfter");
        QTest::addColumn<QByteArray>("stored");
        const int addr = FieldId::Address1;
        QTest::newRow("TAB and LF in a one-line field")
            << addr << QStringLiteral("12\tMain\nStreet") << QString()
            << QByteArray("12 Main Street");
        QTest::newRow("CR LF in a one-line field")
            << addr << QStringLiteral("a\r\nb") << QString() << QByteArray("a  b");
        QTest::newRow("TAB in a drop-down field")
            << int(FieldId::City) << QStringLiteral("New\tYork") << QString()
            << QByteArray("New York");
        QTest::newRow("Tokyo with long vowels")
            << addr << QStringLiteral("T\u014Dky\u014D") << QString() << QByteArray("Tky");
        QTest::newRow("Tokyo in a drop-down field")
            << int(FieldId::City) << QStringLiteral("T\u014Dky\u014D") << QString()
            << QByteArray("Tky");
        QTest::newRow("the caret stays behind the paste")
            << addr << QStringLiteral("\u014Da\u014D") << QStringLiteral("b") << QByteArray("ab");
        QTest::newRow("Windows-1252 letters go in")
            << addr << QStringLiteral("Caf\u00E9 \u20AC5") << QString()
            << QByteArray("Caf\xE9 \x80"
                          "5");
        QTest::newRow("Notes keeps line breaks and TABs")
            << int(FieldId::Notes) << QStringLiteral("a\tb\nc") << QString()
            << QByteArray("a\tb\r\nc");
        QTest::newRow("Notes leaves out the long vowels")
            << int(FieldId::Notes) << QStringLiteral("T\u014Dky\u014D\r\nbay") << QString()
            << QByteArray("Tky\r\nbay");
    }
    void pastedText() {
        QFETCH(int, field);
        QFETCH(QString, pasted);
        QFETCH(QString, typedAfter);
        QFETCH(QByteArray, stored);
        Book b;
        b.add("Adams");
        auto p = b.page(0);
        QWidget* w = p->fieldControl(field);
        if (auto* box = qobject_cast<QComboBox*>(w))
            w = box->lineEdit();
        w->setFocus();
        QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(w, Qt::Key_Delete);
        QApplication::clipboard()->setText(pasted);
        QTest::keyClick(w, Qt::Key_V, Qt::ControlModifier);
        if (!typedAfter.isEmpty())
            QTest::keyClicks(w, typedAfter);
        QCOMPARE(p->model().text(field), stored);
        press(*p, 144);
        QCOMPARE(b.records().at(0).text(field), stored);
    }

    // Leaving the date field for another control checks it once that
    // control has had the click.
    void halfTypedDateOnFocusLeaving() {
        Book b;
        b.add("Adams");
        auto p = b.page(0);
        DateEdit* date = p->dateEdit();
        retype(date, QStringLiteral("1998"));
        b.msg.expect("Input does not conform to picture:\n    ####/##/##", "Validator");
        p->fieldControl(FieldId::Zip)->setFocus(Qt::MouseFocusReason);
        QTRY_COMPARE(b.msg.pending(), 0);
        QVERIFY(date->hasFocus());

        // A calendar the click opened and the user cancelled settles nothing:
        // the date is looked at once it has closed.
        whenShown<CalendarDialog>([&b](CalendarDialog* c) {
            QCOMPARE(b.msg.shown().size(), 1); // not while the calendar is up
            QTest::mouseClick(c->button(CalendarDialog::kCancel), Qt::LeftButton);
        });
        b.msg.expect("Input does not conform to picture:\n    ####/##/##", "Validator");
        press(*p, 142);
        QTRY_COMPARE(b.msg.pending(), 0);
        QTRY_VERIFY(focusIn(*p, date));
    }

    void todaysDate() {
        Book b(DateFormat::DdMmYy);
        b.add("Adams");
        auto p = b.page(0);
        QWidget* zip = p->fieldControl(FieldId::Zip);
        zip->setFocus();
        QTest::keyClick(zip, Qt::Key_C, Qt::AltModifier);
        QCOMPARE(p->dateEdit()->text(),
                 QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
        QVERIFY(zip->hasFocus());
    }

    void calendarSends() {
        Book b(DateFormat::MmDdYy);
        b.add("Adams");
        auto p = b.page(0);
        const QDate today = QDate::currentDate();
        whenShown<CalendarDialog>([](CalendarDialog* c) {
            const int cell = 5 + c->month().firstWeekday() - 1;
            QTest::mouseClick(c->cell(cell), Qt::LeftButton);
            QTest::mouseClick(c->button(CalendarDialog::kSend), Qt::LeftButton);
        });
        press(*p, 142);
        QCOMPARE(p->dateEdit()->text(),
                 QDate(today.year(), today.month(), 5).toString(QStringLiteral("MM/dd/yyyy")));
        QVERIFY(focusIn(*p, p->fieldControl(FieldId::CompanyName)));

        // Cancel sends nothing.
        whenShown<CalendarDialog>([](CalendarDialog* c) {
            QTest::mouseClick(c->button(CalendarDialog::kNext), Qt::LeftButton);
            QTest::mouseClick(c->button(CalendarDialog::kCancel), Qt::LeftButton);
        });
        press(*p, 142);
        QCOMPARE(p->dateEdit()->text(),
                 QDate(today.year(), today.month(), 5).toString(QStringLiteral("MM/dd/yyyy")));
    }

    // Search finds the first of two hits in one Notes field, Find Next the
    // second and then a later record, and at the end the search starts over.
    void searchAndFindNext() {
        Book b;
        b.add("Adams", {}, "call smith\r\nthen SMITH again");
        b.add("Baker");
        b.add("Smithson & Co");
        auto p = b.page(1);
        answerSearch(QStringLiteral("smith"));
        press(*p, 113);
        QCOMPARE(p->model().position(), 0);
        NotesEdit* notes = p->notesEdit();
        QVERIFY(focusIn(*p, notes));
        QCOMPARE(notes->textCursor().selectedText(), QStringLiteral("smith"));
        QCOMPARE(notes->textCursor().selectionStart(), 5);

        press(*p, 115);
        QCOMPARE(p->model().position(), 0);
        QVERIFY(focusIn(*p, notes));
        // "SMITH" lies behind the line break, which the record keeps as two bytes.
        QCOMPARE(notes->textCursor().selectedText(), QStringLiteral("SMITH"));
        QCOMPARE(notes->textCursor().selectionStart(), 16);

        press(*p, 115);
        QCOMPARE(p->model().position(), 2);
        auto* company = qobject_cast<QLineEdit*>(p->fieldControl(FieldId::CompanyName));
        QVERIFY(focusIn(*p, company));
        QCOMPARE(company->selectedText(), QStringLiteral("Smith"));

        b.msg.expect(kNotFound, "INFORMATION");
        press(*p, 115);
        QCOMPARE(b.msg.pending(), 0);
        QCOMPARE(p->model().position(), 2);
        QCOMPARE(b.state->search().place(), SearchPlace{});

        // Company Name only: the Notes hits are passed over.
        answerSearch(QStringLiteral("smith"), SearchDialog::kCompanyName);
        press(*p, 113);
        QCOMPARE(p->model().position(), 2);

        // An empty text is refused before anything is saved.
        b.msg.expect("No text specified!", "INFORMATION");
        answerSearch(QString());
        press(*p, 113);
        QCOMPARE(b.msg.pending(), 0);
    }

    // A hit in a drop-down field moves the focus there without a selection.
    void searchHitInDropDown() {
        Book b;
        b.add("Adams", "Lisbon");
        auto p = b.page(0);
        answerSearch(QStringLiteral("lisb"));
        press(*p, 113);
        QVERIFY(focusIn(*p, p->combo(FieldId::City)));
        QVERIFY(!p->combo(FieldId::City)->lineEdit()->hasSelectedText());
    }

    // The table of contents' search opens the page on the hit, which is
    // selected once the page has been on show for a moment.
    void searchFromContents() {
        Book b;
        b.add("Adams", {}, "ask about the reading room");
        b.add("Baker", {}, "reading glasses");
        b.state->search().place() = {1, 18, 0}; // what an earlier search left
        DetailPageRunner runner(*b.state, b.help, nullptr);
        answerSearch(QStringLiteral("READING"));
        bool checked = false;
        int openedAt = -1;
        auto* poll = new QTimer;
        poll->setInterval(20);
        QObject::connect(poll, &QTimer::timeout, [&] {
            DetailPage* page = runner.openPage();
            if (!page || page->markTimerActive() || !focusIn(*page, page->notesEdit()))
                return;
            poll->stop();
            checked = page->notesEdit()->textCursor().selectedText() == QStringLiteral("reading");
            page->command(144);
        });
        poll->start();
        runner.searchFromContents(nullptr,
                                  [&](int position, const DetailPageModel::SearchMark& mark) {
                                      openedAt = position;
                                      runner.run(position, mark);
                                  });
        delete poll;
        QCOMPARE(openedAt, 0);
        QVERIFY(checked);
        // Find Next goes on behind the hit.
        QCOMPARE(b.state->search().place(), (SearchPlace{0, 18, 15}));
        QVERIFY(!runner.openPage());
    }

    void deleteRecord() {
        Book b;
        b.add("Adams");
        b.add("Baker");
        auto p = b.page(0);
        const QByteArray question = "Are you sure that you want to Delete the item?";
        b.msg.expect(question, "CONFIRM", MsgResult::No);
        press(*p, 112);
        QCOMPARE(b.records().count(), 2);
        b.msg.expect(question, "CONFIRM", MsgResult::Yes);
        press(*p, 112);
        QCOMPARE(b.companies(), QList<QByteArray>{"Baker"});
        QCOMPARE(shown(*p, FieldId::CompanyName), QStringLiteral("Baker"));
        // On the blank page Delete only clears the fields.
        press(*p, 131);
        QTest::keyClicks(p->fieldControl(FieldId::Zip), QStringLiteral("123"));
        b.msg.expect(question, "CONFIRM", MsgResult::Yes);
        press(*p, 112);
        QCOMPARE(shown(*p, FieldId::Zip), QString());
        QCOMPARE(b.records().count(), 1);
    }

    void copyAndPaste() {
        Book b;
        b.add("Adams", "Oslo");
        {
            auto p = b.page(0);
            QVERIFY(!p->pasteAction()->isEnabled());
            QCOMPARE(p->copyAction()->text(), QStringLiteral("Copy Record"));
            QCOMPARE(p->pasteAction()->text(), QStringLiteral("Paste Record"));
            p->copyAction()->trigger();
            QVERIFY(p->pasteAction()->isEnabled());
            press(*p, 131);
            b.msg.expect(
                "This will overwrite all fields in the current page!\rDo you want to do it?",
                "CONFIRM", MsgResult::Yes);
            p->pasteAction()->trigger();
            QCOMPARE(shown(*p, FieldId::City), QStringLiteral("Oslo"));
            QCOMPARE(b.records().count(), 1); // nothing stored before the next save
            press(*p, 144);
            QCOMPARE(b.companies(), (QList<QByteArray>{"Adams", "Adams"}));
        }
        // A later page of the same book may paste at once.
        auto next = b.page(0);
        QVERIFY(next->pasteAction()->isEnabled());
        // The menu is on a tool bar button.
        QCOMPARE(next->recordMenuButton()->menu()->actions().size(), 2);
    }

    void listsDialog() {
        Book b;
        b.state->pickLists().list(ListKind::City).insert("Oslo");
        b.state->filters().selection(ListKind::City).insert("Oslo");
        b.add("Adams", "Unknown");
        auto p = b.page(0);
        whenShown<ListsDialog>([&b](ListsDialog* d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("LISTS"));
            QVERIFY(d->listButton(ListKind::City)->isChecked());
            QCOMPARE(d->listBox()->count(), 2);
            QTest::keyClicks(d->newItemEdit(), QStringLiteral("Berlin"));
            QTest::mouseClick(d->button(ListsDialog::kAdd), Qt::LeftButton);
            QCOMPARE(d->newItemEdit()->text(), QString());
            QCOMPARE(d->listBox()->item(0)->text(), QStringLiteral("Berlin"));
            // "Unknown" is used by the record on the page.
            d->listBox()->setCurrentRow(2);
            b.msg.expect("Item cannot be deleted - used in a catalog.", "WARNING");
            QTest::mouseClick(d->button(ListsDialog::kDelete), Qt::LeftButton);
            QCOMPARE(d->listBox()->count(), 3);
            d->listBox()->setCurrentRow(1);
            b.msg.expect("You might be using this name in other files. Do you want to delete it "
                         "anyway?",
                         "WARNING", MsgResult::Yes);
            QTest::mouseClick(d->button(ListsDialog::kDelete), Qt::LeftButton);
            QCOMPARE(d->listBox()->count(), 2);
            d->listButton(ListKind::State)->click();
            QCOMPARE(d->listBox()->count(), 1);
            QTest::mouseClick(d->button(ListsDialog::kHelp), Qt::LeftButton);
            QTest::mouseClick(d->button(ListsDialog::kOk), Qt::LeftButton);
        });
        press(*p, 234);
        QCOMPARE(b.msg.pending(), 0);
        QCOMPARE(b.help.names, QList<QByteArray>{"LIST_HLP"});
        const PickList& city = b.state->pickLists().list(ListKind::City);
        QVERIFY(city.contains("Berlin"));
        QVERIFY(!city.contains("Oslo"));
        QVERIFY(b.state->filters().selection(ListKind::City).contains("Berlin"));
        QVERIFY(!b.state->filters().selection(ListKind::City).contains("Oslo"));
        // The open page keeps the lists it opened with.
        QCOMPARE(p->combo(FieldId::City)->count(), 2);

        // Cancel keeps the pick list but not the deleted item's selection.
        whenShown<ListsDialog>([&b](ListsDialog* d) {
            d->listBox()->setCurrentRow(0); // Berlin
            b.msg.expect("You might be using this name in other files. Do you want to delete it "
                         "anyway?",
                         "WARNING", MsgResult::Yes);
            QTest::mouseClick(d->button(ListsDialog::kDelete), Qt::LeftButton);
            QTest::mouseClick(d->button(ListsDialog::kCancel), Qt::LeftButton);
        });
        press(*p, 234);
        QVERIFY(city.contains("Berlin"));
        QVERIFY(!b.state->filters().selection(ListKind::City).contains("Berlin"));
    }

    // Print, Envelope and the dial buttons hand their texts to the hooks
    // of the printing and dialling parts of the program.
    void sideActions() {
        Book b(DateFormat::DdMmYy);
        b.add("Adams", "Oslo");
        b.add("Baker");
        auto p = b.page(0);
        DetailPageModel::Texts printed;
        QList<int> envelopesAt;
        QByteArray number;
        p->hooks().printRecord = [&](const DetailPageModel::Texts& t, QWidget*) { printed = t; };
        p->hooks().printEnvelopes = [&](int position, QWidget*) { envelopesAt.append(position); };
        p->hooks().call = [&](const QByteArray& n, QWidget*) { number = n; };

        retype(p->fieldControl(FieldId::Zip), QStringLiteral("0150"));
        press(*p, 150);
        QCOMPARE(printed[FieldId::Zip], QByteArray("0150"));
        QCOMPARE(printed[FieldId::Date], QByteArray("02/05/1997"));
        QCOMPARE(b.records().at(0).text(FieldId::Zip), QByteArray()); // not saved

        retype(p->fieldControl(FieldId::Cellular), QStringLiteral("555 0199"));
        press(*p, 232);
        QCOMPARE(number, QByteArray("555 0199"));

        press(*p, 351);
        QCOMPARE(envelopesAt, QList<int>{0});
        QCOMPARE(b.records().at(0).text(FieldId::Zip), QByteArray("0150"));

        // A page that cannot be saved prints nothing and keeps its texts,
        // so the record can still be saved once it has a name again.
        retype(p->fieldControl(FieldId::CompanyName), QString());
        b.msg.expect("The record is empty!\rPrint envelope procedure aborted?", "WARNING");
        press(*p, 351);
        QCOMPARE(b.msg.pending(), 0);
        QCOMPARE(envelopesAt, QList<int>{0});
        QCOMPARE(shown(*p, FieldId::City), QStringLiteral("Oslo"));
        retype(p->fieldControl(FieldId::CompanyName), QStringLiteral("Adams"));
        press(*p, 144);
        QCOMPARE(b.companies(), (QList<QByteArray>{"Adams", "Baker"}));
        QCOMPARE(b.records().at(0).text(FieldId::City), QByteArray("Oslo"));
    }

    void rightClickHelp_data() {
        QTest::addColumn<int>("control");
        QTest::addColumn<int>("help"); // 0: none
        QTest::addColumn<int>("position");
        QTest::newRow("PgDn") << 135 << 135 << 1;
        QTest::newRow("PgUp") << 136 << 136 << 1;
        QTest::newRow("Print card") << 150 << 118 << 1;
        QTest::newRow("dial 2") << 231 << 230 << 1;
        QTest::newRow("Envelope") << 351 << 0 << 1;
        QTest::newRow("Table of") << 144 << 144 << 1;
        QTest::newRow("Company Name") << 204 << 204 << 1;
        QTest::newRow("City box") << 209 << 209 << 1;
        QTest::newRow("Date") << 221 << 221 << 1;
        QTest::newRow("Notes") << 222 << 222 << 1;
        QTest::newRow("page background") << 0 << 133 << 1;
        // A greyed button leaves the click to the page.
        QTest::newRow("greyed PgUp") << 136 << 133 << 0;
    }
    void rightClickHelp() {
        QFETCH(int, control);
        QFETCH(int, help);
        QFETCH(int, position);
        Book b;
        b.add("Adams");
        b.add("Baker");
        auto p = b.page(position);
        QWidget* target = control ? p->control(control) : p.get();
        QPoint at = target->rect().center();
        if (auto* c = qobject_cast<QComboBox*>(target))
            target = c->lineEdit();
        else if (auto* n = qobject_cast<NotesEdit*>(target))
            target = n->viewport();
        if (!control)
            at = QPoint(84, 200); // between the button column and the left page
        QTest::mouseClick(target, Qt::RightButton, {}, at);
        QCOMPARE(b.help.ids, help ? QList<int>{help} : QList<int>{});
    }

    // Closing the program while the page runs closes the page first; a No
    // keeps it open.
    void closeFromOutside() {
        Book b;
        b.add("Adams");
        DetailPageRunner runner(*b.state, b.help, nullptr);
        QList<bool> results;
        QTimer::singleShot(50, [&] {
            DetailPage* page = runner.openPage();
            QVERIFY(page);
            retype(page->fieldControl(FieldId::CompanyName), QString());
            b.msg.expect(kSaveQuestion, "WARNING", MsgResult::No);
            results.append(runner.closeOpenPage());
            b.msg.expect(kSaveQuestion, "WARNING", MsgResult::Yes);
            results.append(runner.closeOpenPage());
        });
        runner.run(0);
        QCOMPARE(results, (QList<bool>{false, true}));
        QCOMPARE(b.records().count(), 0);
        QVERIFY(runner.closeOpenPage()); // nothing open any more
    }

    // The page wired into the book's frame as the program wires it: a
    // summary button opens it in place of the table of contents, the
    // contents' search opens it on the hit, and closing the frame closes the
    // page first and saves what it held.
    void inTheBookFrame() {
        Book b;
        b.add("Adams");
        b.add("Baker", {}, "see the reading room");
        QVERIFY(b.state->book().save());
        b.msg.setLenient(true); // the frame reads the book and settings again
        BookWindow window(*b.state, b.help);
        b.msg.setLenient(false);
        b.msg.clear();
        TocPage* toc = window.page();
        DetailPageRunner runner(*b.state, b.help, &window);
        using Mark = DetailPageModel::SearchMark;
        toc->hooks().openDetail = [&](int pos, const std::optional<Mark>& mark) {
            runner.run(pos, mark);
        };
        toc->hooks().closeDetail = [&] { return runner.closeOpenPage(); };
        toc->hooks().search = [&] {
            runner.searchFromContents(
                toc, [&](int pos, const Mark& mark) { toc->runSearchHit(pos, mark); });
        };
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));

        // The contents' search: the page opens on Baker with the hit selected.
        answerSearch(QStringLiteral("reading"));
        QString selected;
        auto* poll = new QTimer(&window);
        poll->setInterval(20);
        QObject::connect(poll, &QTimer::timeout, [&] {
            DetailPage* page = runner.openPage();
            if (!page || page->markTimerActive())
                return;
            poll->stop();
            QVERIFY(!toc->isVisible());
            selected = page->notesEdit()->textCursor().selectedText();
            page->command(144);
        });
        poll->start();
        toc->command(113);
        QCOMPARE(selected, QStringLiteral("reading"));
        QVERIFY(toc->isVisible());

        // A summary button, an edit, and the frame closed under the page.
        bool closedFirst = false;
        QTimer::singleShot(50, [&] {
            DetailPage* page = runner.openPage();
            QVERIFY(page);
            QCOMPARE(page->parentWidget(), &window);
            QCOMPARE(page->geometry(), toc->geometry());
            retype(page->fieldControl(FieldId::CompanyName), QStringLiteral("Abbot"));
            window.close();
            closedFirst = page->isClosed();
        });
        // The button posts its click.
        QTimer::singleShot(
            0, [&] { QTest::mouseClick(toc->summaryButtons().front(), Qt::LeftButton); });
        QCOMPARE(window.run(), 0);
        QVERIFY(closedFirst);
        QVERIFY(window.hasSaved());

        ScriptedMessages quiet;
        SequenceCounter seq;
        BookFile reread(quiet, seq);
        reread.create(b.state->filePath(QStringLiteral("DATA.dat")));
        reread.load();
        QCOMPARE(reread.records().count(), 2);
        QCOMPARE(reread.records().at(0).text(FieldId::CompanyName), QByteArray("Abbot"));
    }

    // In the frame the page takes the place of the table of contents.
    void fillsTheFrame() {
        Book b;
        QWidget frame;
        frame.resize(791, 468);
        frame.show();
        QRect geometry;
        QTimer::singleShot(0, [&] {
            DetailPage* page = frame.findChild<DetailPage*>();
            QVERIFY(page);
            geometry = page->geometry();
            page->command(144);
        });
        runDetailPage(&frame, *b.state, b.help, 0);
        QCOMPARE(geometry, QRect(0, 0, 791, 468));
        QVERIFY(!frame.findChild<DetailPage*>());
    }
};

QTEST_MAIN(TestUiDetailPage)
#include "tst_ui_detailpage.moc"
