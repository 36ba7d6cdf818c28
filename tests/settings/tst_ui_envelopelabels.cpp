// The envelope dialog with label sheets, on the installed catalogue: "Print
// on:" and what it greys, the product list, its text field and the start
// label, OK with labels.ini, and a dialog whose catalogue is missing.

#include "book/widgets/ControlId.h"
#include "settings/widgets/EnvelopeDialog.h"
#include "tests/support/ScriptedMessages.h"

#include <QApplication>
#include <QGroupBox>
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

// Drives an envelope dialog that sits on two models, one for envelopes and one for label sheets,
// and checks its controls and the files it stores. A test first writes label settings if it needs
// them, then calls open(), which builds both models and shows the dialog, and then works the
// controls by id. The tests share one object and one temporary folder, so init() resets files,
// messages and envelope options before each, and cleanup() takes the dialog down. The catalogue is
// loaded once, on first use.
const LabelCatalog& installed() {
    static const LabelCatalog catalog = LabelCatalog::load(LabelCatalog::standardFolder());
    return catalog;
}

} // namespace

class TestEnvelopeLabels : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    test::ScriptedMessages m_messages;
    ProgramOptions m_program;
    EnvelopeOptions m_envelope;
    std::unique_ptr<EnvelopeDialogModel> m_model;
    std::unique_ptr<LabelDialogModel> m_labels;
    // Declared after both models, so it is destroyed before them even where cleanup() has not run;
    // it is built on *m_model and the bare pointer to m_labels.
    std::unique_ptr<EnvelopeDialog> m_dialog;

    QString settingsFile() const { return m_dir.filePath(LabelSettings::kFileName); }
    // Call it after writeSettings(), and once per test: a second call would replace the models
    // while the earlier dialog still stands on them.
    void open(const LabelCatalog& catalog = installed()) {
        m_model = std::make_unique<EnvelopeDialogModel>(
            m_envelope, m_program, m_messages,
            EnvelopeDialogModel::Files{m_dir.filePath("env.opt"), m_dir.filePath("sender.lst")},
            EnvelopeDialogModel::Resolution{300, 96});
        m_labels = std::make_unique<LabelDialogModel>(catalog, m_messages, settingsFile(), "A4");
        // The callback reports success and leaves the FontRecord alone, so no test waits for
        // somebody to pick a font.
        m_dialog = std::make_unique<D>(*m_model, m_labels.get(), true,
                                       [](QWidget*, FontRecord&) { return true; });
        m_dialog->show();
    }
    // T must be the control's own class or a base of it. Otherwise qobject_cast gives null, which
    // the callers use unchecked.
    template <typename T> T* control(int id) { return qobject_cast<T*>(m_dialog->control(id)); }
    // Reads the rows from the view's own model, so it gives what the list shows at the moment,
    // after narrowing. The view must hold a QStringListModel directly; a proxy in between would
    // make the cast null.
    QStringList listed() const {
        return qobject_cast<QStringListModel*>(m_dialog->labelList()->model())->stringList();
    }
    // Empty when no row is current, because an invalid index yields an invalid QVariant and that
    // turns into an empty string.
    QString chosen() const { return m_dialog->labelList()->currentIndex().data().toString(); }
    QSpinBox* startAt() { return control<QSpinBox>(D::StartAtSpin); }
    // What labels do not carry, and what they do.
    QList<int> envelopeOnly() const {
        return {D::LineEdit,    D::SenderListBox,  D::UseButton,        D::AddButton,
                D::ReturnXEdit, D::AddresseeYEdit, D::ReturnFontButton, D::PortraitRadio};
    }
    QList<int> forBoth() const {
        return {D::AddresseeFontButton, D::CompanyCheck, D::PersonCheck, D::AllRecordsRadio,
                D::CurrentRecordRadio};
    }
    // Replaces the whole settings file. A failed QVERIFY leaves only this helper: the failure is
    // recorded, but the calling test runs on.
    void writeSettings(const QByteArray& bytes) {
        QFile f(settingsFile());
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }

