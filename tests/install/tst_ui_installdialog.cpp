// The installer's dialog over its session: what it shows, its buttons and
// timer, and the bar it draws.

#include "install/InstallSession.h"
#include "install/widgets/InstallDialog.h"
#include "install/widgets/ProgressBar.h"
#include "tests/install/RecordingShell.h"
#include "tests/install/SzddFixture.h"
#include "tests/support/ScriptedMessages.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace vb;
using namespace vb::test;

namespace {

// Finds a control by the number in its ctlId property, searching children at any depth. The type
// must match too, and the result is null when nothing does. A widget without the property reads as
// 0, so 0 cannot serve as a number to look for.
template <typename W> W* control(QWidget& dialog, int id) {
    for (W* w : dialog.findChildren<W*>()) {
        if (w->property("ctlId").toInt() == id)
            return w;
    }
    return nullptr;
}

} // namespace

// Runs an InstallDialog over a real session, pressing its buttons by control number. A click acts
// at once, while the search and the copy wait for the event loop; this is why the tests compare
// the state right after show() or click() first and then wait with the QTRY macros. The session is
// declared before its dialog in each test, so it is destroyed after it.
class TestUiInstallDialog : public QObject {
    Q_OBJECT

    QTemporaryDir m_root;
    QString home() const { return m_root.path() + "/home"; }
    QString disk() const { return m_root.path() + "/disk"; }
    DriveMap m_drives{QString(), QString()};
    ScriptedMessages m_messages;
    RecordingShell m_shell;

    // One section suffices here, since the order of several is a matter for the session's own
    // test. Its file names have no underscore: they are stored plain and copied under the same
    // names.
    InstallScript script() const {
        InstallScript s;
        s.kind = "V1.6S";
        s.defaultDirectory = "C:\\VELLBOOK\\";
        ScriptSection main;
        main.groupName = "Book";
        main.itemTitle = "Address Book";
        main.programFile = "vellbook";
        main.size = 10;
        main.files = {"vellbook", "notes.txt"};
        s.sections = {main};
        return s;
    }

private Q_SLOTS:
    // Plain files need no compressor, so this test runs where mscompress is missing.
    void initTestCase() {
        QVERIFY(QDir().mkpath(disk()));
        QVERIFY(writePlain(disk() + "/vellbook", "#!/bin/sh\n"));
        QVERIFY(writePlain(disk() + "/notes.txt", "notes"));
    }
    // Gives each test an empty drive C. The shell keeps its log from test to test, which does no
    // harm because no test here reads it.
    void init() {
        QDir(home()).removeRecursively();
        QVERIFY(QDir().mkpath(home()));
        m_drives = DriveMap(home(), m_root.path() + "/none");
        m_messages.clear();
    }

    void firstTimeRunsToTheEnd() {
        InstallSession session(script(), InstallSession::Mode::FirstTime, disk(), m_drives,
                               m_messages, m_shell);
        InstallDialog dialog(session, nullptr, 5);
        dialog.show();
        QCOMPARE(dialog.windowTitle(), QString("Installer for Windows"));
        auto* edit = control<QLineEdit>(dialog, 206);
        auto* text = control<QLabel>(dialog, 207);
        auto* bar = control<ProgressBar>(dialog, 204);
        auto* cont = control<QPushButton>(dialog, 1);
        auto* exit = control<QPushButton>(dialog, 2);
        // Checked together before any is used, so a control with a wrong number fails here instead
        // of crashing below.
        QVERIFY(edit && text && bar && cont && exit);
        QCOMPARE(edit->text(), QString("C:\\VELLBOOK\\"));
        QVERIFY(text->text().startsWith("The program will be installed to the directory"));
        QCOMPARE(dialog.palette().color(QPalette::Window), QColor(0, 255, 255));
        QCOMPARE(edit->palette().color(QPalette::Base), QColor(Qt::white));

        edit->setText("C:\\MYBOOK");
        // click() returns after the session has begun the copy. No event has been processed since,
        // so the bar still stands at its starting 4.
        cont->click();
        QVERIFY(!cont->isEnabled());
        QVERIFY(!exit->isEnabled());
        QCOMPARE(dialog.windowTitle(), QString("Address Book"));
        QCOMPARE(bar->percent(), 4);
        // The copy cannot be walked away from halfway.
        dialog.reject();
        // The reject() above was ignored, as the copy is still running.
        QVERIFY(dialog.isVisible());
        // Runs the event loop until the dialog closes itself, which lets the timer carry the copy
        // through. A copy that never ends fails when the wait runs out.
        QTRY_VERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(bar->percent(), 100);
        // The file on the disk was written as plain data, so the right to execute must come from
        // the installer.
        QVERIFY(QFileInfo(home() + "/MYBOOK/vellbook").isExecutable());
        QVERIFY(QFileInfo::exists(home() + "/MYBOOK/notes.txt"));
    }

