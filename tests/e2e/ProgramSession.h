#pragma once
// One run of the real vellbook (the program VELLBOOK names) in a directory,
// on the test's desktop: its traces, every category turned on, read back
// from its standard error as it writes them, and its end.

#include "Screen.h"

#include <QProcess>
#include <QRegularExpressionMatch>
#include <QString>
#include <QStringList>

namespace vb::test {

class ProgramSession {
public:
    // The environment is the test's (its desktop's home, display and bus)
    // with these changes: "NAME=value" sets a variable, "NAME" alone removes
    // it.
    explicit ProgramSession(const QString& dir, const QStringList& environment = {});
    // Another build of the program (an unpacked package's), with arguments.
    ProgramSession(const QString& program, const QStringList& args, const QString& dir,
                   const QStringList& environment = {});
    ~ProgramSession();
    ProgramSession(const ProgramSession&) = delete;
    ProgramSession& operator=(const ProgramSession&) = delete;

    QProcess& process() { return m_proc; }

    // The program's frame, once it shows.
    QString frame(int ms = kDeadline);

    // The next trace line matching the pattern, after the last one found.
    QRegularExpressionMatch waitFor(const QString& pattern, int ms = kDeadline);
    // The table of contents reported this screen; the line, or empty.
    QString waitForScreen(const QString& what, int ms = kDeadline);
    // Everything the program wrote to its standard error so far.
    QString log();

    // Whether the program ended by itself by the deadline, with status 0.
    bool waitForEnd(int ms = kDeadline);
    // SIGTERM, as the end of the desktop session sends it; whether it
    // ended with status 0.
    bool terminate(int ms = kDeadline);

private:
    QProcess m_proc;
    QString m_log;
    qsizetype m_from = 0;
};

// Asks a process the test started to end (SIGTERM), and makes it
// (SIGKILL) when it has not by the deadline.
void endProcess(QProcess& p, int ms = 5000);

} // namespace vb::test
