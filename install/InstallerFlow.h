#pragma once
// The installer from start to end, apart from its dialog: one copy at a
// time, the script read from the installer's folder, and the closing word.

#include "install/InstallScript.h"
#include "platform/MessageService.h"

#include <QString>
#include <optional>

namespace vb {

class InstallerFlow {
public:
    explicit InstallerFlow(MessageService& messages) : m_messages(messages) {}

    // The answer to a second copy started while one runs.
    void refuseSecondCopy();
    // FILES.DAT from folder; empty, after telling the user, when it is unusable.
    std::optional<InstallScript> readScript(const QString& folder);
    // The message that ends every installation that got as far as its
    // dialog; failedFiles counts the files the copy could not bring over.
    void finish(bool succeeded, const InstallScript& script, int failedFiles = 0);

private:
    MessageService& m_messages;
};

} // namespace vb
