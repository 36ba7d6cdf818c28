/*
 * Asks the session bus for the accessibility bus's address through dbus-send, again and again
 * until one comes or ms runs out.
 */
#include "AccessibilityBus.h"

#include <QDebug>
#include <QProcess>

namespace vb::test {

bool startAccessibilityBus(int ms) {
    // Up once the launcher answers with the accessibility bus's address.
    const bool up = screen::waitUntil(
        [] {
            QProcess ask;
            ask.start(QStringLiteral("dbus-send"),
                      {QStringLiteral("--session"), QStringLiteral("--print-reply"),
                       QStringLiteral("--dest=org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                       QStringLiteral("org.a11y.Bus.GetAddress")});
            // The exit code counts only once the process has finished; a query that hangs or fails
            // is just a no for this try.
            return ask.waitForFinished(kDeadline) && ask.exitCode() == 0 &&
                   ask.readAllStandardOutput().contains("unix:");
        },
        ms);
    if (!up)
        qWarning("the accessibility bus did not come up");
    return up;
}

} // namespace vb::test
