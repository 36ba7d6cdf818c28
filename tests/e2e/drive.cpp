// Starts a program on the test's desktop and drives it with keys, window by
// window, for tests written as shell scripts:
//
//   vb_drive PROGRAM TITLE KEYS [TITLE KEYS ...]
//
// For each pair it waits for a window whose title matches the pattern TITLE
// and presses KEYS (xdotool's names, separated by spaces) in it. Then it
// waits for the program to end. The program's output is passed through;
// the exit status is the program's, or 1 when a window does not come or the
// program does not end.

#include "Screen.h"

#include <QCoreApplication>
#include <QProcess>
#include <cstdio>

using namespace vb::test;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.isEmpty() || args.size() % 2 == 0) {
        std::fprintf(stderr, "usage: vb_drive PROGRAM TITLE KEYS [TITLE KEYS ...]\n");
        return 2;
    }
    QProcess program;
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start(args.front(), {});
    if (!program.waitForStarted(kDeadline)) {
        std::fprintf(stderr, "vb_drive: %s does not start\n", qPrintable(args.front()));
        return 1;
    }
    for (qsizetype i = 1; i < args.size(); i += 2) {
        const QString window = screen::waitForWindow(args[i]);
        if (window.isEmpty() || !screen::keys(window, args[i + 1])) {
            std::fprintf(stderr, "vb_drive: stopped before \"%s\"\n", qPrintable(args[i]));
            program.kill();
            program.waitForFinished();
            return 1;
        }
    }
    if (!program.waitForFinished(kDeadline)) {
        std::fprintf(stderr, "vb_drive: %s did not end\n", qPrintable(args.front()));
        program.kill();
        program.waitForFinished();
        return 1;
    }
    return program.exitStatus() == QProcess::NormalExit ? program.exitCode() : 1;
}
