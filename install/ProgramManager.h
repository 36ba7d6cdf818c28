#pragma once
// The shell side of the program-group conversation: it takes the commands
// "[CreateGroup(...)]" and "[AddItem(...)]" and carries them out. A
// connection that cannot be made means no shell is there to take them.

#include <QByteArray>

namespace vb {

class ProgramManager {
public:
    virtual ~ProgramManager() = default;
    virtual bool connect() = 0;
    // False is the shell's error notification for that command.
    virtual bool execute(const QByteArray& command) = 0;
    virtual void disconnect() = 0;
};

} // namespace vb
