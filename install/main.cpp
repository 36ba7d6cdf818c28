// install: the setup program of the book, run from its distribution folder.

#include "install/DesktopProgramManager.h"
#include "install/InstallSession.h"
#include "install/InstallerFlow.h"
#include "install/InstanceLock.h"
#include "install/widgets/FirstMessageDialog.h"
#include "install/widgets/InstallDialog.h"
#include "install/widgets/InstallerWindow.h"
#include "platform/DriveMap.h"
#include "platform/widgets/QtMessageService.h"

#include <QApplication>
#include <QDir>
#include <QPointer>

namespace {

// Runs one installation in nested modal dialogs, so it returns only when the dialogs are closed.
// An unusable script or the Exit button returns before finish(), so neither shows a closing
// message.
void install(QWidget& window, vb::InstallerFlow& flow, vb::MessageService& messages,
             const vb::DriveMap& drives, vb::ProgramManager& shell, const QString& folder,
             int tickMs) {
    std::optional<vb::InstallScript> script = flow.readScript(folder);
    if (!script)
        return;
    auto mode = vb::InstallSession::Mode::FirstTime;
    if (script->offersChoice()) {
        vb::FirstMessageDialog choice(&window);
        const int pressed = choice.exec();
        if (pressed == vb::FirstMessageDialog::kExit)
            return;
        if (pressed == vb::FirstMessageDialog::kUpgrade)
            mode = vb::InstallSession::Mode::Upgrade;
    }
    // The session must be declared before the dialog, which works on it by reference and is
    // therefore destroyed first.
    vb::InstallSession session(*script, mode, folder, drives, messages, shell);
    vb::InstallDialog dialog(session, &window, tickMs);
    const bool succeeded = dialog.exec() == QDialog::Accepted;
    // The copy belongs to the session, so its failures are read while the session is still alive.
    // copy() is null if copying never began, and the count is then 0.
    flow.finish(succeeded, session.script(), session.copy() ? session.copy()->failures() : 0);
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("install"));

    QPointer<vb::InstallerWindow> window;
    // The lambda looks the window up at the time of the message. Until the window is created, and
    // again once it has deleted itself, the pointer is null and boxes have no parent.
    vb::QtMessageService messages([&window]() -> QWidget* { return window.data(); });
    vb::InstallerFlow flow(messages);

    // A local of main(), so the lock is held until the event loop has ended.
    vb::InstanceLock lock(QStringLiteral("vellbook-install.lock"));
    if (!lock.acquire()) {
        flow.refuseSecondCopy();
        return 0;
    }

    // The script and the files it names are found beside the installer.
    const QString folder = QCoreApplication::applicationDirPath();
    QDir::setCurrent(folder);
    const vb::DriveMap drives = vb::DriveMap::standard();
    vb::DesktopProgramManager shell(drives);

    // Tests run the copy at a quicker pace; users get one file a second.
    int tickMs = qEnvironmentVariableIntValue("VB_INSTALL_TICK_MS");
    // An unset or non-numeric variable reads as 0, so it gets the default along with negative
    // values.
    if (tickMs <= 0)
        tickMs = vb::InstallDialog::kTickMs;

    // Allocated on the heap because WA_DeleteOnClose makes the window delete itself; a local
    // object would be destroyed twice.
    window = new vb::InstallerWindow;
    window->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(window, &QDialog::rejected, &app, &QApplication::quit);
    QObject::connect(window, &vb::InstallerWindow::installRequested, &app, [&] {
        install(*window, flow, messages, drives, shell, folder, tickMs);
        // Every installation, however it ends, ends the installer.
        QApplication::quit();
    });
    window->show();
    return app.exec();
}
