// The call and modem dialogs on screen: controls and texts, Escape acting as
// Cancel without closing, a close from outside releasing the line, only
// Cancel usable while the modem is spoken to, the prefix list box, a
// further button, and the modem dialog's lists and locked strings.

#include "DialFakes.h"
#include "controls/ControlId.h"
#include "dial/widgets/CallDialog.h"
#include "dial/widgets/ModemDialog.h"
#include "settings/ProgramOptions.h"
#include "tests/support/ScriptedMessages.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace vb;
using namespace vb::test;

namespace {

// Shows the call and modem dialogs as real widgets and works them by clicks, keys and signals,
// finding controls by their numeric ids. Rig supplies what a call dialog needs: a modem link over
// a fake line and clock, scripted messages, options and a temporary folder for the prefix file.
// The dialog is given the rig's own objects, so tests create the rig first and the dialog is
// destroyed before it. ModemDialog needs no line and gets only options and an inf file.
struct Rig {
    QTemporaryDir dir;
    // Members are built from top to bottom and each initialiser uses those above: drives needs
    // dir, line needs clock, and link needs line, clock, drives and options. Moving one down would
    // hand over an object not yet built.
    DriveMap drives{dir.path(), dir.path() + QStringLiteral("/dosdevices")};
    ProgramOptions options;
    FakeClock clock;
    FakeLine line{clock};
    ModemLink link{line, clock, drives, options};
    ScriptedMessages messages;
    // The folder starts empty, so the dialog opens with no prefixes, and the file exists only once
    // something saves it.
    QString prefixPath() const { return dir.filePath(QStringLiteral("prefix.lst")); }
    // Shown before it is returned, so visibility, key presses and button positions can be checked.
    std::unique_ptr<CallDialog> open(const QByteArray& number = "555") {
        auto d = std::make_unique<CallDialog>(link, messages, options, prefixPath(), number, 2);
        d->show();
        return d;
    }
};

} // namespace