    void exitEndsAsFailed() {
        InstallSession session(script(), InstallSession::Mode::FirstTime, disk(), m_drives,
                               m_messages, m_shell);
        InstallDialog dialog(session, nullptr, 5);
        dialog.show();
        control<QPushButton>(dialog, 2)->click();
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        // Leaving before the copy creates nothing, not even the proposed directory.
        QVERIFY(!QFileInfo::exists(home() + "/VELLBOOK"));
    }

    void refusalEndsAsFailed() {
        InstallSession session(script(), InstallSession::Mode::FirstTime, disk(), m_drives,
                               m_messages, m_shell);
        InstallDialog dialog(session, nullptr, 5);
        dialog.show();
        control<QLineEdit>(dialog, 206)->setText("A:\\");
        // Must be scripted before the click, because the message is shown while the click is
        // handled.
        m_messages.expect("Invalid disk drive letter!", "INFO");
        control<QPushButton>(dialog, 1)->click();
        // A refusal closes the dialog as Exit does; the user gets no second try in it.
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }

    void upgradeShowsTheSearchFirst() {
        QVERIFY(QDir(home()).mkpath("OLD"));
        QVERIFY(writePlain(home() + "/OLD/vellbook", "old"));
        InstallSession session(script(), InstallSession::Mode::Upgrade, disk(), m_drives,
                               m_messages, m_shell);
        InstallDialog dialog(session, nullptr, 5);
        dialog.show();
        // The search has not run yet, because no event has been processed since show(). Until it
        // ends, Continue is disabled, as there is no directory to confirm.
        QCOMPARE(dialog.windowTitle(), QString("PLEASE WAIT - Searching your hard drive"));
        QVERIFY(!control<QPushButton>(dialog, 1)->isEnabled());
        // Waits for the search to finish in the event loop; the lines after it rely on its result.
        QTRY_COMPARE(dialog.windowTitle(), QString("UPGRADE installation:  Address Book"));
        QVERIFY(control<QPushButton>(dialog, 1)->isEnabled());
        QCOMPARE(control<QLineEdit>(dialog, 206)->text(), QString("C:\\OLD\\"));
        QCOMPARE(m_messages.beeps(), 1);
    }

    void barFillsFromTheLeft_data() {
        QTest::addColumn<int>("percent");
        QTest::newRow("0") << 0;
        QTest::newRow("4") << 4;
        QTest::newRow("67") << 67;
        QTest::newRow("100") << 100;
    }
    // Draws the bar into an image and looks at a single row. At 67 % of 201 the fill is 134.67,
    // rounded to 135: columns 1 to 134 are blue, and white begins at 135.
    void barFillsFromTheLeft() {
        QFETCH(int, percent);
        ProgressBar bar;
        bar.resize(201, 20);
        bar.setPercent(percent);
        QImage image(bar.size(), QImage::Format_RGB32);
        // render() paints into the image without the bar ever being shown.
        bar.render(&image);
        const int fill = InstallSession::progressFill(201, percent);
        const QColor blue(0, 0, 128);
        // Inside the frame: blue up to the fill, white after it.
        for (int x = 1; x < 200; ++x) {
            // Row 10 lies in the middle of the 20 pixels. Columns 0 and 200 belong to the frame
            // and are left out by the loop.
            const QColor c = image.pixelColor(x, 10);
            QVERIFY2(c == (x < fill ? blue : QColor(Qt::white)),
                     qPrintable(QString("x=%1 fill=%2").arg(x).arg(fill)));
        }
    }
};

// Widgets need a full QApplication, hence not the guiless main of the other tests.
QTEST_MAIN(TestUiInstallDialog)
#include "tst_ui_installdialog.moc"
