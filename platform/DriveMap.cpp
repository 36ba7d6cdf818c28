#include "platform/DriveMap.h"

#include "platform/Codec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <filesystem>

namespace vb {

namespace {

char upper(char letter) {
    return (letter >= 'a' && letter <= 'z') ? char(letter - 'a' + 'A') : letter;
}

bool isLetter(char c) {
    c = upper(c);
    return c >= 'A' && c <= 'Z';
}

QString cleaned(const QString& path) {
    QString p = QDir::cleanPath(path);
    while (p.size() > 1 && p.endsWith(QLatin1Char('/')))
        p.chop(1);
    return p;
}

bool holds(const QString& folder, const QString& path) {
    // Adding a slash below keeps "/data/dd" out of "/data/d"; the root needs its own case, as it
    // would become "//".
    if (folder == QLatin1String("/"))
        return path.startsWith(QLatin1Char('/'));
    return path == folder || path.startsWith(folder + QLatin1Char('/'));
}

// A part of a DOS path that may become a native name: it must name one entry
// of the folder it is in, never the folder itself, its parent or a subfolder.
bool isPlainPart(const QString& part) {
    if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String(".."))
        return false;
    for (QChar ch : part) {
        if (ch == QLatin1Char('/') || ch.unicode() < 0x20 || ch.unicode() == 0x7F)
            return false;
    }
    return true;
}

} // namespace

DriveMap::DriveMap(QString home, QString dosdevices)
    : m_home(cleaned(home)), m_dosdevices(std::move(dosdevices)) {}

QString DriveMap::standardDosdevices() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QLatin1String("/vellbook/dosdevices");
}

DriveMap DriveMap::standard() {
    return DriveMap(QDir::homePath(), standardDosdevices());
}

std::optional<QString> DriveMap::entryTarget(const QString& name) const {
    if (m_dosdevices.isEmpty())
        return std::nullopt;
    const QString path = m_dosdevices + QLatin1Char('/') + name;
    const QFileInfo info(path);
    // Asked before exists(), which follows links and is false for a broken one. A broken "c:" link
    // therefore still maps C: to its missing target instead of falling back to the home folder.
    if (info.isSymLink())
        return info.symLinkTarget();
    if (info.exists())
        return path;
    return std::nullopt;
}

std::optional<QString> DriveMap::folder(char letter) const {
    if (!isLetter(letter))
        return std::nullopt;
    const char lower = char(upper(letter) - 'A' + 'a');
    if (auto target = entryTarget(QString(QLatin1Char(lower)) + QLatin1Char(':')))
        return cleaned(*target);
    if (upper(letter) == 'C' && !m_home.isEmpty())
        return m_home;
    return std::nullopt;
}

bool DriveMap::canEnter(char letter) const {
    const auto f = folder(letter);
    if (!f)
        return false;
    const QFileInfo info(*f);
    return info.isDir() && info.isExecutable();
}

std::optional<quint64> DriveMap::freeSpace(char letter) const {
    const auto f = folder(letter);
    if (!f)
        return std::nullopt;
    std::error_code ec;
    // available counts what an unprivileged process may use. A missing folder sets ec and gives an
    // empty result, not zero.
    const auto info = std::filesystem::space(QFile::encodeName(*f).toStdString(), ec);
    if (ec)
        return std::nullopt;
    return quint64(info.available);
}

QList<char> DriveMap::enterableDrives() const {
    QList<char> out;
    for (char c = 'A'; c <= 'Z'; ++c) {
        if (canEnter(c))
            out.append(c);
    }
    return out;
}

