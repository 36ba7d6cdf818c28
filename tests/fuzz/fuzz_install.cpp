// Fuzz target for a whole installation driven by a hostile installation
// script: the input is FILES.DAT on a disk that also holds a compressed and
// a plain file, a FIFO, a link to /dev/zero and a link to a file of the
// user's outside the disk. The installation runs as a user who presses
// Continue on whatever is proposed and OK on every question (an upgrade when
// the script offers it). Nothing may be written outside the target
// directories and the menu folders, the file outside stays unread, and the
// user's book is kept.

#include "install/DesktopProgramManager.h"
#include "install/InstallSession.h"
#include "install/InstallerFlow.h"
#include "install/TargetCheck.h"
#include "tests/fuzz/FuzzCheck.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>

#include <cstdint>
#include <sys/stat.h>

namespace {

const QByteArray kSecret = "a key of the user's, never to be copied";
const QByteArray kBook = "the user's own book";

class AgreeingUser : public vb::MessageService {
public:
    int show(const QByteArray&, const QByteArray&, int, vb::MsgOwner) override {
        return vb::MsgResult::Ok;
    }
    void beep() override {}
};

void put(const QString& path, const QByteArray& content) {
    QFile f(path);
    FUZZ_CHECK(f.open(QIODevice::WriteOnly) && f.write(content) == content.size());
}

// "SZDD" with every byte a literal: a flag byte 0xFF before each eight.
QByteArray compressed(const QByteArray& content, char missing) {
    QByteArray out("SZDD\x88\xF0\x27\x33"
                   "A",
                   9);
    out.append(missing);
    const quint32 n = quint32(content.size());
    for (int i = 0; i < 4; ++i)
        out.append(char((n >> (8 * i)) & 0xFF));
    for (qsizetype i = 0; i < content.size(); i += 8)
        out += '\xFF' + content.mid(i, 8);
    return out;
}

// Every entry below folder, links not followed.
QSet<QString> entries(const QString& folder) {
    QSet<QString> out;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        out.insert(it.next());
    return out;
}

bool below(const QString& path, const QString& folder) {
    return path == folder || path.startsWith(folder + QLatin1Char('/'));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QTemporaryDir root;
    FUZZ_CHECK(root.isValid());
    const QString r = root.path();
    const QString disk = r + QStringLiteral("/disk");
    const QString home = r + QStringLiteral("/home");
    for (const char* dir : {"/disk", "/home/VELLBOOK", "/outside", "/d", "/dev"})
        FUZZ_CHECK(QDir().mkpath(r + QLatin1String(dir)));
    FUZZ_CHECK(QFile::link(r + QStringLiteral("/d"), r + QStringLiteral("/dev/d:")));
    put(disk + QStringLiteral("/FILES.DAT"),
        QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    put(disk + QStringLiteral("/vellboo_"), compressed("#!/bin/sh\necho the program\n", 'k'));
    put(disk + QStringLiteral("/DATA.da_"), compressed("the disk's sample book", 't'));
    put(disk + QStringLiteral("/readme.txt"), "stored as it is");
    put(disk + QStringLiteral("/escape_"), compressed("would leave its folder", '/'));
    FUZZ_CHECK(mkfifo(QFile::encodeName(disk + QStringLiteral("/pipe")).constData(), 0600) == 0);
    FUZZ_CHECK(QFile::link(QStringLiteral("/dev/zero"), disk + QStringLiteral("/zero")));
    put(r + QStringLiteral("/outside/secret"), kSecret);
    FUZZ_CHECK(QFile::link(r + QStringLiteral("/outside/secret"), disk + QStringLiteral("/key")));
    put(home + QStringLiteral("/VELLBOOK/DATA.DAT"), kBook);
    const QSet<QString> before = entries(r);

    AgreeingUser user;
    vb::InstallerFlow flow(user);
    std::optional<vb::InstallScript> script = flow.readScript(disk);
    if (!script)
        return 0;
    const vb::DriveMap drives(home, r + QStringLiteral("/dev"));
    vb::DesktopProgramManager shell(drives, r + QStringLiteral("/data"),
                                    r + QStringLiteral("/config"));
    const auto mode = script->offersChoice() ? vb::InstallSession::Mode::Upgrade
                                             : vb::InstallSession::Mode::FirstTime;
    vb::InstallSession session(*script, mode, disk, drives, user, shell);
    session.prepare();
    auto outcome = vb::InstallSession::Outcome::Stay;
    for (int i = 0; i < 16; ++i) {
        if (session.searching())
            session.search();
        outcome = session.continuePressed(session.directory());
        if (outcome != vb::InstallSession::Outcome::NextSection)
            break;
    }
    if (outcome == vb::InstallSession::Outcome::Copying) {
        for (int i = 0; i < 400 && !session.done(); ++i)
            session.tick();
        FUZZ_CHECK(session.done());
    }
    flow.finish(session.done(), session.script(), session.copy() ? session.copy()->failures() : 0);

    // Where the installation may write: the directories it was given, with
    // every folder above them, and the menu.
    QStringList allowed{r + QStringLiteral("/data"), r + QStringLiteral("/config")};
    QList<QByteArray> targets;
    if (!session.target().isEmpty())
        targets.append(session.target());
    for (const vb::ScriptSection& s : session.script().sections) {
        if (mode == vb::InstallSession::Mode::Upgrade)
            targets.append(s.subdirectory);
        else if (!session.target().isEmpty())
            targets.append(vb::TargetCheck::normalized(session.target() + s.subdirectory));
    }
    for (const QByteArray& t : targets) {
        if (const auto native = drives.toNative(t))
            allowed.append(*native);
    }
    for (const QString& path : entries(r)) {
        if (before.contains(path))
            continue;
        bool ok = false;
        for (const QString& a : allowed)
            ok = ok || below(path, a) || (below(a, path) && QFileInfo(path).isDir());
        FUZZ_CHECK(ok);
        const QFileInfo info(path);
        // The installation holds files and folders only, none of them the
        // user's outside file.
        FUZZ_CHECK(!info.isSymLink() && (info.isDir() || info.isFile()));
        if (info.isFile() && info.size() == kSecret.size()) {
            QFile f(path);
            FUZZ_CHECK(f.open(QIODevice::ReadOnly) && f.readAll() != kSecret);
        }
    }
    QFile book(home + QStringLiteral("/VELLBOOK/DATA.DAT"));
    FUZZ_CHECK(book.open(QIODevice::ReadOnly) && book.readAll() == kBook);
    return 0;
}
