// The envelope dialog on screen: what it opens with, Use, Add, Delete, the
// Fonts buttons, OK and Cancel with the stored senders, and the preview
// window's place. With label sheets, on the installed catalogue: "Print on:"
// and what it greys, the product list, its text field and the start label,
// OK with labels.ini, and a dialog whose catalogue is missing.

#include "controls/ControlId.h"
#include "settings/widgets/EnvelopeDialog.h"
#include "settings/widgets/EnvelopePreviewWindow.h"
#include "tests/settings/InstalledCatalog.h"
#include "tests/support/ScriptedMessages.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStringListModel>
#include <QTemporaryDir>
#include <QTest>

using namespace vb;
using D = EnvelopeDialog;

namespace {

// Works the dialog through control ids, keys and signals, and checks its controls, the options and
// the files on disk. The options, files and messages are shared members: init() resets them and
// stores two senders before each test, and cleanup() takes the dialog down and checks that no
// expected message was left out. In between, a test prepares what the dialog should find, calls
// open(), which builds the models and shows the dialog, and acts on it. Expected messages have to
// be set before the command that brings them up.
SenderLines lines(const QByteArray& first, const QByteArray& second = {}) {
    return {first, second, {}, {}, {}};
}

} // namespace

class TestEnvelopeDialog : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    // Holds the message boxes a test expects and the answers they get. cleanup() fails the test if
    // one never came.
    test::ScriptedMessages m_messages;
    // These two outlive the dialog, so a test can see in them what OK stored and what Cancel left
    // alone.
    ProgramOptions m_program;
    EnvelopeOptions m_envelope;
    std::unique_ptr<EnvelopeDialogModel> m_model;
    // Stays null in a dialog for envelopes alone.
    std::unique_ptr<LabelDialogModel> m_labels;
    // Declared after the models it uses, so it is destroyed before them.
    std::unique_ptr<EnvelopeDialog> m_dialog;
    int m_fontsAsked = 0;

    QString sendersFile() const { return m_dir.filePath("sender.lst"); }
    QString labelsFile() const { return m_dir.filePath(LabelSettings::kFileName); }
    // catalog: a dialog that also prints on label sheets.
    void open(bool canTurn = true, const LabelCatalog* catalog = nullptr) {
        m_model = std::make_unique<EnvelopeDialogModel>(
            m_envelope, m_program, m_messages,
            EnvelopeDialogModel::Files{m_dir.filePath("env.opt"), sendersFile()},
            EnvelopeDialogModel::Resolution{300, 96});
        if (catalog)
            m_labels = std::make_unique<LabelDialogModel>(*catalog, m_messages, labelsFile(), "A4");
        // The dialog gets plain references and pointers to the models, which must stay alive as
        // long as it does. The function at the end plays a font dialog closed with OK: it counts
        // the call, sets a face and returns true.
        m_dialog = std::make_unique<D>(*m_model, m_labels.get(), canTurn,
                                       [this](QWidget*, FontRecord& font) {
                                           ++m_fontsAsked;
                                           font.setFaceName("Times New Roman");
                                           return true;
                                       });
        // The tests of visibility and keyboard focus need a dialog that is really shown.
        m_dialog->show();
    }
    // Gives null if the control with this id is of another type.
    template <typename T> T* control(int id) { return qobject_cast<T*>(m_dialog->control(id)); }
    QStringList listed() const {
        QStringList out;
        for (int i = 0; i < m_dialog->senderList()->count(); ++i)
            out << m_dialog->senderList()->item(i)->text();
        return out;
    }
    // The label sheets the list shows, and the chosen one.
    QStringList sheets() const {
        // Relies on the view having the string list as its direct model; with a proxy between them
        // the cast would give null.
        return qobject_cast<QStringListModel*>(m_dialog->labelList()->model())->stringList();
    }
    // With no sheet chosen the index is invalid and the text empty, which okWithNoSheetShown()
    // makes use of.
    QString chosen() const { return m_dialog->labelList()->currentIndex().data().toString(); }
    QSpinBox* startAt() { return control<QSpinBox>(D::StartAtSpin); }
    // What labels do not carry, and what they do.
    QList<int> envelopeOnly() const {
        // Samples from each group of envelope controls: the return address lines, the stored
        // senders, the positions, the return font and the orientation.
        return {D::LineEdit,    D::SenderListBox,  D::UseButton,        D::AddButton,
                D::ReturnXEdit, D::AddresseeYEdit, D::ReturnFontButton, D::PortraitRadio};
    }
    QList<int> forBoth() const {
        return {D::AddresseeFontButton, D::CompanyCheck, D::PersonCheck, D::AllRecordsRadio,
                D::CurrentRecordRadio};
    }
    // Has an effect only before open().
    void writeLabels(const QByteArray& bytes) {
        QFile f(labelsFile());
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }

