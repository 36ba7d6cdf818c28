#pragma once
// A desk's folder synced as cron syncs it: vellbook --sync with no display,
// its own runtime folder, no keyring, the password from a file of the
// user's alone.

#include "tests/support/RadicaleServer.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>

namespace vb::test {

class Cron {
public:
    explicit Cron(const QString& folder) : m_folder(folder) {
        QDir(folder).mkpath(QStringLiteral("run"));
        QFile::setPermissions(runtime(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile pw(passwordFile());
        pw.open(QIODevice::WriteOnly);
        pw.write(QByteArray(RadicaleServer::kPassword) + '\n');
        pw.close();
        QFile::setPermissions(passwordFile(), QFile::ReadOwner | QFile::WriteOwner);
    }
    QString runtime() const { return QDir(m_folder).filePath(QStringLiteral("run")); }
    QString passwordFile() const { return QDir(m_folder).filePath(QStringLiteral("password")); }

    void start(QProcess& p, const QStringList& extra = {}) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime());
        // No keyring answers, and none is started.
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("disabled:"));
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(m_folder);
        p.start(qEnvironmentVariable("VELLBOOK"), QStringList{QStringLiteral("--sync")} + extra);
    }
    // Runs --sync to its end on the test's event loop (a proxy may be in the way).
    int run(const QStringList& extra = {}) {
        QProcess p;
        start(p, extra.isEmpty() ? QStringList{QStringLiteral("--password-file"), passwordFile()}
                                 : extra);
        if (!QTest::qWaitFor([&p] { return p.state() == QProcess::NotRunning; }, 600000))
            p.kill();
        out = QString::fromUtf8(p.readAllStandardOutput());
        err = QString::fromUtf8(p.readAllStandardError());
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }
    QString out;
    QString err;

private:
    QString m_folder;
};

} // namespace vb::test