std::optional<QString> DriveMap::toNative(QByteArrayView dosPath) const {
    if (dosPath.size() < 2 || !isLetter(dosPath[0]) || dosPath[1] != ':')
        return std::nullopt;
    auto base = folder(dosPath[0]);
    if (!base)
        return std::nullopt;
    QByteArrayView rest = dosPath.sliced(2);
    if (rest.isEmpty())
        return base;
    // "C:" and "C:\" both give the drive's folder, but "C:NAME", which DOS takes as relative to a
    // current directory, is refused.
    if (rest[0] != '\\')
        return std::nullopt;
    rest = rest.sliced(1);
    // "C:\\" names no folder: every name between backslashes must be there.
    if (rest.startsWith('\\'))
        return std::nullopt;
    // Only one trailing backslash is dropped; a second leaves an empty part, which isPlainPart()
    // refuses.
    if (rest.endsWith('\\'))
        rest.chop(1);
    QString path = *base;
    if (rest.isEmpty())
        return path;
    // Tells whether path so far is a real folder. Once it is false, the remaining names are taken
    // as typed, which lets callers ask for the path of a folder still to be created.
    bool exists = QFileInfo(path).isDir();
    for (const QByteArray& raw : rest.toByteArray().split('\\')) {
        const QString part = Codec::toUnicode(raw);
        if (!isPlainPart(part))
            return std::nullopt;
        QString name = part;
        // An exact match wins. Otherwise the first entry in name order that differs only by case
        // is used: with just VELLBOOK in the home folder, "C:\vellbook\new" ends in
        // "VELLBOOK/new".
        if (exists && !QFileInfo::exists(path + QLatin1Char('/') + part)) {
            const QStringList entries = QDir(path).entryList(
                QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
            for (const QString& e : entries) {
                if (e.compare(part, Qt::CaseInsensitive) == 0) {
                    name = e;
                    break;
                }
            }
        }
        path = (path == QLatin1String("/") ? QString() : path) + QLatin1Char('/') + name;
        exists = exists && QFileInfo(path).isDir();
    }
    return path;
}

std::optional<char> DriveMap::driveOf(const QString& nativePath) const {
    const QString plain = cleaned(QFileInfo(nativePath).absoluteFilePath());
    const QString canonical = cleaned(QFileInfo(nativePath).canonicalFilePath());
    std::optional<char> best;
    qsizetype bestLength = -1;
    for (char c = 'A'; c <= 'Z'; ++c) {
        const auto f = folder(c);
        if (!f)
            continue;
        // Canonical paths have links resolved and are empty for what does not exist. An empty fc
        // has to be ruled out, because holds() would then accept any absolute path.
        const QString fc = cleaned(QFileInfo(*f).canonicalFilePath());
        const bool inside =
            holds(*f, plain) || (!fc.isEmpty() && !canonical.isEmpty() && holds(fc, canonical));
        // Strictly longer, so of two letters with the same folder the earlier is kept. With C: at
        // "/data" and D: at "/data/books", "/data/books/a" is on D:.
        if (inside && f->size() > bestLength) {
            best = c;
            bestLength = f->size();
        }
    }
    return best;
}

std::optional<QByteArray> DriveMap::toDos(const QString& nativePath) const {
    const auto letter = driveOf(nativePath);
    if (!letter)
        return std::nullopt;
    const QString f = *folder(*letter);
    QString path = cleaned(QFileInfo(nativePath).absoluteFilePath());
    QString base = f;
    if (!holds(f, path)) {
        // Only the canonical forms matched (a link on the way to the folder).
        path = cleaned(QFileInfo(nativePath).canonicalFilePath());
        base = cleaned(QFileInfo(f).canonicalFilePath());
    }
    // For the folder itself path equals base and mid() starts past the end, giving an empty rel
    // and a bare "C:".
    QString rel = path.mid(base == QLatin1String("/") ? 1 : base.size() + 1);
    QByteArray out;
    out.append(*letter).append(':');
    if (rel.isEmpty())
        return out;
    // Such a name is legal natively, but its backslash would read as a separator in the DOS form.
    if (rel.contains(QLatin1Char('\\')))
        return std::nullopt;
    const auto encoded = Codec::fromUnicode(rel.replace(QLatin1Char('/'), QLatin1Char('\\')));
    if (!encoded)
        return std::nullopt;
    out.append('\\').append(*encoded);
    return out;
}

std::optional<QString> DriveMap::comPort(int number) const {
    if (number < 1 || number > 4)
        return std::nullopt;
    if (auto target = entryTarget(QStringLiteral("com%1").arg(number)))
        return *target;
    return QStringLiteral("/dev/ttyS%1").arg(number - 1);
}

} // namespace vb
