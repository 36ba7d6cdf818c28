// The dialogs of the table of contents: Colors (element and colour lists,
// swatches, templates), Options (lists, radio buttons, what OK changes), the
// Load file dialog's mask, the help popup with its shadows, the about box.

#include "book/widgets/BookFileDialog.h"
#include "book/widgets/HelpWindow.h"
#include "controls/ControlId.h"
#include "controls/HelpPopup.h"
#include "controls/ShadowWindow.h"
#include "core/DateFormat.h"
#include "record/ColorTemplateLoad.h"
#include "record/HelpTexts.h"
#include "record/widgets/AboutBox.h"
#include "record/widgets/ColorsDialog.h"
#include "record/widgets/HelpDialogs.h"
#include "record/widgets/TemplateListDialog.h"
#include "record/widgets/TemplateNameDialog.h"
#include "settings/OptionsChoices.h"
#include "settings/widgets/OptionsDialog.h"
#include "tests/support/ScriptedMessages.h"

#include <QApplication>
#include <QComboBox>
#include <QDirIterator>
#include <QFile>
#include <QFileSystemModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QWindow>

using namespace vb;

namespace {

// Builds each dialog directly on its model and drives it with synthetic keys, clicks and combo box
// changes, then checks what it shows and what it hands back. The tests share no state: each makes
// its own options, scheme, temporary folder or scripted messages. The Colors and Options tests
// follow one path, in which the dialog reads the model when built, the input changes only the
// dialog, and applyTo writes the result back. The popup and file list tests also wait on the event
// loop, because windows and folder contents arrive there later.
void showActive(QWidget* w) {
    w->show();
    w->activateWindow();
    // A widget reports hasFocus() only while its window is active, so the focus checks need this
    // wait. A failure here is recorded but leaves only this helper, and the calling test goes on.
    QVERIFY(QTest::qWaitForWindowActive(w));
}

// The search goes through nested children too, so a label inside a group or layout container is
// found. Most callers ask only whether a text is among them; the about box test also relies on the
// first entry.
QStringList labelsOf(const QWidget* w) {
    QStringList out;
    for (const QLabel* l : w->findChildren<QLabel*>())
        out << l->text();
    return out;
}

} // namespace

