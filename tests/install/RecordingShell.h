#pragma once
// A program manager for tests: records the conversation, can be absent or
// refuse commands.

#include "install/ProgramManager.h"

#include <QByteArray>
#include <QList>
#include <functional>

namespace vb::test {

class RecordingShell : public ProgramManager {
public:
    bool running = true;
    bool acceptCommands = true;
    // Every call in order: "connect", the commands, "disconnect".
    QList<QByteArray> log;
    std::function<void()> onExecute;

    bool connect() override {
        log.append("connect");
        return running;
    }
    bool execute(const QByteArray& command) override {
        log.append(command);
        if (onExecute)
            onExecute();
        return acceptCommands;
    }
    void disconnect() override { log.append("disconnect"); }
};

} // namespace vb::test