class TestCallDialog : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void controls() {
        Rig r;
        auto d = r.open("555-1234");
        QCOMPARE(d->windowTitle(), QStringLiteral("CALL"));
        QCOMPARE(d->objectName(), QStringLiteral("CALL_DLG"));
        QVERIFY(!(d->windowFlags() & Qt::WindowCloseButtonHint));
        const QList<std::pair<int, QString>> buttons = {{186, "&Use"},    {184, "&Add"},
                                                        {185, "D&elete"}, {187, "&Dial"},
                                                        {2, "&Cancel"},   {1, "&Ok"}};
        for (const auto& [id, text] : buttons) {
            // Stops the test on a missing id before the next line uses the pointer.
            QVERIFY2(d->button(id), qPrintable(text));
            QCOMPARE(d->button(id)->text(), text);
        }
        QCOMPARE(findControl<QLineEdit>(d.get(), 102)->text(), QStringLiteral("555-1234"));
        // The same limit of 79 at which the model cuts a number when prefixes are put in front.
        QCOMPARE(findControl<QLineEdit>(d.get(), 102)->maxLength(), 79);
        QVERIFY(findControl<QListWidget>(d.get(), 103));
        QCOMPARE(findControl<QLabel>(d.get(), 104)->text(), QString());
        // At rest Dial is usable and Cancel is not; dialing swaps the two.
        QVERIFY(d->button(187)->isEnabled());
        QVERIFY(!d->button(2)->isEnabled());
    }

    void escapeCancelsAndStays() {
        Rig r;
        r.options.setConfigString({});
        r.options.setInitString({});
        auto d = r.open();
        // The click is delivered directly, so its handler has run by the time the status is
        // checked and no waiting is needed.
        QTest::mouseClick(d->button(187), Qt::LeftButton);
        QCOMPARE(d->statusLine()->text(), QStringLiteral("Dialing: 555"));
        QVERIFY(d->button(2)->isEnabled());
        QVERIFY(!d->button(187)->isEnabled());
        // QDialog by default closes on Escape. Here it must cancel the call and release the line
        // while the dialog stays on screen.
        QTest::keyClick(d.get(), Qt::Key_Escape);
        QCOMPARE(d->statusLine()->text(), QStringLiteral("Dial Cancelled."));
        QVERIFY(d->isVisible());
        QVERIFY(!r.link.isOpen());
        QVERIFY(d->button(187)->isEnabled());
    }

    void closeFromOutsideReleasesTheLine() {
        Rig r;
        r.options.setConfigString({});
        r.options.setInitString({});
        auto d = r.open();
        d->model().add(PrefixEntry{"Out", "9,"});
        // dial() returns with the line still open, so the close below happens during a call.
        d->model().dial();
        QVERIFY(r.link.isOpen());
        d->reject(); // as when the program is told to end
        QVERIFY(!d->isVisible());
        QVERIFY(!r.link.isOpen());
        // Closing this way also saves the prefixes: the file was not there before, and the entry
        // was added only to the model.
        QVERIFY(QFile::exists(r.prefixPath()));
    }

    void onlyCancelWhileSpeakingToTheModem() {
        Rig r;
        r.options.setConfigString("AT&F|ATE1^M");
        auto d = r.open();
        QPushButton* extra = d->addButton(QStringLiteral("&Phone"), 190, [] {});
        // Limits the checks to the first pause, and proves afterwards that there was one. Without
        // it the test would pass even if the hook never ran.
        bool checked = false;
        // dial() does not return until it has finished speaking to the modem, so the clock's pause
        // hook is the way to look at the controls in between. A QVERIFY in here leaves only the
        // lambda, but still marks the test as failed.
        r.clock.onPause = [&](int) {
            if (checked)
                return;
            checked = true;
            for (int id : {186, 184, 185, 187, 1, 190})
                QVERIFY2(!d->button(id)->isEnabled(), qPrintable(QString::number(id)));
            QVERIFY(d->button(2)->isEnabled());
            QVERIFY(!d->prefixBox()->isEnabled());
            QVERIFY(d->numberEdit()->isReadOnly());
        };
        d->model().dial();
        QVERIFY(checked);
        // The added button is locked and released along with the built-in ones.
        QVERIFY(extra->isEnabled());
        // The further button sits in the column above Ok.
        QVERIFY(extra->geometry().top() < d->button(1)->geometry().top());
        QVERIFY(extra->geometry().top() > d->button(2)->geometry().top());
    }

    void prefixRowsAndEditing() {
        Rig r;
        auto d = r.open("555");
        // Used up in order: two for Add, the third for the double-click. A further question would
        // find the list empty.
        QList<PrefixEntry> answers = {{"Work", "8"}, {"Out", "9,"}, {"Abroad", "00"}};
        d->setPrefixAsker(
            [&](const PrefixEntry&) -> std::optional<PrefixEntry> { return answers.takeFirst(); });
        QTest::mouseClick(d->button(184), Qt::LeftButton);
        QTest::mouseClick(d->button(184), Qt::LeftButton);
        QCOMPARE(d->prefixBox()->count(), 2);
        QCOMPARE(d->prefixBox()->item(0)->text(), QStringLiteral("Out"));
        QCOMPARE(d->prefixBox()->currentRow(), 0);
        // Out sorted to row 0, so row 1 is Work, whose 8 goes in front of 555.
        d->prefixBox()->setCurrentRow(1);
        QTest::mouseClick(d->button(186), Qt::LeftButton);
        QCOMPARE(d->numberEdit()->text(), QStringLiteral("8555"));
        // Double-click: the entry comes back as edited.
        Q_EMIT d->prefixBox()->itemDoubleClicked(d->prefixBox()->item(1));
        // The item double-clicked was Work. Its replacement Abroad sorts first, which moves Out
        // down to row 1.
        QCOMPARE(d->prefixBox()->item(0)->text(), QStringLiteral("Abroad"));
        QCOMPARE(d->prefixBox()->item(1)->text(), QStringLiteral("Out"));
    }

    void modemDialog() {
        QTemporaryDir dir;
        const QString inf = dir.filePath(QStringLiteral("modems.inf"));
        QFile f(inf);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("List\r\nHayes\r\n\r\n[Hayes]\r\nInitCmd=AT&F^M\r\n");
        f.close();
        ProgramOptions options;
        // The inf file lists no modem of this name, so the box falls back to Custom, whose strings
        // can be edited.
        options.setModemName("Default");
        ModemDialog d(options, inf);
        QCOMPARE(d.windowTitle(), QStringLiteral("Configure Modem"));
        QCOMPARE(d.modemBox()->count(), 2);
        QCOMPARE(d.modemBox()->currentText(), QStringLiteral("Custom"));
        QVERIFY(!d.edit(101)->isReadOnly());
        QCOMPARE(d.edit(104)->maxLength(), 5);
        // Typed before the modem is changed, to show below that choosing Hayes replaces the
        // command strings but leaves this value alone.
        d.edit(104)->setText(QStringLiteral("800"));
        d.modemBox()->setCurrentIndex(1);
        // QComboBox sends activated only for a choice by the user, not for setCurrentIndex, so the
        // signal is sent by hand.
        Q_EMIT d.modemBox()->activated(1);
        QCOMPARE(d.edit(101)->text(), QStringLiteral("AT&F^M"));
        // The Hayes section has only an InitCmd, so this text does not come from the file.
        QCOMPARE(d.edit(102)->text(), QStringLiteral("~~~+++ATH0^M"));
        QVERIFY(d.edit(101)->isReadOnly());
        QCOMPARE(d.edit(104)->text(), QStringLiteral("800"));
        // Accepting copies the fields into the options; the text 800 arrives there as a number.
        d.accept();
        QCOMPARE(options.modemName(), QByteArray("Hayes"));
        QCOMPARE(options.initString(), QByteArray("AT&F^M"));
        QCOMPARE(int(options.dialDelay()), 800);
    }
};

// Widgets need a QApplication, so this test cannot use the guiless main of its neighbours.
QTEST_MAIN(TestCallDialog)
#include "tst_ui_calldialog.moc"
