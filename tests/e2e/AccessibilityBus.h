#pragma once
// The desktop's accessibility bus as a whole-program test has it, all of
// its own: a private session bus, and on it the bus launcher that starts the
// accessibility bus (and, through it, the registry). Its address goes into
// this process's environment for the program and the tools the test starts
// after it. At the end every process started with the test's runtime folder
// in its environment (the buses, the services they activated, a screen
// reader) is stopped by its process id, and none is left behind.

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTest>

namespace vb::test {

class AccessibilityBus {
public:
    // runtime: the test's own XDG_RUNTIME_DIR, already in the environment.
    explicit AccessibilityBus(QString runtime)
        : m_marker("XDG_RUNTIME_DIR=" + runtime.toLocal8Bit()) {}
    ~AccessibilityBus() { stop(); }

    // False, with a warning, when a part did not come up.
    bool start() {
        m_bus.start(QStringLiteral("dbus-daemon"),
                    {QStringLiteral("--session"), QStringLiteral("--nofork"),
                     QStringLiteral("--print-address=1")});
        if (!m_bus.waitForStarted(5000) || !m_bus.waitForReadyRead(5000)) {
            qWarning("no session bus");
            return false;
        }
        const QByteArray address = m_bus.readLine().trimmed();
        if (!address.startsWith("unix:")) {
            qWarning("no session bus address: %s", address.constData());
            return false;
        }
        qputenv("DBUS_SESSION_BUS_ADDRESS", address);
        m_launcher.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_launcher.start(QStringLiteral("/usr/libexec/at-spi-bus-launcher"),
                         {QStringLiteral("--launch-immediately")});
        if (!m_launcher.waitForStarted(5000)) {
            qWarning("no accessibility bus launcher");
            return false;
        }
        // Up once the launcher answers with the accessibility bus's address.
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 10000) {
            QProcess ask;
            ask.start(QStringLiteral("dbus-send"),
                      {QStringLiteral("--session"), QStringLiteral("--print-reply"),
                       QStringLiteral("--dest=org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                       QStringLiteral("org.a11y.Bus.GetAddress")});
            ask.waitForFinished(3000);
            if (ask.exitCode() == 0 && ask.readAllStandardOutput().contains("unix:"))
                return true;
            QTest::qWait(100);
        }
        qWarning("the accessibility bus did not come up");
        return false;
    }

    void stop() {
        for (QProcess* p : {&m_launcher, &m_bus})
            end(*p);
        // What the buses started on their own goes with them; whatever is
        // still there after a while is stopped.
        QElapsedTimer t;
        t.start();
        QList<qint64> left = started();
        while (!left.isEmpty() && t.elapsed() < 5000) {
            QTest::qWait(100);
            left = started();
        }
        for (qint64 pid : left)
            QProcess::execute(QStringLiteral("kill"),
                              {QStringLiteral("-KILL"), QString::number(pid)});
    }

    // The processes of this test, but this one: those with its runtime
    // folder in their environment.
    QList<qint64> started() const {
        QList<qint64> out;
        const qint64 self = QCoreApplication::applicationPid();
        for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
            bool number = false;
            const qint64 pid = entry.toLongLong(&number);
            if (!number || pid == self)
                continue;
            QFile environ(QStringLiteral("/proc/") + entry + QStringLiteral("/environ"));
            if (environ.open(QIODevice::ReadOnly) &&
                environ.readAll().split('\0').contains(m_marker))
                out << pid;
        }
        return out;
    }

    // Asks a process to end, and makes it when it does not.
    static void end(QProcess& p) {
        if (p.state() == QProcess::NotRunning)
            return;
        p.terminate();
        if (!p.waitForFinished(3000)) {
            p.kill();
            p.waitForFinished(3000);
        }
    }

private:
    QByteArray m_marker;
    QProcess m_bus;
    QProcess m_launcher;
};

} // namespace vb::test
