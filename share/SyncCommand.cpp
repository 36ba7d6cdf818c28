/*
 * Runs one sync of a book from the command line and reports it by text and exit status. run()
 * reads the arguments, takes the one-copy lock before it touches the book, loads the book with its
 * sharing state attached and gets the password from a file or the keyring. Then it drives a
 * SyncRun in a local event loop until that has finished. A step that fails returns early with a
 * message on the error stream; the summary is printed only after a completed sync.
 */
#include "share/SyncCommand.h"

#include "book/SingleInstance.h"
#include "core/BookFile.h"
#include "core/FileLookup.h"
#include "core/InputFile.h"
#include "share/CardDavClient.h"
#include "share/ConsoleMessages.h"
#include "share/SharedBook.h"
#include "share/SyncRun.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>

#include <cstring>

namespace vb {

namespace {

constexpr const char* kUsage = "usage: vellbook --sync [--book PATH] [--password-file FILE]";
constexpr qint64 kPasswordFileLimit = 4096;

} // namespace

// Looks at the raw argv, so it can be asked before a QStringList of arguments exists.
bool SyncCommand::asked(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--sync") == 0)
            return true;
    return false;
}

// Reading stops at the first error, and of an option given twice the last value stands. "vellbook
// --sync --book a.dat" gives book "a.dat"; "vellbook --sync --book" gives the error "--book needs
// a value".
SyncCommand::Options SyncCommand::parse(const QStringList& args) {
    Options o;
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        // Moves i on to the value it takes, so that the loop does not read that value as an option
        // of its own.
        auto value = [&](QString& into) {
            if (i + 1 >= args.size() || args[i + 1].isEmpty()) {
                o.error = a + QStringLiteral(" needs a value");
                return;
            }
            into = args[++i];
        };
        if (a == QLatin1String("--sync"))
            continue;
        if (a == QLatin1String("--book"))
            value(o.book);
        else if (a == QLatin1String("--password-file"))
            value(o.passwordFile);
        else
            o.error = QStringLiteral("unknown argument ") + a;
        if (!o.error.isEmpty())
            return o;
    }
    return o;
}

QByteArray SyncCommand::readPasswordFile(const QString& file, QString& error) {
    InputFile in(file, kPasswordFileLimit);
    if (!in.isOpen()) {
        error = QStringLiteral("Cannot read the password file %1.").arg(file);
        return {};
    }
    if (!in.isPrivate()) {
        error = QStringLiteral("The password file %1 may be read by others: it must be yours "
                               "and readable by you alone (chmod 600 %1).")
                    .arg(file);
        return {};
    }
    QByteArray line = in.readAll();
    // Only the line end is cut, as spaces may belong to the password: "abc \r\nnote" gives "abc "
    // with its space. A file without a line break is taken whole.
    const qsizetype end = line.indexOf('\n');
    if (end >= 0)
        line.truncate(end);
    if (line.endsWith('\r'))
        line.chop(1);
    if (line.isEmpty())
        error = QStringLiteral("The password file %1 holds no password.").arg(file);
    return line;
}

int SyncCommand::run(const QStringList& args, PasswordStore& keyring, QTextStream& out,
                     QTextStream& err, const QString& lockDirectory) {
    const Options o = parse(args);
    if (!o.error.isEmpty()) {
        err << "vellbook: " << o.error << "\n" << kUsage << Qt::endl;
        return Usage;
    }
    auto failed = [&err](const QString& why) {
        err << "vellbook: " << why << Qt::endl;
        return Failed;
    };
    // Taken before the book is loaded; instance lives until run() returns, so it also spans the
    // last save.
    SingleInstance instance(lockDirectory);
    if (!instance.acquire())
        return failed(QStringLiteral("Program is already running: it syncs the book itself. "
                                     "Try again once it has ended."));

    ConsoleMessages messages(err);
    SequenceCounter sequence;
    BookFile book(messages, sequence);
    SharedBook shared(book);
    book.setObserver(&shared);
    book.create(o.book.isEmpty() ? lookUpFile(QDir::currentPath(), BookFile::kDefaultName)
                                 : QFileInfo(o.book).absoluteFilePath());
    book.load();
    if (!shared.isShared())
        return failed(QStringLiteral("The book %1 is not shared: set it up with Share... in the "
                                     "Options (it keeps its settings in %2).")
                          .arg(book.fileName(), ShareSettings::fileFor(book.fileName())));

    QByteArray password;
    if (!o.passwordFile.isEmpty()) {
        QString why;
        password = readPasswordFile(o.passwordFile, why);
        if (password.isEmpty())
            return failed(why);
    } else {
        QEventLoop loop;
        std::optional<QByteArray> kept;
        // The keyring may answer before read() returns. A quit() on a loop that is not running yet
        // has no effect, so exec() after such an answer would never end.
        bool answered = false;
        keyring.read(PasswordStore::keyFor(shared.settings()), [&](std::optional<QByteArray> p) {
            kept = std::move(p);
            answered = true;
            loop.quit();
        });
        if (!answered)
            loop.exec();
        if (!kept || kept->isEmpty())
            return failed(QStringLiteral("No password for %1 in the keyring: save it in the "
                                         "Share dialog, or give --password-file FILE.")
                              .arg(PasswordStore::keyFor(shared.settings())));
        password = *kept;
    }

    CardDavClient client;
    client.setCredentials(shared.settings().user, password);
    SyncRun run(shared, client);
    QEventLoop loop;
    QObject::connect(&run, &SyncRun::finished, &loop, &QEventLoop::quit);
    run.start();
    // start() can finish before it returns, for instance when the address is refused. The finished
    // signal is then already past, and exec() would wait for it in vain.
    if (run.isRunning())
        loop.exec();
    const SyncRun::Result& r = run.result();
    if (!r.completed)
        return failed(r.error);
    out << r.counts.line() << Qt::endl;
    return Done;
}

} // namespace vb
