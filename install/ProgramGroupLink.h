#pragma once
// Registers the installed programs with the desktop: one conversation per
// section, each creating the section's group and adding its program item.
// Nothing here can fail an installation; the user is told to add the item by
// hand instead.

#include "install/InstallScript.h"
#include "install/ProgramManager.h"
#include "platform/MessageService.h"

#include <QByteArray>
#include <QList>

namespace vb {

class ProgramGroupLink {
public:
    ProgramGroupLink(ProgramManager& shell, MessageService& messages)
        : m_shell(shell), m_messages(messages) {}

    // Where a section's program now lives: the target directory, the
    // section's subdirectory and the program file on a first-time
    // installation; the confirmed directory and the program file on an upgrade.
    static QByteArray programPath(const ScriptSection& section, bool upgrade,
                                  QByteArrayView target);
    // The two commands of one section, in the order they are sent.
    static QList<QByteArray> commands(const ScriptSection& section, bool upgrade,
                                      QByteArrayView target);

    // Every section except those installed over an earlier installation,
    // whose group is there already. False when the shell could not be
    // reached; the warning has been shown then.
    bool createGroups(const InstallScript& script, bool upgrade, QByteArrayView target);

private:
    ProgramManager& m_shell;
    MessageService& m_messages;
};

} // namespace vb
