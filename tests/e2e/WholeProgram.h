#pragma once
// Driving the real program under the virtual X server: xdotool for windows
// and keys, and one run of vellbook in a directory with its trace read back.

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace vb::test {

inline QString xdotool() {
    return qEnvironmentVariable("XDOTOOL", QStringLiteral("xdotool"));
}

inline QStringList run(const QStringList& args) {
    QProcess p;
    p.start(xdotool(), args);
    p.waitForFinished(10000);
    return QString::fromLocal8Bit(p.readAllStandardOutput())
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// The visible windows whose title matches the pattern.
inline QStringList windows(const QString& pattern) {
    return run({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                pattern});
}

inline QString waitForWindow(const QString& pattern, int ms = 15000) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        const QStringList ids = windows(pattern);
        if (!ids.isEmpty())
            return ids.front();
        QTest::qWait(100);
    }
    return {};
}

// Key names separated by spaces, pressed one after the other.
inline void keys(const QString& window, const QString& keys) {
    run({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
    run(QStringList{QStringLiteral("key"), QStringLiteral("--clearmodifiers")} +
        keys.split(QLatin1Char(' '), Qt::SkipEmptyParts));
}

// A left click at a point of a window.
inline void click(const QString& window, int x, int y) {
    run({QStringLiteral("mousemove"), QStringLiteral("--window"), window, QString::number(x),
         QString::number(y), QStringLiteral("click"), QStringLiteral("1")});
}

// Types text into whatever has the keyboard focus.
inline void type(const QString& text) {
    run({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), text});
}

inline QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// One run of the program in a directory.
class Session {
public:
    Session(const QString& dir, const QString& runtime) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("vellbook.toc.debug=true"));
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        m_proc.setProcessEnvironment(env);
        m_proc.setWorkingDirectory(dir);
        m_proc.start(qEnvironmentVariable("VELLBOOK"), {});
    }
    ~Session() {
        if (m_proc.state() != QProcess::NotRunning) {
            m_proc.kill();
            m_proc.waitForFinished(3000);
        }
    }
    QProcess& process() { return m_proc; }

    // Waits for the page to report this screen; returns the line.
    QString waitForScreen(const QString& what, int ms = 10000) {
        const QRegularExpression re(QStringLiteral("shown ") + what);
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms) {
            m_log += QString::fromLocal8Bit(m_proc.readAllStandardError());
            const auto m = re.match(m_log, m_from);
            if (m.hasMatch()) {
                m_from = int(m.capturedEnd());
                return m.captured();
            }
            m_proc.waitForReadyRead(100);
        }
        qWarning().noquote() << "log so far:" << m_log;
        return {};
    }
    bool waitForEnd(int ms = 15000) {
        return m_proc.waitForFinished(ms) && m_proc.exitStatus() == QProcess::NormalExit &&
               m_proc.exitCode() == 0;
    }

private:
    QProcess m_proc;
    QString m_log;
    int m_from = 0;
};

inline QTemporaryDir* makeRuntime() {
    auto* dir = new QTemporaryDir;
    QFile::setPermissions(dir->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return dir;
}

} // namespace vb::test
