#pragma once
// vellbook --sync: one sync of a book, without a window, for cron or a
// systemd timer. It takes the program's one-copy lock (while the program
// runs, the program syncs), prints the summary line on standard output and
// ends with status 0 once the sync is complete; anything else goes to
// standard error with a status other than 0.
//
//   vellbook --sync [--book PATH] [--password-file FILE]
//
// The book is DATA.dat in the working directory unless --book names one.
// The password comes from the keyring, or from FILE, which must be the
// user's own and readable by nobody else.

#include "share/PasswordStore.h"

#include <QStringList>
#include <QTextStream>

namespace vb {

class SyncCommand {
public:
    enum Status { Done = 0, Failed = 1, Usage = 2 };

    struct Options {
        QString book;
        QString passwordFile;
        QString error; // the command line is wrong
    };

    // Whether the command line asks for a sync without a window.
    static bool asked(int argc, char** argv);
    static Options parse(const QStringList& args);
    // The password of a password file: its first line. Empty, with the
    // reason in error, when the file may not or cannot be used.
    static QByteArray readPasswordFile(const QString& file, QString& error);

    // lockDirectory: where the one-copy lock lives (empty: the session's
    // runtime directory).
    static int run(const QStringList& args, PasswordStore& keyring, QTextStream& out,
                   QTextStream& err, const QString& lockDirectory = {});
};

} // namespace vb