private Q_SLOTS:
    // Qt Test calls this before each test. Without it, the settings stored by one test would
    // decide how the dialog opens in the next.
    void init() {
        QFile::remove(settingsFile());
        QFile::remove(m_dir.filePath("env.opt"));
        m_messages.clear();
        m_envelope = EnvelopeOptions();
    }
    // Runs after each test, also after a failed one. The dialog goes first because it works on the
    // two models.
    void cleanup() {
        m_dialog.reset();
        m_labels.reset();
        m_model.reset();
        // A message that was expected but never shown fails the test here, so the tests need not
        // check for it themselves.
        QCOMPARE(m_messages.pending(), 0);
    }

    void printOnGreysWhatLabelsDoNotCarry() {
        open();
        QVERIFY(control<QRadioButton>(D::EnvelopesRadio)->isChecked());
        QVERIFY(!m_dialog->printsOnLabels());
        QVERIFY(!m_dialog->labelList()->isEnabled());
        // The note exists only when the catalogue is missing; here the pointer itself must be
        // null, not just the note hidden.
        QVERIFY(!m_dialog->missingCatalogNote());
        for (int id : envelopeOnly() + forBoth())
            QVERIFY2(m_dialog->control(id)->isEnabled(), qPrintable(QString::number(id)));

        // setChecked() emits toggled() but not clicked(), so the greying has to follow toggled().
        control<QRadioButton>(D::LabelSheetRadio)->setChecked(true);
        QVERIFY(m_dialog->printsOnLabels());
        QVERIFY(m_dialog->labelList()->isEnabled());
        QVERIFY(startAt()->isEnabled());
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
        writeSettings("[Labels]\nPrintOn=Label sheet\nBrand=Avery\nPart=5160\nStart=5\n");
        open();
        QVERIFY(control<QRadioButton>(D::LabelSheetRadio)->isChecked());
        // The stored sheet is made current in the full list; it does not narrow the list to
        // itself.
        QCOMPARE(listed().size(), qsizetype(installed().products().size()));
        QCOMPARE(chosen(), QString("Avery 5160 — Address Labels (US-Letter, 30 per sheet)"));
        QCOMPARE(startAt()->value(), 5);
        QCOMPARE(startAt()->maximum(), 30);
        // The text joins value and maximum: Start=5 on a sheet of 30 labels reads "5 of 30".
        QCOMPARE(startAt()->text(), QString("5 of 30"));
        // The dialog's own focusWidget() names the child that has or would get the focus, so this
        // holds even if the window is not active.
        QCOMPARE(controlId(m_dialog->focusWidget()), int(D::LabelFindEdit));
    }

    void typingNarrowsTheListAndChoosing() {
        open();
        control<QRadioButton>(D::LabelSheetRadio)->setChecked(true);
        // The keys arrive one by one, so the list is narrowed again at each. Case does not matter:
        // "avery l7160" finds "Avery L7160".
        QTest::keyClicks(control<QLineEdit>(D::LabelFindEdit), "avery l7160");
        QCOMPARE(listed(), QStringList{"Avery L7160 — Mailing labels (A4, 21 per sheet)"});
        // The one row left becomes current without a click, and the start label takes its limit
        // from it: 21 labels, so the 12 set below is within range.
        QCOMPARE(chosen(), listed().front());
        QCOMPARE(startAt()->maximum(), 21);
        startAt()->setValue(12);

        m_dialog->command(1);
        QCOMPARE(m_dialog->result(), int(QDialog::Accepted));
        // Loaded afresh from the disk, so this checks what OK wrote and not what the model still
        // holds.
        const LabelSettings stored = LabelSettings::load(settingsFile());
        QVERIFY(stored.onLabels);
        QCOMPARE(stored.part, QString("L7160"));
        QCOMPARE(stored.start, 12);
        // The envelope's own choices are stored as ever.
        QVERIFY(QFile::exists(m_dir.filePath("env.opt")));
    }

    void okWithNoSheetShown() {
        open();
        control<QRadioButton>(D::LabelSheetRadio)->setChecked(true);
        control<QLineEdit>(D::LabelFindEdit)->setText("no such label");
        QVERIFY(listed().isEmpty());
        // Has to be announced before the command, which shows the message while it runs.
        m_messages.expect(LabelDialogModel::kNoProduct, "WARNING");
        m_dialog->command(1);
        // OK is refused as a whole: the dialog stays open, and the envelope options are not
        // written either.
        QVERIFY(m_dialog->isVisible());
        QVERIFY(!QFile::exists(m_dir.filePath("env.opt")));
        // Clearing the field shows the sheet chosen before.
        control<QLineEdit>(D::LabelFindEdit)->clear();
        QVERIFY(!chosen().isEmpty());
    }

    void withoutTheCatalogue() {
        writeSettings("[Labels]\nPrintOn=Label sheet\nBrand=Avery\nPart=5160\nStart=5\n");
        // A default-made catalogue has no products. The stored settings ask for a label sheet, yet
        // the dialog must fall back to envelopes.
        open(LabelCatalog());
        QRadioButton* sheet = control<QRadioButton>(D::LabelSheetRadio);
        QVERIFY(!sheet->isEnabled());
        QVERIFY(control<QRadioButton>(D::EnvelopesRadio)->isChecked());
        QVERIFY(m_dialog->missingCatalogNote());
        // isVisible() is true only if the parents are shown too, which open() has seen to.
        QVERIFY(m_dialog->missingCatalogNote()->isVisible());
        QVERIFY(m_dialog->missingCatalogNote()->text().contains("glabels-data"));
        QVERIFY(sheet->toolTip().contains("glabels-data"));
        for (int id : envelopeOnly())
            QVERIFY(m_dialog->control(id)->isEnabled());
        // A missing catalogue must not block the envelopes: OK still accepts the dialog.
        m_dialog->command(1);
        QCOMPARE(m_dialog->result(), int(QDialog::Accepted));
        QVERIFY(!m_dialog->printsOnLabels());
    }

    void scopeIsStillReachedBackwardsFromTheFirstLine() {
        open();
        // QApplication::focusWidget() is null unless a window of the program is active, and the
        // key clicks below are sent to that widget.
        QApplication::setActiveWindow(m_dialog.get());
        m_dialog->edit(D::LineEdit)->setFocus();
        // The focus moves with each Backtab, so the receiver is asked for anew each time. Three
        // steps back from the first line must end on the current record choice.
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(controlId(QApplication::focusWidget()), int(D::CurrentRecordRadio));
    }
};

QTEST_MAIN(TestEnvelopeLabels)
#include "tst_ui_envelopelabels.moc"
