/*
 * Drives a CUPS scheduler through the shell script named by CUPS_SANDBOX: command() hands it a
 * verb and the sandbox's folder and returns what it prints. start() keeps the first line of that
 * output as the server, which the job queries pass on to lpstat. Whether the scheduler runs is
 * judged by its pid file alone.
 */
#include "CupsSandbox.h"

#include "Screen.h"

#include <QDir>
#include <QProcess>

namespace vb::test {

namespace {

QString run(const QString& program, const QStringList& args,
            const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment()) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(program, args);
    if (!p.waitForFinished(kDeadline)) {
        // The second wait collects the killed process. A timeout is not reported: the caller gets
        // whatever was printed until then, perhaps nothing.
        p.kill();
        p.waitForFinished();
    }
    return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
}

} // namespace

CupsSandbox::CupsSandbox() {
    start();
}

CupsSandbox::~CupsSandbox() {
    command(QStringLiteral("stop"));
}

bool CupsSandbox::start() {
    // When the pid file is there, the script is not run again and m_server keeps its value.
    if (!isRunning())
        m_server = command(QStringLiteral("start")).section(QLatin1Char('\n'), 0, 0);
    return isRunning() && !m_server.isEmpty();
}

bool CupsSandbox::isRunning() const {
    return QFile::exists(m_dir.filePath(QStringLiteral("cupsd.pid")));
}

QString CupsSandbox::command(const QString& name) const {
    return run(QStringLiteral("sh"), {qEnvironmentVariable("CUPS_SANDBOX"), name, m_dir.path()});
}

QString CupsSandbox::outdir() const {
    return command(QStringLiteral("outdir"));
}

QStringList CupsSandbox::pdfFiles() const {
    return QDir(outdir()).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
}

QString CupsSandbox::logFile(const QString& name) const {
    return file(QStringLiteral("log/") + name);
}

QString CupsSandbox::file(const QString& name) const {
    return m_dir.filePath(name);
}

QStringList CupsSandbox::jobs() const {
    return jobsWhich(QStringLiteral("all"));
}

QStringList CupsSandbox::completedJobs() const {
    return jobsWhich(QStringLiteral("completed"));
}

QStringList CupsSandbox::jobsWhich(const QString& which) const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Set for lpstat alone; the test's own environment stays as it was.
    env.insert(QStringLiteral("CUPS_SERVER"), m_server);
    QStringList names;
    const QString listed =
        run(QStringLiteral("lpstat"), {QStringLiteral("-W"), which, QStringLiteral("-o")}, env);
    // The job's name is the first word of a line: "PDF-3 user 1024" gives "PDF-3".
    for (const QString& line : listed.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        names << line.section(QLatin1Char(' '), 0, 0);
    return names;
}

} // namespace vb::test
