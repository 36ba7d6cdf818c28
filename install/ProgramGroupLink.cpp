/*
 * Announces installed programs to the shell by sending text commands, section by section, over a
 * connection opened and closed for each. A refused command is reported and the work goes on,
 * whereas a failed connection ends it.
 */
#include "install/ProgramGroupLink.h"

namespace vb {

QByteArray ProgramGroupLink::programPath(const ScriptSection& section, bool upgrade,
                                         QByteArrayView target) {
    if (upgrade)
        return section.subdirectory + section.programFile;
    return target.toByteArray() + section.subdirectory + section.programFile;
}

QList<QByteArray> ProgramGroupLink::commands(const ScriptSection& section, bool upgrade,
                                             QByteArrayView target) {
    return {"[CreateGroup(" + section.groupName + ")]",
            "[AddItem(" + programPath(section, upgrade, target) + "," + section.itemTitle + ")]"};
}

// True means that every connection needed was made, not that every command was accepted.
bool ProgramGroupLink::createGroups(const InstallScript& script, bool upgrade,
                                    QByteArrayView target) {
    for (const ScriptSection& section : script.sections) {
        if (upgrade && section.installsOverFound)
            continue;
        const bool connected = m_shell.connect();
        if (connected) {
            for (const QByteArray& command : commands(section, upgrade, target)) {
                if (!m_shell.execute(command))
                    m_messages.show("Cannot update your Program Manager!", "ERROR",
                                    MsgStyle::Ok | MsgStyle::IconInformation,
                                    MsgOwner::ActiveDialog);
            }
        } else {
            m_messages.beep();
            m_messages.show("Could not install the application into the Program Manager! Try to "
                            "do it manually (File/New in Program Manager).",
                            "WARNING", MsgStyle::Ok | MsgStyle::IconInformation,
                            MsgOwner::ActiveDialog);
        }
        // Also called after a failed connect, so a ProgramManager implementation must accept that.
        m_shell.disconnect();
        // Stopping here shows the warning once instead of repeating it for each remaining section.
        if (!connected)
            return false;
    }
    return true;
}

} // namespace vb
