// Fuzz target for the search for an earlier installation. The input's first
// line names the program file; every further line is a path below drive C:
// ("A/B/prog" makes the folders A and B and the file prog, "A/B/" only the
// folders, "@NAME" a link NAME at the root that leads to the file system's
// root). Whatever the tree, the directory found is one the installer can
// use: it passes the target check, holds the program, and lies inside the
// drive; and when the program sits in such a directory, one is found.

#include "install/InstallationFinder.h"
#include "install/TargetCheck.h"
#include "platform/Codec.h"
#include "tests/fuzz/FuzzCheck.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdint>

namespace {

// A name the search enters: no extension, a Windows-1252 form without a
// backslash.
bool enterable(const QString& name) {
    const auto dos = vb::Codec::fromUnicode(name);
    return !name.contains(QLatin1Char('.')) && dos && !dos->contains('\\');
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QTemporaryDir root;
    FUZZ_CHECK(root.isValid());
    const QString c = root.path() + QStringLiteral("/c");
    FUZZ_CHECK(QDir().mkdir(c));
    QList<QByteArray> lines =
        QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)).split('\n');
    const QString program = QFile::decodeName(lines.takeFirst());
    if (program.isEmpty() || program.contains(QLatin1Char('/')) || program.contains(QChar(0)) ||
        program == u"." || program == u"..")
        return 0;

    bool reachable = false;
    for (const QByteArray& line : lines.mid(0, 32)) {
        if (line.contains('\0'))
            continue;
        if (line.startsWith('@')) {
            const QString name = QFile::decodeName(line.mid(1));
            if (!name.isEmpty() && !name.contains(QLatin1Char('/')))
                QFile::link(QStringLiteral("/"), c + QLatin1Char('/') + name);
            continue;
        }
        const QStringList parts = QFile::decodeName(line).split(QLatin1Char('/'));
        if (parts.size() > 12)
            continue;
        QString path = c;
        QByteArray dos = "C:\\";
        bool usable = true;
        for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
            if (parts[i].isEmpty() || parts[i] == u"." || parts[i] == u"..")
                break;
            path += QLatin1Char('/') + parts[i];
            // Never through a link: it leads out of the test's folder.
            if (QFileInfo(path).isSymLink()) {
                usable = false;
                break;
            }
            QDir().mkdir(path);
            usable = usable && enterable(parts[i]) && QFileInfo(path).isDir() &&
                     !QFileInfo(path).isSymLink();
            if (usable)
                dos += *vb::Codec::fromUnicode(parts[i]) + '\\';
        }
        if (usable && parts.last() == program) {
            QFile f(path + QLatin1Char('/') + program);
            if (f.exists() || f.open(QIODevice::WriteOnly)) {
                usable = QFileInfo(f.fileName()).isFile() &&
                         dos.size() <= vb::InstallationFinder::kDirectoryMax &&
                         vb::TargetCheck::isValidName(dos);
                reachable = reachable || usable;
            }
        }
    }

    const vb::DriveMap drives(c, root.path() + QStringLiteral("/none"));
    const vb::InstallationFinder finder(drives);
    const auto found = finder.findOnDrive('C', program);
    FUZZ_CHECK(found.has_value() == reachable);
    if (!found)
        return 0;
    FUZZ_CHECK(found->size() <= vb::InstallationFinder::kDirectoryMax);
    FUZZ_CHECK(vb::TargetCheck::isValidName(*found));
    const auto native = drives.toNative(*found);
    FUZZ_CHECK(native.has_value());
    const QFileInfo file(*native + QLatin1Char('/') + program);
    FUZZ_CHECK(file.isFile());
    FUZZ_CHECK(
        file.canonicalFilePath().startsWith(QFileInfo(c).canonicalFilePath() + QLatin1Char('/')));
    return 0;
}