private Q_SLOTS:
    // All tests share one folder, so files left by the test before are removed first. Only then
    // are the two senders written.
    void init() {
        QFile::remove(m_dir.filePath("env.opt"));
        QFile::remove(sendersFile());
        QFile::remove(labelsFile());
        m_messages.clear();
        m_program = ProgramOptions();
        m_envelope = EnvelopeOptions();
        m_fontsAsked = 0;
        SenderList stored;
        // Stored as Office, Home, but the list sorts them: row 0 is Home and row 1 Office in every
        // test.
        stored.insert({{"Office", "1 Main St", "", "Leeds", "UK"}});
        stored.insert({{"Home", "", "", "", ""}});
        QVERIFY(stored.save(sendersFile()));
        // The first line of the return address comes from the program options, not from the stored
        // senders.
        m_program.setSenderLine(0, "Vellumark Ltd");
    }
    // The dialog goes first, because it still refers to both models.
    void cleanup() {
        m_dialog.reset();
        m_labels.reset();
        m_model.reset();
        QCOMPARE(m_messages.pending(), 0);
    }

    void opening() {
        open(false);
        QCOMPARE(m_dialog->objectName(), QStringLiteral("PRTENV_DLG"));
        QVERIFY(control<QRadioButton>(D::CurrentRecordRadio)->isChecked());
        QVERIFY(control<QRadioButton>(D::PortraitRadio)->isChecked());
        QVERIFY(!control<QRadioButton>(D::LandscapeRadio)->isEnabled());
        QCOMPARE(m_dialog->edit(D::LineEdit)->text(), QStringLiteral("Vellumark Ltd"));
        // The five line edits have consecutive ids, so + 4 is the last one. Its limit of 39 is
        // also the length to which lines read from sender.lst are cut.
        QCOMPARE(m_dialog->edit(D::LineEdit + 4)->maxLength(), 39);
        QVERIFY(control<QCheckBox>(D::CompanyCheck)->isChecked());
        QCOMPARE(listed(), (QStringList{"Home", "Office"}));
        QCOMPARE(m_dialog->senderList()->currentRow(), 0);
        for (const auto& [id, text] : {std::pair{D::ReturnXEdit, "0.2"},
                                       {D::ReturnYEdit, "0.2"},
                                       {D::AddresseeXEdit, "2.5"},
                                       {D::AddresseeYEdit, "1.5"}})
            QCOMPARE(m_dialog->edit(id)->text(), QString::fromLatin1(text));
        // The position edits take digits and the point, three at most.
        QLineEdit* x = m_dialog->edit(D::AddresseeXEdit);
        x->clear();
        // The "a" is refused, so "1", "2" and "." fill the three places and both fives are turned
        // away.
        QTest::keyClicks(x, "1a2.55");
        QCOMPARE(x->text(), QStringLiteral("12."));
    }

    void landscapeWhenThePrinterTurns() {
        open(true);
        QVERIFY(control<QRadioButton>(D::LandscapeRadio)->isEnabled());
    }

    // Both rows expect the same three steps: the label sheet controls must not come between the
    // first line and the scope.
    void scopeIsReachedBackwardsFromTheFirstLine_data() {
        QTest::addColumn<bool>("labels");
        QTest::newRow("envelopes alone") << false;
        QTest::newRow("and label sheets") << true;
    }
    void scopeIsReachedBackwardsFromTheFirstLine() {
        QFETCH(bool, labels);
        // Shift+Tab from the first line passes Cancel and OK to the scope.
        open(true, labels ? &test::installedCatalog() : nullptr);
        // QApplication::focusWidget() follows the active window, so the dialog has to be that
        // before focus is set.
        QApplication::setActiveWindow(m_dialog.get());
        m_dialog->edit(D::LineEdit)->setFocus();
        // The focused widget is asked for anew at each step, since each key moves it: Cancel, then
        // OK, then the scope. Of the two scope buttons the checked one gets the focus.
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(controlId(QApplication::focusWidget()), int(D::CurrentRecordRadio));
    }

    void useAndDoubleClick() {
        open();
        m_dialog->senderList()->setCurrentRow(1);
        m_dialog->command(D::UseButton);
        QCOMPARE(m_dialog->edit(D::LineEdit)->text(), QStringLiteral("Office"));
        QCOMPARE(m_dialog->edit(D::LineEdit + 3)->text(), QStringLiteral("Leeds"));
        QListWidgetItem* home = m_dialog->senderList()->item(0);
        m_dialog->senderList()->setCurrentItem(home);
        // The signal is sent directly, with no mouse events and no need to know where the row is
        // drawn.
        Q_EMIT m_dialog->senderList()->itemDoubleClicked(home);
        QCOMPARE(m_dialog->edit(D::LineEdit)->text(), QStringLiteral("Home"));
        // Home has no fourth line, so "Leeds" from the sender used before must be cleared: all
        // lines are replaced, not just those with text.
        QCOMPARE(m_dialog->edit(D::LineEdit + 3)->text(), QString());
    }

    void add_data() {
        QTest::addColumn<std::optional<SenderLines>>("answer");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<int>("selected");
        QTest::newRow("new sender")
            << std::optional(lines("Annex", "x")) << QStringList{"Annex", "Home", "Office"} << 0;
        // Differs from "Office" only in case, so it is a new sender. It sorts after its twin and
        // is selected at row 2.
        QTest::newRow("case-only twin")
            << std::optional(lines("office")) << QStringList{"Home", "Office", "office"} << 2;
        // Nothing is added, but the selection still moves, to row 0. A cancelled question leaves
        // it on row 1.
        QTest::newRow("exact duplicate")
            << std::optional(lines("Office")) << QStringList{"Home", "Office"} << 0;
        QTest::newRow("cancelled")
            << std::optional<SenderLines>() << QStringList{"Home", "Office"} << 1;
    }
    void add() {
        QFETCH(std::optional<SenderLines>, answer);
        QFETCH(QStringList, expected);
        QFETCH(int, selected);
        open();
        // Starting from row 1 makes a selection that moved to row 0 differ from one left alone.
        m_dialog->senderList()->setCurrentRow(1);
        m_dialog->setAddressAsker([answer](QWidget*) { return answer; });
        m_dialog->command(D::AddButton);
        QCOMPARE(listed(), expected);
        QCOMPARE(m_dialog->senderList()->currentRow(), selected);
    }

    void addWithoutFirstLine() {
        open();
        // The second line has text, but the first is the key by which senders are sorted and
        // listed, so the address is refused.
        m_dialog->setAddressAsker([](QWidget*) { return std::optional(lines("", "street")); });
        m_messages.expect("You cannot leave the first field blank!", "WARNING");
        m_dialog->command(D::AddButton);
        QCOMPARE(listed(), (QStringList{"Home", "Office"}));
    }

    void remove() {
        open();
        m_dialog->senderList()->setCurrentRow(1);
        // The question names the selected sender. No must leave both the list and the selection,
        // as the next Delete asks about the same one.
        m_messages.expect("Delete Office?", "Confirm", MsgResult::No);
        m_dialog->command(D::DeleteButton);
        QCOMPARE(listed(), (QStringList{"Home", "Office"}));
        m_messages.expect("Delete Office?", "Confirm", MsgResult::Yes);
        m_dialog->command(D::DeleteButton);
        QCOMPARE(listed(), QStringList{"Home"});
        // The selection passes to the sender that is left, so the next Delete works without
        // choosing a row.
        QCOMPARE(m_dialog->senderList()->currentRow(), 0);
        m_messages.expect("Delete Home?", "Confirm", MsgResult::Yes);
        m_dialog->command(D::DeleteButton);
        m_dialog->command(D::DeleteButton); // an empty list asks nothing
        QVERIFY(listed().isEmpty());
    }

    void okStoresAndWrites() {
        open();
        // 12 is not accepted as a position, and the 2.5 from before stays. The 10 in the next line
        // is accepted.
        m_dialog->edit(D::AddresseeXEdit)->setText("12");
        m_dialog->edit(D::ReturnYEdit)->setText("10");
        // The second line edit goes with senderLine(1) in the program options.
        m_dialog->edit(D::LineEdit + 1)->setText("12 Long Road");
        control<QRadioButton>(D::AllRecordsRadio)->setChecked(true);
        control<QRadioButton>(D::LandscapeRadio)->setChecked(true);
        control<QCheckBox>(D::PersonCheck)->setChecked(false);
        m_dialog->command(D::AddresseeFontButton);
        QCOMPARE(m_fontsAsked, 1);
        // Command 1 is OK. What the controls hold reaches the options here, and env.opt is
        // written.
        m_dialog->command(1);
        QCOMPARE(m_dialog->result(), int(QDialog::Accepted));
        QCOMPARE(m_envelope.scope, int(EnvelopeOptions::AllRecords));
        QCOMPARE(m_envelope.addresseePosition.x, 2.5);
        QCOMPARE(m_envelope.returnPosition.y, 10.0);
        QVERIFY(!m_envelope.portrait);
        QVERIFY(!m_envelope.includePerson);
        QCOMPARE(m_envelope.addresseeFont.faceName(), QByteArray("Times New Roman"));
        // The Fonts button of the addressee must not touch the font of the return address.
        QCOMPARE(m_envelope.returnFont.faceName(), QByteArray("Arial"));
        QCOMPARE(m_program.senderLine(1), QByteArray("12 Long Road"));
        QVERIFY(QFile::exists(m_dir.filePath("env.opt")));
    }

    // Adding a sender counts even after Cancel: two stored and Annex make three in the file. The
    // changed line edit and env.opt are what Cancel leaves out.
    void cancelWritesSendersOnly() {
        open();
        m_dialog->setAddressAsker([](QWidget*) { return std::optional(lines("Annex")); });
        m_dialog->command(D::AddButton);
        m_dialog->edit(D::LineEdit)->setText("Changed");
        // Command 2 is Cancel.
        m_dialog->command(2);
        QCOMPARE(m_dialog->result(), int(QDialog::Rejected));
        QVERIFY(!m_dialog->isVisible());
        QCOMPARE(SenderList::load(sendersFile()).count(), 3);
        QCOMPARE(m_program.senderLine(0), QByteArray("Vellumark Ltd"));
        QVERIFY(!QFile::exists(m_dir.filePath("env.opt")));
    }

    void sendersCannotBeWritten() {
        open();
        // A folder takes the file's name, so saving has to fail. The file must be removed first,
        // or mkdir would fail instead.
        QVERIFY(QFile::remove(sendersFile()));
        QVERIFY(QDir(m_dir.path()).mkdir("sender.lst"));
        const QByteArray question =
            "Error Saving Senders to a file!\rDo you still want to close Dialog Box?";
        m_messages.expect(question, "WARNING", MsgResult::No);
        m_dialog->command(1);
        QVERIFY(m_dialog->isVisible()); // stays open; what OK stored stays stored
        QCOMPARE(m_envelope.scope, int(EnvelopeOptions::CurrentRecord));
        // The failed save is asked about again on this way out, and Yes closes the dialog although
        // the senders are not written.
        m_messages.expect(question, "WARNING", MsgResult::Yes);
        m_dialog->reject(); // Esc and the window's close button come here too
        QVERIFY(!m_dialog->isVisible());
        // init() removes files only; a folder left here would break the setup of the next test.
        QVERIFY(QDir(m_dir.path()).rmdir("sender.lst"));
    }

    void printOnGreysWhatLabelsDoNotCarry() {
        open(true, &test::installedCatalog());
        QVERIFY(control<QRadioButton>(D::EnvelopesRadio)->isChecked());
        QVERIFY(!m_dialog->printsOnLabels());
        QVERIFY(!m_dialog->labelList()->isEnabled());
        // The note is not just hidden: with a catalogue at hand there is none, and the dialog
        // returns null.
        QVERIFY(!m_dialog->missingCatalogNote());
        for (int id : envelopeOnly() + forBoth())
            QVERIFY2(m_dialog->control(id)->isEnabled(), qPrintable(QString::number(id)));

        control<QRadioButton>(D::LabelSheetRadio)->setChecked(true);
        QVERIFY(m_dialog->printsOnLabels());
        QVERIFY(m_dialog->labelList()->isEnabled());
        QVERIFY(startAt()->isEnabled());
        // Every control of both groups was enabled before, so what is grey now was greyed by the
        // choice of labels. Fonts, name parts and scope apply to both kinds and stay.
        for (int id : envelopeOnly())
            QVERIFY2(!m_dialog->control(id)->isEnabled(), qPrintable(QString::number(id)));
        for (int id : forBoth())
            QVERIFY2(m_dialog->control(id)->isEnabled(), qPrintable(QString::number(id)));

        // Back to envelopes; a printer that cannot turn keeps Landscape grey.
        control<QRadioButton>(D::EnvelopesRadio)->setChecked(true);
        for (int id : envelopeOnly())
            QVERIFY(m_dialog->control(id)->isEnabled());
        QVERIFY(!m_dialog->labelList()->isEnabled());
    }

    void opensOnTheLastSheetUsed() {
        // Has to be written before open(), which takes the sheet and the start label from it.
        writeLabels("[Labels]\nPrintOn=Label sheet\nBrand=Avery\nPart=5160\nStart=5\n");
        open(true, &test::installedCatalog());
        QVERIFY(control<QRadioButton>(D::LabelSheetRadio)->isChecked());
        // With an empty text field the list holds the whole catalogue, not just the stored brand.
        QCOMPARE(sheets().size(), qsizetype(test::installedCatalog().products().size()));
        QCOMPARE(chosen(), QString("Avery 5160 — Address Labels (US-Letter, 30 per sheet)"));
        QCOMPARE(startAt()->value(), 5);
        // The limit is the number of labels on the chosen sheet, and the text shown beside the
        // value follows it.
        QCOMPARE(startAt()->maximum(), 30);
        QCOMPARE(startAt()->text(), QString("5 of 30"));
        // The dialog's own focusWidget() is asked, which does not need the window to be active.
        QCOMPARE(controlId(m_dialog->focusWidget()), int(D::LabelFindEdit));
    }

    void typingNarrowsTheListAndChoosing() {
        open(true, &test::installedCatalog());
        control<QRadioButton>(D::LabelSheetRadio)->setChecked(true);
        // Typed in small letters, yet it finds "Avery L7160": the search ignores case. The single
        // match is chosen at once, and the start label's limit drops from that of the sheet before
        // to 21.
        QTest::keyClicks(control<QLineEdit>(D::LabelFindEdit), "avery l7160");
        QCOMPARE(sheets(), QStringList{"Avery L7160 — Mailing labels (A4, 21 per sheet)"});
        QCOMPARE(chosen(), sheets().front());
        QCOMPARE(startAt()->maximum(), 21);
        startAt()->setValue(12);

        m_dialog->command(1);
        QCOMPARE(m_dialog->result(), int(QDialog::Accepted));
        // Read back from disk, so this checks the file and not just the model.
        const LabelSettings stored = LabelSettings::load(labelsFile());
        QVERIFY(stored.onLabels);
        QCOMPARE(stored.part, QString("L7160"));
        QCOMPARE(stored.start, 12);
        // The envelope's own choices are stored as ever.
        QVERIFY(QFile::exists(m_dir.filePath("env.opt")));
    }

    void okWithNoSheetShown() {
        open(true, &test::installedCatalog());
        control<QRadioButton>(D::LabelSheetRadio)->setChecked(true);
        // A text that matches nothing empties the list and with it the choice.
        control<QLineEdit>(D::LabelFindEdit)->setText("no such label");
        QVERIFY(sheets().isEmpty());
        m_messages.expect(LabelDialogModel::kNoProduct, "WARNING");
        // The missing sheet is noticed before anything is stored: the dialog stays open and
        // env.opt is not written.
        m_dialog->command(1);
        QVERIFY(m_dialog->isVisible());
        QVERIFY(!QFile::exists(m_dir.filePath("env.opt")));
        // Clearing the field shows the sheet chosen before.
        control<QLineEdit>(D::LabelFindEdit)->clear();
        QVERIFY(!chosen().isEmpty());
    }

    void withoutTheCatalogue() {
        writeLabels("[Labels]\nPrintOn=Label sheet\nBrand=Avery\nPart=5160\nStart=5\n");
        // A catalogue without products plays the missing one. It is passed by address all the
        // same, so the dialog does have its label part.
        const LabelCatalog none;
        open(true, &none);
        QRadioButton* sheet = control<QRadioButton>(D::LabelSheetRadio);
        QVERIFY(!sheet->isEnabled());
        // The stored choice asks for a label sheet, but without products the dialog falls back to
        // envelopes.
        QVERIFY(control<QRadioButton>(D::EnvelopesRadio)->isChecked());
        QVERIFY(m_dialog->missingCatalogNote());
        QVERIFY(m_dialog->missingCatalogNote()->isVisible());
        QVERIFY(m_dialog->missingCatalogNote()->text().contains("glabels-data"));
        QVERIFY(sheet->toolTip().contains("glabels-data"));
        for (int id : envelopeOnly())
            QVERIFY(m_dialog->control(id)->isEnabled());
        // Envelopes can still be confirmed as usual, with no warning about a sheet.
        m_dialog->command(1);
        QCOMPARE(m_dialog->result(), int(QDialog::Accepted));
        QVERIFY(!m_dialog->printsOnLabels());
    }

    void previewWindow() {
        EnvelopePreviewWindow w(true, true);
        QCOMPARE(w.windowTitle(), QStringLiteral("Print Envelopes"));
        // Size and place are checked before the window is shown, as a window manager may change
        // both afterwards.
        QCOMPARE(w.size(), QSize(500, 230));
        QCOMPARE(w.pos(), QPoint(10, 10));
        // Even an empty envelope brings the window up.
        w.showEnvelope({});
        QVERIFY(w.isVisible());
    }
};

// Widgets need a full QApplication, which the GUILESS variant of this macro does not create.
QTEST_MAIN(TestEnvelopeDialog)
#include "tst_ui_envelopedialog.moc"
