/*
 * Drives vdirsyncer and khard as child processes on a private folder, so that a test has a second,
 * independent client of its address book. The constructor writes both configurations and runs
 * vdirsyncer's discover, which has to succeed before sync() can work. The other methods act on the
 * local vdir, either through khard or directly on its files; sync() is what carries changes to and
 * from the server. The programs are started through run(), which gathers their error output in
 * m_log.
 */
#include "tests/support/SecondClient.h"

#include <QDir>
#include <QFile>
#include <QProcess>

namespace vb::test {

namespace {

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

} // namespace

SecondClient::SecondClient(const QUrl& book, const QString& user, const QString& password) {
    const QDir d(m_dir.path());
    for (const char* sub : {"vdir", "status", "home/.config", "home/.local/share", "home/.cache"})
        d.mkpath(QString::fromLatin1(sub));
    // Backslashes are doubled first; in the other order the ones added before quotation marks
    // would be doubled too. For example a"b\c becomes "a\"b\\c", outer quotes included.
    auto quoted = [](const QString& s) {
        QString q = s;
        q.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
            .replace(QLatin1Char('"'), QStringLiteral("\\\""));
        return QLatin1Char('"') + q + QLatin1Char('"');
    };
    // The remote storage is side b, so "b wins" lets the server's card prevail when both sides
    // changed. With collections = null the pair is one single collection, and url is the book
    // itself. The values go in through one arg() call with several arguments, so a "%1" inside a
    // password is not taken for a placeholder.
    const QString vdirsyncer =
        QStringLiteral("[general]\nstatus_path = %1\n\n"
                       "[pair book]\na = \"local\"\nb = \"remote\"\ncollections = null\n"
                       "conflict_resolution = \"b wins\"\n\n"
                       "[storage local]\ntype = \"filesystem\"\npath = %2\nfileext = \".vcf\"\n\n"
                       "[storage remote]\ntype = \"carddav\"\nurl = %3\nusername = %4\n"
                       "password = %5\n")
            .arg(quoted(d.filePath(QStringLiteral("status")) + QLatin1Char('/')),
                 quoted(vdir() + QLatin1Char('/')), quoted(book.toString()), quoted(user),
                 quoted(password));
    // /bin/false as editor ends at once with an error, so khard cannot hang in an interactive
    // editor.
    const QString khard = QStringLiteral("[addressbooks]\n[[book]]\npath = %1\n"
                                         "[general]\ndefault_action = list\neditor = /bin/false\n"
                                         "merge_editor = /bin/false\n"
                                         "[contact table]\nshow_uids = yes\nsort = last_name\n"
                                         "[vcard]\npreferred_version = 3.0\nskip_unparsable = no\n")
                              .arg(vdir() + QLatin1Char('/'));
    // The order counts: discover reads the configuration just written, and it is not run when
    // either file failed.
    m_ok = writeFile(d.filePath(QStringLiteral("vdirsyncer.conf")), vdirsyncer.toUtf8()) &&
           writeFile(d.filePath(QStringLiteral("khard.conf")), khard.toUtf8()) &&
           run(QStringLiteral("vdirsyncer"),
               {QStringLiteral("-c"), d.filePath(QStringLiteral("vdirsyncer.conf")),
                QStringLiteral("discover")}) == 0;
}

QString SecondClient::vdir() const {
    return QDir(m_dir.path()).filePath(QStringLiteral("vdir"));
}

// Returns the program's exit code, or -1 when it did not start, ran out of time or crashed. It
// blocks the caller for up to timeoutMs, ten minutes by default.
int SecondClient::run(const QString& program, const QStringList& args, const QByteArray& input,
                      QByteArray* out, int timeoutMs) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    const QString home = QDir(m_dir.path()).filePath(QStringLiteral("home"));
    // HOME and the XDG folders point into the temporary folder, so the user's own configuration
    // and caches are neither read nor changed. The fixed locale keeps output in UTF-8 and messages
    // untranslated.
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    p.setProcessEnvironment(env);
    p.start(program, args);
    if (!p.waitForStarted(20000))
        return -1;
    p.write(input);
    // Closing the input even when it is empty gives a program that asks a question an end of file
    // instead of an endless wait.
    p.closeWriteChannel();
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished(5000);
        return -1;
    }
    const QByteArray stdoutBytes = p.readAllStandardOutput();
    if (out)
        *out = stdoutBytes;
    m_log += QString::fromUtf8(p.readAllStandardError());
    // exitCode() has a meaning only after a normal exit; a crash must not pass for 0.
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

bool SecondClient::sync() {
    return run(QStringLiteral("vdirsyncer"),
               {QStringLiteral("-c"),
                QDir(m_dir.path()).filePath(QStringLiteral("vdirsyncer.conf")),
                QStringLiteral("sync")}) == 0;
}

// The exit code is not looked at, so a khard that could not run shows as an empty list.
QStringList SecondClient::list() {
    QByteArray out;
    run(QStringLiteral("khard"),
        {QStringLiteral("-c"), QDir(m_dir.path()).filePath(QStringLiteral("khard.conf")),
         QStringLiteral("list"), QStringLiteral("--parsable")},
        {}, &out);
    // Skipping empty parts drops the piece after the last line break, so the size of the list is
    // the number of lines.
    return QString::fromUtf8(out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

bool SecondClient::edit(const QByteArray& uid, const std::function<void(QByteArray&)>& edit) {
    const QString conf = QDir(m_dir.path()).filePath(QStringLiteral("khard.conf"));
    const QString query = QStringLiteral("uid:") + QString::fromUtf8(uid);
    QByteArray yaml;
    if (run(QStringLiteral("khard"),
            {QStringLiteral("-c"), conf, QStringLiteral("show"), QStringLiteral("--format"),
             QStringLiteral("yaml"), query},
            {}, &yaml) != 0)
        return false;
    // Here edit is the callback, which hides the method of the same name. It changes the YAML in
    // place, and is not called when khard could not show the card.
    edit(yaml);
    const QString file = QDir(m_dir.path()).filePath(QStringLiteral("edit.yaml"));
    return writeFile(file, yaml) && run(QStringLiteral("khard"),
                                        {QStringLiteral("-c"), conf, QStringLiteral("edit"),
                                         QStringLiteral("-i"), file, query},
                                        "y\n") == 0;
}

// The pattern matches the fileext given to vdirsyncer, so files with other endings in the vdir are
// left out.
QMap<QString, QByteArray> SecondClient::cards() const {
    QMap<QString, QByteArray> out;
    const QDir d(vdir());
    for (const QString& name : d.entryList({QStringLiteral("*.vcf")}, QDir::Files)) {
        QFile f(d.filePath(name));
        if (f.open(QIODevice::ReadOnly))
            out.insert(name, f.readAll());
    }
    return out;
}

// Changes the vdir alone; the server learns of it at the next sync(). The same holds for remove(),
// which gives false when there is no such file.
bool SecondClient::write(const QString& file, const QByteArray& card) {
    return writeFile(QDir(vdir()).filePath(file), card);
}

bool SecondClient::remove(const QString& file) {
    return QFile::remove(QDir(vdir()).filePath(file));
}

} // namespace vb::test
