// The call dialog's Phone app button on the desktop's own tools: a handler
// for tel: links registered in a temporary XDG_DATA_HOME (a script that
// records the link it was given) is found by xdg-mime and started by
// xdg-open; without one the button stays disabled, and a right click
// explains it either way.

#include "DialFakes.h"
#include "dial/PhoneApp.h"
#include "dial/widgets/CallDialog.h"
#include "dial/widgets/PhoneAppButton.h"
#include "record/HelpTexts.h"
#include "settings/ProgramOptions.h"
#include "tests/support/ScriptedMessages.h"

#include <QContextMenuEvent>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace vb;
using namespace vb::test;

namespace {

bool write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// A desktop of its own: no handler from the machine's folders counts.
struct Desktop {
    QTemporaryDir dir;
    QString data = dir.filePath("data");
    QString config = dir.filePath("config");
    QString called = dir.filePath("called");

    Desktop() {
        QDir().mkpath(data + "/applications");
        QDir().mkpath(config);
        QDir().mkpath(dir.filePath("system"));
        qputenv("XDG_DATA_HOME", data.toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", config.toLocal8Bit());
        qputenv("XDG_DATA_DIRS", dir.filePath("system").toLocal8Bit());
        qputenv("XDG_CONFIG_DIRS", dir.filePath("system").toLocal8Bit());
        // xdg-open hands links to their handlers only in a graphical session.
        if (qEnvironmentVariableIsEmpty("DISPLAY") &&
            qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
            qputenv("DISPLAY", ":0");
    }

    // The phone app: a script that appends each link to a file, registered
    // as the default for tel: links.
    bool registerPhone() {
        const QString script = dir.filePath("phone.sh");
        if (!write(script, "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + called.toLocal8Bit() + "'\n"))
            return false;
        QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        if (!write(
                data + "/applications/testphone.desktop",
                "[Desktop Entry]\nType=Application\nName=Test Phone\nExec=" + script.toLocal8Bit() +
                    " %u\nMimeType=x-scheme-handler/tel;\nNoDisplay=true\n"))
            return false;
        return QProcess::execute("xdg-mime",
                                 {"default", "testphone.desktop", "x-scheme-handler/tel"}) == 0;
    }

    QByteArray links(int ms = 10000) const {
        QElapsedTimer t;
        t.start();
        QFile f(called);
        while (t.elapsed() < ms && !f.exists())
            QTest::qWait(20);
        QTest::qWait(50);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }
};

struct Rig {
    QTemporaryDir dir;
    DriveMap drives{dir.path(), dir.path() + "/dosdevices"};
    ProgramOptions options;
    FakeClock clock;
    FakeLine line{clock};
    ModemLink link{line, clock, drives, options};
    ScriptedMessages messages;
    XdgDesktopLinks desktop;
    PhoneApp app{desktop};
    QList<QByteArray> helps;

    std::unique_ptr<CallDialog> open(const QByteArray& number) {
        auto d = std::make_unique<CallDialog>(link, messages, options, dir.filePath("prefix.lst"),
                                              number, 2);
        PhoneAppButton::add(*d, app, messages,
                            [this](const HelpText& h) { helps.append(h.caption); });
        d->show();
        return d;
    }
};

void rightClick(QWidget* w) {
    QContextMenuEvent e(QContextMenuEvent::Mouse, w->rect().center(),
                        w->mapToGlobal(w->rect().center()));
    QApplication::sendEvent(w, &e);
}

} // namespace

class TestUiPhoneApp : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void handsTheNumberWithoutItsPrefixToTheHandler() {
        Desktop desktop;
        QVERIFY(desktop.registerPhone());
        Rig r;
        auto d = r.open("(030) 555-0101");
        QPushButton* phone = d->button(PhoneAppButton::kId);
        QVERIFY(phone);
        QCOMPARE(phone->text(), QStringLiteral("&Phone app"));
        QVERIFY(phone->isVisible());
        QVERIFY(phone->isEnabled());

        // A prefix used for the modem stays behind: a phone needs no way
        // out of the exchange.
        d->model().add(PrefixEntry{"Outside line", "0,"});
        d->prefixBox()->setCurrentRow(0);
        QTest::mouseClick(d->button(CallDialog::UseButton), Qt::LeftButton);
        QCOMPARE(d->model().number(), QByteArray("0,(030) 555-0101"));
        QTest::mouseClick(phone, Qt::LeftButton);
        QCOMPARE(desktop.links(), QByteArray("tel:0305550101\n"));
        QVERIFY(r.messages.shown().isEmpty());
        QVERIFY(d->isVisible());

        rightClick(phone);
        QCOMPARE(r.helps, QList<QByteArray>{"PHONE APP"});
    }

    void withoutAHandlerTheButtonStaysDisabled() {
        Desktop desktop;
        Rig r;
        auto d = r.open("555");
        QPushButton* phone = d->button(PhoneAppButton::kId);
        QVERIFY(!phone->isEnabled());
        // Dialling and its end enable the buttons again, but not this one.
        d->model().cancel();
        QTest::mouseClick(d->button(CallDialog::UseButton), Qt::LeftButton);
        QVERIFY(!phone->isEnabled());
        QVERIFY(d->button(CallDialog::UseButton)->isEnabled());
        // The help says why, also while the button cannot be pressed.
        QTest::mouseClick(phone, Qt::RightButton);
        QCOMPARE(r.helps, QList<QByteArray>{"PHONE APP"});
    }

    void aNumberWithoutDigitsIsRefused() {
        Desktop desktop;
        QVERIFY(desktop.registerPhone());
        Rig r;
        auto d = r.open("--");
        r.messages.expect(PhoneApp::kNoDigits, "Warning");
        QTest::mouseClick(d->button(PhoneAppButton::kId), Qt::LeftButton);
        QCOMPARE(r.messages.pending(), 0);
        QVERIFY(!QFile::exists(desktop.called));
    }
};

QTEST_MAIN(TestUiPhoneApp)
#include "tst_ui_phoneapp.moc"
