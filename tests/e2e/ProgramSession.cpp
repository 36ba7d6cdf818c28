/*
 * Runs the program under test as a child process and follows it by what it writes to standard
 * error. The constructors start it, and every reader of its output goes through log(), which adds
 * to one growing text. waitFor() searches that text from m_from and moves m_from behind each
 * match, so successive waits must come in the order in which the program reports things. The
 * destructor kills a program that still runs.
 */
#include "ProgramSession.h"

#include <QDebug>
#include <QRegularExpression>

namespace vb::test {

ProgramSession::ProgramSession(const QString& dir, const QStringList& environment)
    : ProgramSession(qEnvironmentVariable("VELLBOOK"), {}, dir, environment) {}

ProgramSession::ProgramSession(const QString& program, const QStringList& args, const QString& dir,
                               const QStringList& environment) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("vellbook.*.debug=true"));
    // A bare name removes the variable; otherwise the first equals sign splits, so "A=b=c" sets A
    // to "b=c". These changes come last and can replace the logging rules above.
    for (const QString& change : environment) {
        const qsizetype eq = change.indexOf(QLatin1Char('='));
        if (eq < 0)
            env.remove(change);
        else
            env.insert(change.left(eq), change.mid(eq + 1));
    }
    m_proc.setProcessEnvironment(env);
    m_proc.setWorkingDirectory(dir);
    m_proc.start(program, args);
}

ProgramSession::~ProgramSession() {
    if (m_proc.state() != QProcess::NotRunning) {
        m_proc.kill();
        m_proc.waitForFinished();
    }
}

QString ProgramSession::frame(int ms) {
    const QString id = screen::waitForWindow(QStringLiteral("^Vellumark Book - "), ms);
    if (id.isEmpty())
        qWarning().noquote() << "no frame; the program"
                             << (m_proc.state() == QProcess::NotRunning ? "has ended" : "runs")
                             << "; log so far:" << log();
    return id;
}

QString ProgramSession::log() {
    // Reading drains the process's buffer, so the text must be kept here for later searches and
    // messages.
    m_log += QString::fromLocal8Bit(m_proc.readAllStandardError());
    return m_log;
}

QRegularExpressionMatch ProgramSession::waitFor(const QString& pattern, int ms) {
    const QRegularExpression re(pattern);
    QRegularExpressionMatch m;
    if (screen::waitUntil(
            [&] {
                // The end of a match counts from the start of the whole log, which only grows, so
                // m_from stays valid.
                m = re.match(log(), m_from);
                // A program that has ended also stops the wait, hence the second look at the match
                // below.
                return m.hasMatch() || m_proc.state() == QProcess::NotRunning;
            },
            ms) &&
        m.hasMatch()) {
        m_from = m.capturedEnd();
        return m;
    }
    qWarning().noquote() << "waiting for" << pattern << "; log so far:" << log();
    return {};
}

QString ProgramSession::waitForScreen(const QString& what, int ms) {
    return waitFor(QStringLiteral("shown ") + what, ms).captured();
}

bool ProgramSession::waitForEnd(int ms) {
    // waitForFinished() returns false for a process that has already ended, so the state is asked
    // first.
    if (m_proc.state() != QProcess::NotRunning && !m_proc.waitForFinished(ms)) {
        qWarning().noquote() << "the program did not end; log so far:" << log();
        return false;
    }
    return m_proc.exitStatus() == QProcess::NormalExit && m_proc.exitCode() == 0;
}

bool ProgramSession::terminate(int ms) {
    m_proc.terminate();
    return waitForEnd(ms);
}

void endProcess(QProcess& p, int ms) {
    if (p.state() == QProcess::NotRunning)
        return;
    p.terminate();
    if (!p.waitForFinished(ms)) {
        p.kill();
        p.waitForFinished();
    }
}

} // namespace vb::test
