/*
 * Turns the program manager commands CreateGroup and AddItem into freedesktop menu files.
 * connect() has to succeed before execute() accepts a command, and a group has to be created
 * before items, since an item carries no group of its own and joins the last one created. The
 * three kinds of file find each other through groupId(): the menu names the .directory file by it,
 * and includes the entries whose Categories hold "X-" and that id. Text is escaped for the format
 * it lands in.
 */
#include "install/DesktopProgramManager.h"

#include "platform/Codec.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace vb {

namespace {

// A desktop entry's string value: one line, backslash and controls escaped.
QByteArray entryString(const QString& text) {
    QByteArray out;
    const QByteArray utf8 = text.toUtf8();
    // Goes over UTF-8 bytes, so the control test casts to unsigned: where char is signed, the
    // bytes of an accented letter would otherwise be negative and be dropped. Only a leading space
    // needs "\s", because readers strip blanks after the "=".
    for (qsizetype i = 0; i < utf8.size(); ++i) {
        const char c = utf8[i];
        if (c == '\\')
            out.append("\\\\");
        else if (c == '\n')
            out.append("\\n");
        else if (c == '\t')
            out.append("\\t");
        else if (c == '\r')
            out.append("\\r");
        else if (c == ' ' && i == 0)
            out.append("\\s");
        else if (static_cast<unsigned char>(c) < 0x20)
            continue;
        else
            out.append(c);
    }
    return out;
}

// One argument of an Exec line: quoted, with the characters the quotes do
// not protect escaped, and "%" doubled so it is no field code.
QString execArgument(const QString& arg) {
    // This is only the first of two layers. desktopEntry() passes the result through
    // entryString(), which doubles the backslashes: a$b becomes "a\$b" here and "a\\$b" in the
    // file, and the reader undoes both in turn.
    QString out = QStringLiteral("\"");
    for (QChar ch : arg) {
        if (ch == QLatin1Char('"') || ch == QLatin1Char('`') || ch == QLatin1Char('$') ||
            ch == QLatin1Char('\\'))
            out.append(QLatin1Char('\\'));
        if (ch == QLatin1Char('%'))
            out.append(QLatin1Char('%'));
        out.append(ch);
    }
    out.append(QLatin1Char('"'));
    return out;
}

// Text of an XML element: the markup characters as entities, line ends and
// tabs as character references, and what XML cannot hold at all (the other
// control characters) left out.
QByteArray xmlText(QByteArrayView text) {
    // Works on UTF-16 units. The halves of a surrogate pair each pass the last test and are joined
    // again by toUtf8().
    QString out;
    for (QChar ch : Codec::toUnicode(text)) {
        const char16_t u = ch.unicode();
        if (u == u'&')
            out += QLatin1String("&amp;");
        else if (u == u'<')
            out += QLatin1String("&lt;");
        else if (u == u'>')
            out += QLatin1String("&gt;");
        else if (u == u'"')
            out += QLatin1String("&quot;");
        else if (u == u'\'')
            out += QLatin1String("&apos;");
        else if (u == u'\t' || u == u'\n' || u == u'\r')
            out += QStringLiteral("&#%1;").arg(int(u));
        else if (u >= 0x20 && u != 0xFFFE && u != 0xFFFF)
            out += ch;
    }
    return out.toUtf8();
}

// Makes the folder with its parents when missing. An existing folder also satisfies mkpath(), so
// whether it can be written is tested separately.
bool usableDir(const QString& path) {
    if (!QDir().mkpath(path))
        return false;
    const QFileInfo info(path);
    return info.isDir() && info.isWritable();
}

} // namespace

// The drive map is kept by reference and has to outlive this object.
DesktopProgramManager::DesktopProgramManager(const DriveMap& drives, QString dataHome,
                                             QString configHome)
    : m_drives(drives), m_dataHome(std::move(dataHome)), m_configHome(std::move(configHome)) {}

DesktopProgramManager::DesktopProgramManager(const DriveMap& drives)
    : DesktopProgramManager(
          drives, QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation),
          QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)) {}

QString DesktopProgramManager::applicationsDir() const {
    return m_dataHome + QLatin1String("/applications");
}

QString DesktopProgramManager::directoriesDir() const {
    return m_dataHome + QLatin1String("/desktop-directories");
}

// Desktop menus that merge this folder pick up each .menu file in it, so the user's main menu file
// is never edited.
QString DesktopProgramManager::mergedMenusDir() const {
    return m_configHome + QLatin1String("/menus/applications-merged");
}

// Runs of other characters become one "-", written only when a letter or digit follows, so none
// stands at either end: "My  Book!" gives "vellbook-my-book". Names that differ only in case or
// punctuation share an id and therefore their files.
QString DesktopProgramManager::groupId(QByteArrayView group) {
    QString slug;
    bool dash = false;
    for (char c : group) {
        const bool alnum =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (alnum) {
            if (dash && !slug.isEmpty())
                slug.append(QLatin1Char('-'));
            slug.append(QChar(QLatin1Char(c)).toLower());
            dash = false;
        } else {
            dash = true;
        }
    }
    // A name without ASCII letters or digits still needs an id, so its bytes are spelled in hex:
    // "++" gives "vellbook-2b2b".
    if (slug.isEmpty())
        slug = QString::fromLatin1(group.toByteArray().toHex());
    return QLatin1String("vellbook-") + slug;
}

QString DesktopProgramManager::directoryFile(QByteArrayView group) {
    return groupId(group) + QLatin1String(".directory");
}

