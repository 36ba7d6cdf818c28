// The envelope dialog on screen: what it opens with, Use, Add, Delete, the
// Fonts buttons, OK and Cancel with the stored senders, and the preview
// window's place.

#include "controls/ControlId.h"
#include "settings/widgets/EnvelopeDialog.h"
#include "settings/widgets/EnvelopePreviewWindow.h"
#include "tests/support/ScriptedMessages.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

using namespace vb;
using D = EnvelopeDialog;

namespace {

SenderLines lines(const QByteArray& first, const QByteArray& second = {}) {
    return {first, second, {}, {}, {}};
}

} // namespace

class TestEnvelopeDialog : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    test::ScriptedMessages m_messages;
    ProgramOptions m_program;
    EnvelopeOptions m_envelope;
    std::unique_ptr<EnvelopeDialogModel> m_model;
    std::unique_ptr<EnvelopeDialog> m_dialog;
    int m_fontsAsked = 0;

    QString sendersFile() const { return m_dir.filePath("sender.lst"); }
    void open(bool canTurn = true) {
        m_model = std::make_unique<EnvelopeDialogModel>(
            m_envelope, m_program, m_messages,
            EnvelopeDialogModel::Files{m_dir.filePath("env.opt"), sendersFile()},
            EnvelopeDialogModel::Resolution{300, 96});
        m_dialog = std::make_unique<D>(*m_model, canTurn, [this](QWidget*, FontRecord& font) {
            ++m_fontsAsked;
            font.setFaceName("Times New Roman");
            return true;
        });
        m_dialog->show();
    }
    template <typename T> T* control(int id) { return qobject_cast<T*>(m_dialog->control(id)); }
    QStringList listed() const {
        QStringList out;
        for (int i = 0; i < m_dialog->senderList()->count(); ++i)
            out << m_dialog->senderList()->item(i)->text();
        return out;
    }

