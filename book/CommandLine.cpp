/*
 * Reduces the arguments to one action, supplies the text for help and version, and moves the
 * process into the book's home folder. parse() neither prints nor ends the program: the caller
 * reads action(), then answer() or error(), and calls enterHomeFolder() itself when homeFolder()
 * is set.
 */
#include "book/CommandLine.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace vb {

const QString CommandLine::kHomeFolderName = QStringLiteral("VELLBOOK");

CommandLine CommandLine::parse(const QStringList& args) {
    CommandLine line;
    bool help = false;
    bool version = false;
    // Starts at 1 because the first entry is the program's name.
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        // Only the first unknown argument is reported; later ones do not replace its message. The
        // sync options are not known here, so "--sync" would give "unknown option --sync".
        if (a == QLatin1String("--help") || a == QLatin1String("-h"))
            help = true;
        else if (a == QLatin1String("--version"))
            version = true;
        else if (a == QLatin1String("--home-folder"))
            line.m_homeFolder = true;
        else if (line.m_error.isEmpty())
            line.m_error = a.startsWith(QLatin1Char('-'))
                               ? QStringLiteral("unknown option %1").arg(a)
                               : QStringLiteral("unexpected argument %1").arg(a);
    }
    // Decided after the whole line is read, so order does not matter: "--bogus --help" still gives
    // Help, though the error text stays set.
    if (help)
        line.m_action = Action::Help;
    else if (version)
        line.m_action = Action::Version;
    else if (!line.m_error.isEmpty())
        line.m_action = Action::Wrong;
    return line;
}

// Empty for Wrong as well as for Run; a wrong line has its message in error().
QString CommandLine::answer() const {
    if (m_action == Action::Help)
        return helpText();
    return m_action == Action::Version ? versionText() : QString();
}

QString CommandLine::helpText() {
    return QStringLiteral(
        "Usage: vellbook [--home-folder]\n"
        "       vellbook --sync [--book PATH] [--password-file FILE]\n"
        "An address and telephone book that looks like an open book.\n"
        "\n"
        "  --home-folder         keep the book and its settings in ~/VELLBOOK, which\n"
        "                        is created on the first start (the desktop's menu\n"
        "                        starts the program so); without it they are the\n"
        "                        working folder's\n"
        "  --sync                sync a shared book once with its CardDAV server,\n"
        "                        without a window, and end\n"
        "  --book PATH           with --sync: the book to sync (DATA.dat in the\n"
        "                        working folder without it)\n"
        "  --password-file FILE  with --sync: the password is the file's first line\n"
        "                        (the file must be readable by you alone); without\n"
        "                        it the password comes from the keyring\n"
        "  -h, --help            show this help and end\n"
        "  --version             show the version and end\n"
        "\n"
        "The standard options of Qt programs (-display, -platform, -style, ...)\n"
        "are taken as well. The manual page vellbook(1) tells more.\n");
}

// VB_VERSION has to be a string literal, as it is joined to its neighbours at compile time.
QString CommandLine::versionText() {
    return QStringLiteral("vellbook (Vellumark Book) " VB_VERSION "\n");
}

QString CommandLine::enterHomeFolder(const QString& home) {
    if (home.isEmpty())
        return QStringLiteral("HOME is not set, so there is no home folder to keep the book in");
    const QString folder = QDir(home).filePath(kHomeFolderName);
    const QByteArray native = QFile::encodeName(folder);
    // Reads errno when called, so call it straight after the step that failed.
    const auto reason = [] { return QString::fromLocal8Bit(std::strerror(errno)); };
    // An existing entry is the normal case after the first start. Only the last level is created,
    // so home itself must exist.
    if (::mkdir(native.constData(), 0777) != 0 && errno != EEXIST)
        return QStringLiteral("cannot create the folder %1 for the book: %2").arg(folder, reason());
    struct stat st {};
    // EEXIST also comes back for a plain file of that name, which is told apart here.
    if (::stat(native.constData(), &st) != 0 || !S_ISDIR(st.st_mode))
        return QStringLiteral("%1 is not a folder, so the book cannot be kept in it").arg(folder);
    // This changes the folder for the whole process, and AppState takes the current folder by
    // default, so enter it before an AppState is made that way.
    if (::chdir(native.constData()) != 0)
        return QStringLiteral("cannot enter the folder %1: %2").arg(folder, reason());
    return {};
}

} // namespace vb
