/*
 * Starts a dbus-daemon, points this process's bus variable at it, and on destruction puts the
 * variable back before stopping the daemon.
 */
#include "tests/support/SessionBus.h"

#include <QDebug>

namespace vb::test {

SessionBus::SessionBus()
    : m_previous(qgetenv("DBUS_SESSION_BUS_ADDRESS")),
      m_hadPrevious(qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS")) {
    m_daemon.start(QStringLiteral("dbus-daemon"),
                   {QStringLiteral("--session"), QStringLiteral("--nofork"),
                    QStringLiteral("--nopidfile"), QStringLiteral("--print-address=1")});
    // The address comes as one line once the bus takes connections.
    while (m_daemon.waitForReadyRead(30000)) {
        // Output can arrive in pieces, so a partial line waits for more; without a whole line
        // m_address stays empty and isRunning() is false.
        if (m_daemon.canReadLine()) {
            m_address = m_daemon.readLine().trimmed();
            break;
        }
    }
    if (isRunning())
        qputenv("DBUS_SESSION_BUS_ADDRESS", m_address);
    else
        qWarning() << "the private session bus did not start:" << m_daemon.readAllStandardError();
}

SessionBus::~SessionBus() {
    // qgetenv() gives an empty value for an unset variable too, so m_hadPrevious tells the two
    // apart.
    if (m_hadPrevious)
        qputenv("DBUS_SESSION_BUS_ADDRESS", m_previous);
    else
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    if (m_daemon.state() != QProcess::NotRunning) {
        m_daemon.terminate();
        if (!m_daemon.waitForFinished()) {
            m_daemon.kill();
            m_daemon.waitForFinished();
        }
    }
}

} // namespace vb::test