// Qt Test runs each private slot as a test of its own. A slot ending in _data is not a test but
// fills the table of rows for the slot of the same name, which then runs once per row.
class TestUiDialogs : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Follows element 1 through the dialog: it starts at colour 11, a Down key makes it 12, a
    // click makes it 3, and the scheme still says 11 until applyTo. Element 0 is never given a
    // colour, so it must come out as the 15 it went in with.
    void colorsKeysAndClicks() {
        QTemporaryDir dir;
        vb::test::ScriptedMessages messages;
        ColorTemplateStore store(messages, dir.filePath("color_t.lst"));
        ColorScheme scheme;
        ColorsDialog dialog(scheme, store);
        showActive(&dialog);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Colors"));
        QListWidget* elements = dialog.elementList();
        QListWidget* colors = dialog.colorList();
        QCOMPARE(elements->count(), 16);
        QCOMPARE(elements->item(0)->text(), QStringLiteral("TofC - Summary Button Text"));
        QCOMPARE(elements->item(15)->text(), QStringLiteral("DW - Window Background"));
        QCOMPARE(colors->count(), 16);
        QCOMPARE(elements->currentRow(), 0);
        QCOMPARE(colors->currentRow(), 15); // black button text
        QVERIFY(elements->hasFocus());

        // One arrow step in the elements shows its colour and moves the focus.
        QTest::keyClick(elements, Qt::Key_Down);
        QCOMPARE(elements->currentRow(), 1);
        QCOMPARE(colors->currentRow(), 11); // teal button background
        QVERIFY(colors->hasFocus());
        // A key in the colours gives the element the colour.
        QTest::keyClick(colors, Qt::Key_Down);
        QCOMPARE(dialog.state().working()[1], 12);
        // A click on a swatch does the same.
        const QRect row3 = colors->visualItemRect(colors->item(3));
        // visualItemRect gives viewport coordinates, so the click has to go to the viewport and
        // not to the list widget around it.
        QTest::mouseClick(colors->viewport(), Qt::LeftButton, {}, row3.center());
        QCOMPARE(dialog.state().working()[1], 3);
        // Nothing reaches the scheme before OK.
        QCOMPARE(scheme.index(1), 11);
        dialog.applyTo(scheme);
        QCOMPARE(scheme.index(1), 3);
        QCOMPARE(scheme.index(0), 15);
    }

    void swatches() {
        QTemporaryDir dir;
        vb::test::ScriptedMessages messages;
        ColorTemplateStore store(messages, dir.filePath("color_t.lst"));
        ColorScheme scheme;
        // Element 0 is the current one when the dialog opens, so giving it colour 3 before that
        // makes row 3 the selected swatch.
        scheme.setIndex(0, 3);
        ColorsDialog dialog(scheme, store);
        showActive(&dialog);
        QListWidget* colors = dialog.colorList();
        const QImage img = colors->viewport()->grab().toImage();
        const auto rowRect = [&](int r) { return colors->visualItemRect(colors->item(r)); };
        for (int r = 0; r < 16; ++r) {
            QCOMPARE(rowRect(r).height(), ColorsDialog::kRowHeight);
            const QRgb fill = ColorPalette::color(r).rgb();
            // The mask drops the alpha byte of the grabbed pixel, leaving red, green and blue to
            // compare. The centre of a row must be plain fill even when the row is selected.
            QCOMPARE(img.pixel(rowRect(r).center()) & 0xFFFFFF, fill);
            // The outline stands out only on the selected row (yellow here).
            const QRgb edge = img.pixel(rowRect(r).center().x(), rowRect(r).top() + 1) & 0xFFFFFF;
            // The sample is taken one pixel below the top of the row, where the outline runs. On
            // the other fifteen rows that pixel has the fill colour.
            QCOMPARE(edge, r == 3 ? QRgb(ColorPalette::contrast(3).rgb()) : fill);
        }
    }

    // Types one character at a time, as the refusal happens per key. Of the six characters sent,
    // the last is dropped and the other five stay, including the trailing space.
    void templateSaveDialog() {
        TemplateNameDialog dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("SAVE TEMPLATE"));
        QVERIFY(labelsOf(&dialog).contains(QStringLiteral("Enter Template Name:")));
        QCOMPARE(controlId(dialog.edit()), 101);
        QCOMPARE(dialog.edit()->maxLength(), 79);
        for (const QChar ch : QStringLiteral("Caf\u00e9 \u4e2d")) {
            QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(dialog.edit(), &key);
        }
        // A character the code page cannot hold is refused as it is typed.
        QCOMPARE(dialog.edit()->text(), QStringLiteral("Caf\u00e9 "));
        QCOMPARE(dialog.name(), QByteArray("Caf\xe9 "));
    }

    // Deletes through the dialog and checks the list, the file and the model after it. The answer
    // to each question must be queued with expect before the click, since click() runs the whole
    // exchange before it returns.
    void templateLoadDialog() {
        QTemporaryDir dir;
        vb::test::ScriptedMessages messages;
        ColorTemplateStore store(messages, dir.filePath("color_t.lst"));
        ColorIndexes ocean{};
        ocean.fill(6);
        QCOMPARE(store.saveTemplate("Ocean", ocean), ColorTemplateStore::SaveResult::Saved);
        QCOMPARE(store.saveTemplate("blue", ColorScheme::defaults()),
                 ColorTemplateStore::SaveResult::Saved);

        ColorTemplateLoad model(store);
        TemplateChoicesOf<ColorTemplateLoad> choices(model);
        TemplateListDialog dialog(choices);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("LOAD TEMPLATE"));
        QVERIFY(labelsOf(&dialog).contains(QStringLiteral("Template Names:")));
        QCOMPARE(dialog.list()->count(), 2);
        // "Ocean" was saved first, and its capital O (0x4F) also sorts before b (0x62) by
        // character code. So "blue" on top means the list follows neither the order of saving nor
        // the plain codes.
        QCOMPARE(dialog.list()->item(0)->text(), QStringLiteral("blue"));
        QCOMPARE(dialog.list()->currentRow(), 0);

        // Answering No must leave both names in place; the same click answered Yes then removes
        // the current row, "blue".
        messages.expect("Do you want to Delete the selected item?", "Question", MsgResult::No);
        findControl<QPushButton>(&dialog, TemplateListDialog::kDeleteId)->click();
        QCOMPARE(dialog.list()->count(), 2);
        messages.expect("Do you want to Delete the selected item?", "Question", MsgResult::Yes);
        findControl<QPushButton>(&dialog, TemplateListDialog::kDeleteId)->click();
        QCOMPARE(messages.pending(), 0);
        QCOMPARE(dialog.list()->count(), 1);
        QCOMPARE(dialog.list()->item(0)->text(), QStringLiteral("Ocean"));
        QCOMPARE(dialog.list()->currentRow(), 0);
        // Gone from the file at once, whatever becomes of the dialog.
        QCOMPARE(ColorTemplateList::load(store.fileName()).count(), 1);
        // After the deletion row 0 is "Ocean", and the model must have moved with the list: its
        // choice is the scheme filled with 6, not the deleted one.
        QCOMPARE(*model.chosen(), ocean);
    }

    void optionsShowTheOptions_data() {
        QTest::addColumn<int>("second");
        QTest::addColumn<QString>("secondShown");
        QTest::addColumn<int>("secondStored");
        QTest::newRow("defaults") << 1 << QStringLiteral("First Name") << 1;
        QTest::newRow("city") << 5 << QStringLiteral("City") << 5;
        // Address 1 is not offered: shown as the first entry, stored as it.
        QTest::newRow("unlisted code") << 3 << QStringLiteral("First Name") << 1;
    }
    // Opens the dialog and applies it untouched. Codes 1 and 5 come back unchanged, while 3 is
    // shown as the first entry and so is written back as 1.
    void optionsShowTheOptions() {
        QFETCH(int, second);
        QFETCH(QString, secondShown);
        QFETCH(int, secondStored);
        ProgramOptions options;
        options.setSecondColumn(int16_t(second));
        OptionsDialog dialog(options);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Options"));
        QCOMPARE(dialog.combo(OptionsChoices::kSortCombo)->currentText(),
                 QStringLiteral("Company Name"));
        QCOMPARE(dialog.combo(OptionsChoices::kSortCombo)->count(), 11);
        QCOMPARE(dialog.combo(OptionsChoices::kFirstColumnCombo)->currentText(),
                 QStringLiteral("Company Name"));
        QCOMPARE(dialog.combo(OptionsChoices::kSecondColumnCombo)->currentText(), secondShown);
        QCOMPARE(dialog.combo(OptionsChoices::kThirdColumnCombo)->currentText(),
                 QStringLiteral("Last Name"));
        QCOMPARE(dialog.combo(OptionsChoices::kThirdColumnCombo)->count(), 14);
        // MM/DD/YY, COM2 and Tone, and nothing else.
        for (int id : {111, 112, 113, 120, 121, 122, 123, 124, 125})
            QCOMPARE(dialog.radio(id)->isChecked(), id == 112 || id == 121 || id == 124);
        QVERIFY(findControl<QPushButton>(&dialog, OptionsChoices::kConfigureModemButton));
        const auto changes = dialog.applyTo(options);
        QCOMPARE(options.secondColumn(), int16_t(secondStored));
        // The change flag compares old and new values, not whether the user touched anything: for
        // the unlisted code 3 becomes 1, so it is set although no list was used.
        QCOMPARE(changes.otherColumns, second != secondStored);
        QVERIFY(!changes.sortKey && !changes.firstColumn);
    }

    // Changes each group once and checks both the flags and the stored values. A list position
    // need not be the stored code: City is at position 4 of the sort list, while the rows of the
    // test above show it for code 5.
    void optionsOkChanges() {
        ProgramOptions options;
        options.setDateFormatInForce(vb::DateFormat::MmDdYy);
        OptionsDialog dialog(options);
        dialog.combo(OptionsChoices::kSortCombo)->setCurrentIndex(4); // City
        dialog.combo(OptionsChoices::kFirstColumnCombo)->setCurrentIndex(2);
        dialog.combo(OptionsChoices::kThirdColumnCombo)->setCurrentIndex(13); // Date
        QTest::mouseClick(dialog.radio(113), Qt::LeftButton);                 // DD/MM/YY
        QTest::mouseClick(dialog.radio(123), Qt::LeftButton);                 // COM4
        QTest::mouseClick(dialog.radio(125), Qt::LeftButton);                 // Pulse
        // The date buttons exclude each other, so the click on 113 must have cleared 112.
        QVERIFY(!dialog.radio(112)->isChecked());
        const auto changes = dialog.applyTo(options);
        QVERIFY(changes.sortKey && changes.firstColumn && changes.otherColumns &&
                changes.dateFormat);
        QCOMPARE(options.sortKey(), int16_t(FieldId::City));
        QCOMPARE(options.firstColumn(), int16_t(2));
        QCOMPARE(options.thirdColumn(), int16_t(FieldId::Date));
        QCOMPARE(options.dateFormatInForce(), int16_t(vb::DateFormat::DdMmYy));
        QCOMPARE(options.portNumber(), 4);
        QCOMPARE(options.dialCommand(), QByteArray("ATDP"));
        // Each group has a single 1: three date words, four port words, two dialling words. COM4
        // is the fourth port and Pulse the second dialling choice. DD/MM/YY sits in the first date
        // word although its button has the highest number of the three, so those words do not
        // follow the button numbers.
        QCOMPARE(options.radioWords(), (ProgramOptions::RadioWords{1, 0, 0, 0, 0, 0, 1, 0, 1}));
    }

    // The hook receives the options dialog itself. The pointer starts as null, so the comparison
    // also fails if the button never calls the hook.
    void configureModemHook() {
        ProgramOptions options;
        OptionsDialog dialog(options);
        QWidget* owner = nullptr;
        dialog.setConfigureModem([&owner](QWidget* w) { owner = w; });
        findControl<QPushButton>(&dialog, OptionsChoices::kConfigureModemButton)->click();
        QCOMPARE(owner, &dialog);
    }

    // Three of the five files match *.dat once case is ignored. "notes.txt" has another ending,
    // and "dat" has no dot, so the pattern leaves it out.
    void loadDialogListsBooksOfAnyCase() {
        QTemporaryDir dir;
        for (const char* name : {"DATA.DAT", "home.dat", "Work.Dat", "notes.txt", "dat"}) {
            QFile f(dir.filePath(QString::fromLatin1(name)));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        BookFileDialog dialog(nullptr, dir.path());
        QCOMPARE(dialog.nameFilters(), QStringList{QStringLiteral("*.dat")});
        QCOMPARE(dialog.fileMode(), QFileDialog::AnyFile);
        // The model is a child only of Qt's own file dialog, so finding it also shows that the
        // system's native dialog is not used.
        auto* model = dialog.findChild<QFileSystemModel*>();
        QVERIFY(model);
        QSignalSpy loaded(model, &QFileSystemModel::directoryLoaded);
        dialog.show();
        // The folder is read in the background. The signal may already have come during show(),
        // and waiting then would wait for a second one, so the count is looked at first.
        QVERIFY(loaded.count() > 0 || loaded.wait(5000));
        const QModelIndex root = model->index(dir.path());
        QTRY_COMPARE(model->rowCount(root), 3);
        QStringList shown;
        for (int r = 0; r < model->rowCount(root); ++r)
            shown << model->fileName(model->index(r, 0, root));
        // The sort goes by character code, capitals first, which gives DATA.DAT, Work.Dat,
        // home.dat. It makes the check independent of the order of the model's rows.
        shown.sort();
        QCOMPARE(shown, (QStringList{"DATA.DAT", "Work.Dat", "home.dat"}));
    }

    void helpPopup() {
        const HelpText* help = HelpTexts::find(110);
        QVERIFY(help);
        HelpPopup popup(HelpDialogs::content(*help), nullptr);
        QCOMPARE(popup.windowTitle(), QStringLiteral("PAGE DOWN"));
        QCOMPARE(popup.objectName(), QStringLiteral("BlueDlg"));
        QCOMPARE(popup.palette().window().color(), QColor(0, 255, 255));
        QVERIFY(labelsOf(&popup).contains(
            QStringLiteral("PgDn push button displays the next page of data. Pressing the Alt-D "
                           "key will accomplish the same task.")));
        QVERIFY(findControl<QPushButton>(&popup, 1));
        popup.move(100, 80);
        popup.show();
        QVERIFY(QTest::qWaitForWindowExposed(&popup));
        // Computed anew at each call, because the window system may still move the popup or add
        // its frame after show(). QTRY_COMPARE evaluates both sides again on each try, so they can
        // settle together.
        const auto expect = [&popup] { return HelpPopup::shadowRects(popup.frameGeometry()); };
        QTRY_COMPARE(popup.currentShadows(), expect());
        const QRect g = popup.frameGeometry();
        // Each shadow is a strip 10 pixels thick, pushed 10 pixels along its edge. For a frame of
        // 300 by 200 at (100, 80), the lower one is at (110, 280), 300 by 10, and the right one at
        // (400, 90), 10 by 200.
        QCOMPARE(expect()[0], QRect(g.x() + 10, g.y() + g.height(), g.width(), 10));
        QCOMPARE(expect()[1], QRect(g.x() + g.width(), g.y() + 10, 10, g.height()));
        const auto shadows = popup.findChildren<ShadowWindow*>();
        QCOMPARE(shadows.size(), 2);
        for (ShadowWindow* s : shadows) {
            QVERIFY(!s->isEnabled());
            // Stacked with the popup, not above every window of the desktop.
            QCOMPARE(s->windowType(), Qt::Tool);
            QVERIFY(s->windowHandle());
            QCOMPARE(s->windowHandle()->transientParent(), popup.windowHandle());
        }
        // They hide and show with the popup.
        popup.hide();
        // Two null rectangles stand for no shadow on screen. There is no retry here, so the
        // shadows must be gone by the time hide() returns; the same holds for accept() below.
        QCOMPARE(popup.currentShadows(), (std::array<QRect, 2>{}));
        popup.show();
        QTRY_COMPARE(popup.currentShadows(), expect());
        // Moving the popup takes its shadows along.
        popup.move(300, 200);
        QTRY_COMPARE(popup.currentShadows(), expect());
        QCOMPARE(popup.currentShadows()[0].topLeft(),
                 QPoint(popup.frameGeometry().x() + 10,
                        popup.frameGeometry().y() + popup.frameGeometry().height()));
        popup.accept();
        QCOMPARE(popup.currentShadows(), (std::array<QRect, 2>{}));
    }

    // Help is looked up by number or by name. A line break in the text must survive within one
    // label, while the entries of the lists help must be labels of their own.
    void helpTextsWithLinesAndColumns() {
        HelpPopup exitHelp(HelpDialogs::content(*HelpTexts::find(116)), nullptr);
        QVERIFY(labelsOf(&exitHelp).contains(
            QStringLiteral("Exit push button terminates the application.\nAll data will be "
                           "automatically saved in a file.")));
        HelpPopup lists(
            HelpDialogs::content(*HelpTexts::find(QByteArrayView(HelpTexts::kListsHelp))), nullptr);
        const QStringList l = labelsOf(&lists);
        QVERIFY(l.contains(QStringLiteral("- City;")));
        QVERIFY(l.contains(QStringLiteral("- Business Type;")));
        // The calendar's help has the ordinary look and no shadows.
        const HelpText* calendar = HelpTexts::find(QByteArrayView(HelpTexts::kCalendarHelp));
        // The third argument comes from the help text's own popup flag, which is false for the
        // calendar. Popups built without it, as in the test above, get their shadows.
        HelpPopup plain(HelpDialogs::content(*calendar), nullptr, calendar->popup);
        QVERIFY(!calendar->popup);
        plain.show();
        QVERIFY(QTest::qWaitForWindowExposed(&plain));
        QVERIFY(plain.findChildren<ShadowWindow*>().isEmpty());
    }

    void helpWindowOpensAtItsContents() {
        HelpWindow window;
        window.showContents();
        QCOMPARE(window.browser()->source(), QUrl(QStringLiteral("qrc:/help/index.html")));
        QVERIFY(window.browser()->toPlainText().contains(QStringLiteral("Contents")));
        // Every page the help links to is there.
        const QRegularExpression href(QStringLiteral("href=\"([^\"#:]+)\""));
        QDirIterator pages(QStringLiteral(":/help"));
        int links = 0;
        while (pages.hasNext()) {
            const QString page = pages.next();
            QFile f(page);
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QString html = QString::fromUtf8(f.readAll());
            for (auto m = href.globalMatch(html); m.hasNext(); ++links) {
                const QString target = QStringLiteral(":/help/") + m.next().captured(1);
                QVERIFY2(QFile::exists(target), qPrintable(page + QStringLiteral(" -> ") + target));
            }
        }
        // Without this the test would pass with nothing checked if the help folder were empty or
        // the pattern matched no link.
        QVERIFY(links > 20);
    }

    void aboutBox() {
        AboutBox about;
        QCOMPARE(about.windowTitle(), QStringLiteral("About"));
        const QStringList l = labelsOf(&about);
        QCOMPARE(l.front(), QStringLiteral("Vellumark Address/Phone Book - 1.6"));
        QVERIFY(l.size() > 1);
        // The spy has to exist before the click, as it records only signals sent after it is made.
        QSignalSpy done(&about, &QDialog::accepted);
        findControl<QPushButton>(&about, 1)->click();
        QCOMPARE(done.count(), 1);
    }
};

// Supplies main() with the application object the widgets need. The moc file is included below
// because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestUiDialogs)
#include "tst_ui_dialogs.moc"
