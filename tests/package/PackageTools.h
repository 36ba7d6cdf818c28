#pragma once
// What the package tests share: the package the build made (VB_DEB), and
// the outside programs they check it with, run to their end.

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace vb::test {

struct Ran {
    int status = -1;
    QString out;
    QString err;
};

// A program that cannot be started, or does not end in time, reports
// status -1 with the reason in err.
inline Ran runTool(const QString& program, const QStringList& args, int ms = 120000,
                   const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment()) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(program, args);
    Ran r;
    if (!p.waitForStarted(10000)) {
        r.err = program + QStringLiteral(" cannot be started: ") + p.errorString();
        return r;
    }
    if (!p.waitForFinished(ms)) {
        p.kill();
        p.waitForFinished(3000);
        r.err = program + QStringLiteral(" did not end in time");
        return r;
    }
    r.out = QString::fromLocal8Bit(p.readAllStandardOutput());
    r.err = QString::fromLocal8Bit(p.readAllStandardError());
    r.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return r;
}

inline QString packagePath() {
    return qEnvironmentVariable("VB_DEB");
}

// The package's files unpacked as dpkg -x lays them out, under root.
inline bool unpack(const QTemporaryDir& root) {
    const Ran r =
        runTool(QStringLiteral("dpkg-deb"), {QStringLiteral("-x"), packagePath(), root.path()});
    if (r.status != 0)
        qWarning().noquote() << "dpkg-deb -x:" << r.err;
    return r.status == 0;
}

} // namespace vb::test
