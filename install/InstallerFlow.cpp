/*
 * Handles what surrounds the dialog: turning away a second copy, loading the script beforehand and
 * reporting the result afterwards. It keeps no state between these calls, so the caller passes the
 * script and the count of failed files back in for the closing message.
 */
#include "install/InstallerFlow.h"

namespace vb {

void InstallerFlow::refuseSecondCopy() {
    m_messages.show("Install Program is already running.", "INFO",
                    MsgStyle::Ok | MsgStyle::IconInformation, MsgOwner::None);
}

// The error kind and line number from the reader are dropped here; an absent file and a malformed
// one give the user the same message.
std::optional<InstallScript> InstallerFlow::readScript(const QString& folder) {
    InstallScript::ReadResult read =
        InstallScript::load(folder + QLatin1Char('/') + InstallScript::kFileName);
    if (read.script)
        return std::move(read.script);
    m_messages.beep();
    m_messages.show("Corrupted or missing file!", "ERROR", MsgStyle::Ok | MsgStyle::IconStop,
                    MsgOwner::MainWindow);
    return std::nullopt;
}

void InstallerFlow::finish(bool succeeded, const InstallScript& script, int failedFiles) {
    m_messages.beep();
    // Tested before plain success, because a copy that ran to its end may still have missed files.
    // When succeeded is false, failedFiles is ignored and the general failure message appears.
    if (succeeded && failedFiles > 0) {
        m_messages.show(
            "The installation is incomplete: " + QByteArray::number(failedFiles) +
                (failedFiles == 1 ? " file" : " files") +
                " could not be copied to your hard disk. Make room on the disk or check the "
                "installation disk, then run the Installer again.",
            "ERROR", MsgStyle::Ok | MsgStyle::IconStop, MsgOwner::MainWindow);
    } else if (succeeded) {
        // With sections in several groups the first one names where to look.
        const QByteArray group =
            script.sections.isEmpty() ? QByteArray() : script.sections.front().groupName;
        m_messages.show("The application installed on your hard disk! Open Program Manager and "
                        "double-click on the program icon in the " +
                            group + " Group.",
                        "INFORMATION", MsgStyle::Ok | MsgStyle::IconExclamation,
                        MsgOwner::MainWindow);
    } else {
        m_messages.show("Installation failed! Aborting the Installation program.", "INFO",
                        MsgStyle::Ok | MsgStyle::IconStop, MsgOwner::MainWindow);
    }
}

} // namespace vb
