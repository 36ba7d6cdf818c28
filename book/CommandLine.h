#pragma once
// What vellbook's command line asks for. Started from the desktop's menu it
// is given --home-folder and keeps its book in ~/VELLBOOK, as the setup
// program's C:\VELLBOOK\ always was; started without it, the book is the
// working folder's. --help and --version are answered before any display is
// looked for, so they work from a plain terminal; everything else is read
// once Qt has taken its own options (-display, -platform, ...) out. A line
// with --sync is share/SyncCommand's, which reads its own options.

#include <QString>
#include <QStringList>

namespace vb {

class CommandLine {
public:
    enum class Action { Run, Help, Version, Wrong };

    static const QString kHomeFolderName; // VELLBOOK

    // args: the program's name first, then its arguments. --help wins over
    // anything else on the line, then --version; any other argument the
    // program does not know makes the line Wrong.
    static CommandLine parse(const QStringList& args);

    Action action() const { return m_action; }
    bool homeFolder() const { return m_homeFolder; }
    // What is wrong with the line, for a Wrong one.
    const QString& error() const { return m_error; }

    // The text --help or --version asks for; empty when the program is to run.
    QString answer() const;
    static QString helpText();
    static QString versionText();

    // Makes <home>/VELLBOOK the working folder, creating it first when it is
    // missing (a link to a folder counts as the folder). Returns why it
    // cannot, or an empty text.
    static QString enterHomeFolder(const QString& home);

private:
    Action m_action = Action::Run;
    bool m_homeFolder = false;
    QString m_error;
};

} // namespace vb