private Q_SLOTS:
    void init() {
        QFile::remove(m_dir.filePath("env.opt"));
        QFile::remove(sendersFile());
        m_messages.clear();
        m_program = ProgramOptions();
        m_envelope = EnvelopeOptions();
        m_fontsAsked = 0;
        SenderList stored;
        stored.insert({{"Office", "1 Main St", "", "Leeds", "UK"}});
        stored.insert({{"Home", "", "", "", ""}});
        QVERIFY(stored.save(sendersFile()));
        m_program.setSenderLine(0, "Vellumark Ltd");
    }
    void cleanup() {
        m_dialog.reset();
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
        QTest::keyClicks(x, "1a2.55");
        QCOMPARE(x->text(), QStringLiteral("12."));
    }

    void landscapeWhenThePrinterTurns() {
        open(true);
        QVERIFY(control<QRadioButton>(D::LandscapeRadio)->isEnabled());
    }

    void scopeIsReachedBackwardsFromTheFirstLine() {
        // Shift+Tab from the first line passes Cancel and OK to the scope.
        open();
        QApplication::setActiveWindow(m_dialog.get());
        m_dialog->edit(D::LineEdit)->setFocus();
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
        Q_EMIT m_dialog->senderList()->itemDoubleClicked(home);
        QCOMPARE(m_dialog->edit(D::LineEdit)->text(), QStringLiteral("Home"));
        QCOMPARE(m_dialog->edit(D::LineEdit + 3)->text(), QString());
    }

    void add_data() {
        QTest::addColumn<std::optional<SenderLines>>("answer");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<int>("selected");
        QTest::newRow("new sender")
            << std::optional(lines("Annex", "x")) << QStringList{"Annex", "Home", "Office"} << 0;
        QTest::newRow("case-only twin")
            << std::optional(lines("office")) << QStringList{"Home", "Office", "office"} << 2;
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
        m_dialog->senderList()->setCurrentRow(1);
        m_dialog->setAddressAsker([answer](QWidget*) { return answer; });
        m_dialog->command(D::AddButton);
        QCOMPARE(listed(), expected);
        QCOMPARE(m_dialog->senderList()->currentRow(), selected);
    }

    void addWithoutFirstLine() {
        open();
        m_dialog->setAddressAsker([](QWidget*) { return std::optional(lines("", "street")); });
        m_messages.expect("You cannot leave the first field blank!", "WARNING");
        m_dialog->command(D::AddButton);
        QCOMPARE(listed(), (QStringList{"Home", "Office"}));
    }

    void remove() {
        open();
        m_dialog->senderList()->setCurrentRow(1);
        m_messages.expect("Delete Office?", "Confirm", MsgResult::No);
        m_dialog->command(D::DeleteButton);
        QCOMPARE(listed(), (QStringList{"Home", "Office"}));
        m_messages.expect("Delete Office?", "Confirm", MsgResult::Yes);
        m_dialog->command(D::DeleteButton);
        QCOMPARE(listed(), QStringList{"Home"});
        QCOMPARE(m_dialog->senderList()->currentRow(), 0);
        m_messages.expect("Delete Home?", "Confirm", MsgResult::Yes);
        m_dialog->command(D::DeleteButton);
        m_dialog->command(D::DeleteButton); // an empty list asks nothing
        QVERIFY(listed().isEmpty());
    }

    void okStoresAndWrites() {
        open();
        m_dialog->edit(D::AddresseeXEdit)->setText("12");
        m_dialog->edit(D::ReturnYEdit)->setText("10");
        m_dialog->edit(D::LineEdit + 1)->setText("12 Long Road");
        control<QRadioButton>(D::AllRecordsRadio)->setChecked(true);
        control<QRadioButton>(D::LandscapeRadio)->setChecked(true);
        control<QCheckBox>(D::PersonCheck)->setChecked(false);
        m_dialog->command(D::AddresseeFontButton);
        QCOMPARE(m_fontsAsked, 1);
        m_dialog->command(1);
        QCOMPARE(m_dialog->result(), int(QDialog::Accepted));
        QCOMPARE(m_envelope.scope, int(EnvelopeOptions::AllRecords));
        QCOMPARE(m_envelope.addresseePosition.x, 2.5);
        QCOMPARE(m_envelope.returnPosition.y, 10.0);
        QVERIFY(!m_envelope.portrait);
        QVERIFY(!m_envelope.includePerson);
        QCOMPARE(m_envelope.addresseeFont.faceName(), QByteArray("Times New Roman"));
        QCOMPARE(m_envelope.returnFont.faceName(), QByteArray("Arial"));
        QCOMPARE(m_program.senderLine(1), QByteArray("12 Long Road"));
        QVERIFY(QFile::exists(m_dir.filePath("env.opt")));
    }

    void cancelWritesSendersOnly() {
        open();
        m_dialog->setAddressAsker([](QWidget*) { return std::optional(lines("Annex")); });
        m_dialog->command(D::AddButton);
        m_dialog->edit(D::LineEdit)->setText("Changed");
        m_dialog->command(2);
        QCOMPARE(m_dialog->result(), int(QDialog::Rejected));
        QVERIFY(!m_dialog->isVisible());
        QCOMPARE(SenderList::load(sendersFile()).count(), 3);
        QCOMPARE(m_program.senderLine(0), QByteArray("Vellumark Ltd"));
        QVERIFY(!QFile::exists(m_dir.filePath("env.opt")));
    }

    void sendersCannotBeWritten() {
        open();
        QVERIFY(QFile::remove(sendersFile()));
        QVERIFY(QDir(m_dir.path()).mkdir("sender.lst"));
        const QByteArray question =
            "Error Saving Senders to a file!\rDo you still want to close Dialog Box?";
        m_messages.expect(question, "WARNING", MsgResult::No);
        m_dialog->command(1);
        QVERIFY(m_dialog->isVisible()); // stays open; what OK stored stays stored
        QCOMPARE(m_envelope.scope, int(EnvelopeOptions::CurrentRecord));
        m_messages.expect(question, "WARNING", MsgResult::Yes);
        m_dialog->reject(); // Esc and the window's close button come here too
        QVERIFY(!m_dialog->isVisible());
        QVERIFY(QDir(m_dir.path()).rmdir("sender.lst"));
    }

    void previewWindow() {
        EnvelopePreviewWindow w(true, true);
        QCOMPARE(w.windowTitle(), QStringLiteral("Print Envelopes"));
        QCOMPARE(w.size(), QSize(500, 230));
        QCOMPARE(w.pos(), QPoint(10, 10));
        w.showEnvelope({});
        QVERIFY(w.isVisible());
    }
};

QTEST_MAIN(TestEnvelopeDialog)
#include "tst_ui_envelopedialog.moc"
