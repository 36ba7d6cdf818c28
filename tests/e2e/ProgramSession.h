#pragma once
// What the whole-program tests share: the real vellbook started in a
// directory with a runtime folder of its own, its trace lines read back from
// standard error, and xdotool to find its windows and type into them.

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace vb::test {

inline QStringList xdotool(const QStringList& args) {
    QProcess p;
    p.start(qEnvironmentVariable("XDOTOOL", QStringLiteral("xdotool")), args);
    p.waitForFinished(10000);
    return QString::fromLocal8Bit(p.readAllStandardOutput())
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// The visible windows whose title matches the pattern.
inline QStringList windows(const QString& pattern) {
    return xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                    QStringLiteral("--name"), pattern});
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

// A window just shown takes keys once it has settled.
inline void keys(const QString& window, const QString& keys) {
    QTest::qWait(250);
    xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
    xdotool({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), keys});
}

inline void typeText(const QString& window, const QString& text) {
    QTest::qWait(250);
    xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
    xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), text});
}

inline QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Every program the test starts from now on has its home, and its XDG
// configuration, data and cache folders, in home: nothing of the user's own
// reaches it, and it leaves nothing in the user's.
inline void useHome(const QString& home) {
    qputenv("HOME", QFile::encodeName(home));
    for (const char* v : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        qputenv(v, QFile::encodeName(QDir(home).filePath(QString::fromLatin1(v))));
}

// A runtime directory only its owner may enter, as the lock file wants it.
inline QTemporaryDir* makeRuntime() {
    auto* dir = new QTemporaryDir;
    QFile::setPermissions(dir->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return dir;
}

// One run of the program in a directory; loggingRules turn on its traces.
class ProgramSession {
public:
    ProgramSession(const QString& dir, const QString& runtime,
                   const QString& loggingRules = defaultTraces())
        : ProgramSession(qEnvironmentVariable("VELLBOOK"), {}, dir, runtime, loggingRules) {}
    // Another build of the program (an unpacked package's), with arguments.
    ProgramSession(const QString& program, const QStringList& args, const QString& dir,
                   const QString& runtime, const QString& loggingRules = defaultTraces()) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        env.insert(QStringLiteral("QT_LOGGING_RULES"), loggingRules);
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        m_proc.setProcessEnvironment(env);
        m_proc.setWorkingDirectory(dir);
        m_proc.start(program, args);
    }
    static QString defaultTraces() {
        return QStringLiteral("vellbook.toc.debug=true;vellbook.detail.debug=true");
    }
    ~ProgramSession() {
        if (m_proc.state() != QProcess::NotRunning) {
            m_proc.kill();
            m_proc.waitForFinished(3000);
        }
    }
    QProcess& process() { return m_proc; }

    // The next trace line matching the pattern, after the last one found.
    QRegularExpressionMatch waitFor(const QString& pattern, int ms = 10000) {
        const QRegularExpression re(pattern);
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms) {
            m_log += QString::fromLocal8Bit(m_proc.readAllStandardError());
            const auto m = re.match(m_log, m_from);
            if (m.hasMatch()) {
                m_from = int(m.capturedEnd());
                return m;
            }
            m_proc.waitForReadyRead(100);
        }
        qWarning().noquote() << "waiting for" << pattern << "; log so far:" << m_log;
        return {};
    }
    // The table of contents reported this screen; the line, or empty.
    QString waitForScreen(const QString& what, int ms = 10000) {
        return waitFor(QStringLiteral("shown ") + what, ms).captured();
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

} // namespace vb::test
