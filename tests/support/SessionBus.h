#pragma once
// A private D-Bus session bus for one test, started with dbus-daemon and
// stopped by its PID. While it lives DBUS_SESSION_BUS_ADDRESS names it, so
// the desktop tools a test starts (xdg-mime, xdg-open, dbus-send) talk to it
// and never autolaunch a bus of their own that outlives the test.

#include <QByteArray>
#include <QProcess>

namespace vb::test {

class SessionBus {
public:
    SessionBus();
    ~SessionBus();
    SessionBus(const SessionBus&) = delete;
    SessionBus& operator=(const SessionBus&) = delete;

    bool isRunning() const { return !m_address.isEmpty(); }
    const QByteArray& address() const { return m_address; }

private:
    QProcess m_daemon;
    QByteArray m_address;
    QByteArray m_previous;
    bool m_hadPrevious = false;
};

} // namespace vb::test
