#pragma once
// A private CUPS scheduler with a CUPS-PDF queue as its default printer
// (tests/support/cups-sandbox.sh, named by CUPS_SANDBOX), in a temporary
// folder of its own, stopped by its PID when the object goes.

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace vb::test {

class CupsSandbox {
public:
    CupsSandbox();
    ~CupsSandbox();
    CupsSandbox(const CupsSandbox&) = delete;
    CupsSandbox& operator=(const CupsSandbox&) = delete;

    // Starts the scheduler unless it runs; whether it runs now.
    bool start();
    bool isRunning() const;
    // A command of the script on this scheduler (stop, reject, accept,
    // freeze, kill); its output.
    QString command(const QString& name) const;

    // The CUPS_SERVER value for the program.
    const QString& server() const { return m_server; }
    // Where the queue leaves its PDF files.
    QString outdir() const;
    QStringList pdfFiles() const;
    QString logFile(const QString& name) const;
    // A file of the scheduler's folder: "spool/c00001", the attributes of
    // its first job.
    QString file(const QString& name) const;
    // Every job the scheduler knows, done or not, by its name ("VellPDF-3").
    QStringList jobs() const;
    // The jobs it has done with.
    QStringList completedJobs() const;

private:
    QStringList jobsWhich(const QString& which) const;

    QTemporaryDir m_dir;
    QString m_server;
};

} // namespace vb::test
