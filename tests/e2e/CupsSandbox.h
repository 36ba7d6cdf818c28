#pragma once
// A private CUPS scheduler with a CUPS-PDF queue for whole-program tests
// (tests/support/cups-sandbox.sh, named by CUPS_SANDBOX), started by the
// test and stopped by its PID at the end. Its folder is readable by the
// scheduler's helpers, which run as lp.

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace vb::test {

class CupsSandbox {
public:
    CupsSandbox() : m_dir(m_tmp.filePath(QStringLiteral("cups"))) {
        QFile::setPermissions(m_tmp.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                QFile::ReadGroup | QFile::ExeGroup |
                                                QFile::ReadOther | QFile::ExeOther);
        m_server = run(QStringLiteral("start"), 30000).trimmed().split(QLatin1Char('\n')).value(0);
    }
    ~CupsSandbox() { run(QStringLiteral("stop"), 15000); }
    CupsSandbox(const CupsSandbox&) = delete;
    CupsSandbox& operator=(const CupsSandbox&) = delete;

    // The CUPS_SERVER value for the program; empty when it did not start.
    const QString& server() const { return m_server; }
    // Where the queue leaves its PDF files.
    QString outdir() const { return run(QStringLiteral("outdir"), 10000).trimmed(); }
    QString logFile(const QString& name) const { return file(QStringLiteral("log/") + name); }
    // A file of the scheduler's folder: "spool/c00001", the attributes of its first job.
    QString file(const QString& name) const { return m_dir + QLatin1Char('/') + name; }

private:
    QString run(const QString& command, int ms) const {
        QProcess p;
        p.start(qEnvironmentVariable("CUPS_SANDBOX"), {command, m_dir});
        p.waitForFinished(ms);
        return QString::fromLocal8Bit(p.readAllStandardOutput());
    }

    QTemporaryDir m_tmp;
    QString m_dir;
    QString m_server;
};

} // namespace vb::test