QString DesktopProgramManager::menuFile(QByteArrayView group) {
    return groupId(group) + QLatin1String(".menu");
}

// Group "Tools" and title "Help" give "vellbook-tools-help.desktop".
QString DesktopProgramManager::desktopFile(QByteArrayView group, QByteArrayView title) {
    // The title's own id without the "vellbook-" both share.
    return groupId(group) + QLatin1Char('-') + groupId(title).mid(9) + QLatin1String(".desktop");
}

QByteArray DesktopProgramManager::directoryEntry(QByteArrayView group) {
    return "[Desktop Entry]\nType=Directory\nName=" + entryString(Codec::toUnicode(group)) + "\n";
}

// The outer menu is named Applications so that the group merges in as its submenu. The id needs no
// xmlText(), as it holds only lowercase letters, digits and "-".
QByteArray DesktopProgramManager::menu(QByteArrayView group) {
    const QByteArray id = groupId(group).toUtf8();
    return "<!DOCTYPE Menu PUBLIC \"-//freedesktop//DTD Menu 1.0//EN\"\n"
           " \"http://www.freedesktop.org/standards/menu-spec/1.0/menu.dtd\">\n"
           "<Menu>\n"
           "  <Name>Applications</Name>\n"
           "  <Menu>\n"
           "    <Name>" +
           xmlText(group) +
           "</Name>\n"
           "    <Directory>" +
           id +
           ".directory</Directory>\n"
           "    <Include>\n"
           "      <Category>X-" +
           id +
           "</Category>\n"
           "    </Include>\n"
           "  </Menu>\n"
           "</Menu>\n";
}

// Looks at the disk when the item is made, so the PNG must already be installed by then.
QString DesktopProgramManager::iconFor(const QString& program) {
    const QFileInfo info(program);
    const QString icon = info.path() + QLatin1Char('/') + info.baseName() + QLatin1String(".png");
    return QFileInfo(icon).isFile() ? icon : QString();
}

QByteArray DesktopProgramManager::desktopEntry(QByteArrayView group, QByteArrayView title,
                                               const QString& program, bool executable,
                                               const QString& icon) {
    const QString exec =
        executable ? execArgument(program) : QLatin1String("xdg-open ") + execArgument(program);
    const QString folder = QFileInfo(program).path();
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Version=1.0\n"
           "Name=" +
           entryString(Codec::toUnicode(title)) +
           "\n"
           "Exec=" +
           entryString(exec) +
           "\n"
           "Path=" +
           entryString(folder) +
           "\n"
           "Terminal=false\n" +
           (icon.isEmpty() ? QByteArray() : "Icon=" + entryString(icon) + "\n") +
           // An address book is an office program; the group's own category
           // puts it in the group's submenu.
           "Categories=Office;ContactManagement;X-" + groupId(group).toUtf8() + ";\n";
}

// Stops at the first unusable folder; those made before it remain. A new connection starts without
// a group.
bool DesktopProgramManager::connect() {
    m_hasGroup = false;
    m_connected =
        usableDir(applicationsDir()) && usableDir(directoriesDir()) && usableDir(mergedMenusDir());
    return m_connected;
}

void DesktopProgramManager::disconnect() {
    m_connected = false;
    m_hasGroup = false;
}

bool DesktopProgramManager::execute(const QByteArray& command) {
    if (!m_connected || !command.endsWith(")]"))
        return false;
    const QByteArray kCreate = "[CreateGroup(";
    const QByteArray kAdd = "[AddItem(";
    if (command.startsWith(kCreate)) {
        // Takes off the prefix and the closing ")]": "[CreateGroup(Tools)]" has 20 characters, and
        // 20 - 13 - 2 leaves the 5 of "Tools".
        const QByteArray group = command.mid(kCreate.size(), command.size() - kCreate.size() - 2);
        return createGroup(group);
    }
    if (command.startsWith(kAdd)) {
        const QByteArray args = command.mid(kAdd.size(), command.size() - kAdd.size() - 2);
        // The first comma ends the path; later ones stay in the title.
        const qsizetype comma = args.indexOf(',');
        if (comma < 0)
            return false;
        return addItem(args.first(comma), args.sliced(comma + 1));
    }
    return false;
}

bool DesktopProgramManager::createGroup(QByteArrayView group) {
    if (group.isEmpty())
        return false;
    // The group becomes current only once both files are written. After a failure, items still go
    // to the previous group, if there was one.
    if (!SafeWrite::saveBytes(directoriesDir() + QLatin1Char('/') + directoryFile(group),
                              directoryEntry(group), m_faults) ||
        !SafeWrite::saveBytes(mergedMenusDir() + QLatin1Char('/') + menuFile(group), menu(group),
                              m_faults))
        return false;
    m_group = group.toByteArray();
    m_hasGroup = true;
    return true;
}

bool DesktopProgramManager::addItem(QByteArrayView path, QByteArrayView title) {
    if (!m_hasGroup || title.isEmpty())
        return false;
    const auto program = m_drives.toNative(path);
    if (!program)
        return false;
    const QFileInfo info(*program);
    // Folders carry the execute bit too, hence isFile(). A program not yet copied counts as not
    // executable and gets the xdg-open command, so files have to be installed before their item.
    const bool executable = info.isFile() && info.isExecutable();
    return SafeWrite::saveBytes(
        applicationsDir() + QLatin1Char('/') + desktopFile(m_group, title),
        desktopEntry(m_group, title, *program, executable, iconFor(*program)), m_faults);
}

} // namespace vb
