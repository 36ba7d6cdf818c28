// Fuzz target for the program-group writer: a group name, an item title and
// a program file name (the input's first three lines) go through the
// program manager's commands into the desktop's menu files. Whatever they
// hold, the menu is well-formed XML naming the group, every desktop entry line
// is one key and one value without control characters, the names read back
// as written, and no file lands outside the menu folders.

#include "install/DesktopProgramManager.h"
#include "install/ProgramGroupLink.h"
#include "platform/Codec.h"
#include "tests/fuzz/FuzzCheck.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <cstdint>

namespace {

// What a menu or entry can hold of a text: the control characters other
// than tab and line ends are left out.
QString shown(QByteArrayView text) {
    QString out;
    for (QChar ch : vb::Codec::toUnicode(text)) {
        const char16_t u = ch.unicode();
        const bool line = u == u'\t' || u == u'\n' || u == u'\r';
        if ((u >= 0x20 && u != 0xFFFE && u != 0xFFFF) || line)
            out += ch;
    }
    return out;
}

// The value of key in a desktop entry, with its escapes undone.
std::optional<QString> entryValue(const QByteArray& entry, const QByteArray& key) {
    std::optional<QString> found;
    for (const QByteArray& line : entry.split('\n')) {
        if (line.isEmpty() || line == "[Desktop Entry]")
            continue;
        for (char c : line)
            FUZZ_CHECK(static_cast<unsigned char>(c) >= 0x20);
        const qsizetype eq = line.indexOf('=');
        FUZZ_CHECK(eq > 0);
        if (line.first(eq) != key)
            continue;
        QString value;
        const QString raw = QString::fromUtf8(line.sliced(eq + 1));
        for (qsizetype i = 0; i < raw.size(); ++i) {
            if (raw[i] != QLatin1Char('\\') || i + 1 == raw.size()) {
                value += raw[i];
                continue;
            }
            const QChar e = raw[++i];
            value += e == QLatin1Char('s')   ? QChar(u' ')
                     : e == QLatin1Char('n') ? QChar(u'\n')
                     : e == QLatin1Char('t') ? QChar(u'\t')
                     : e == QLatin1Char('r') ? QChar(u'\r')
                                             : e;
        }
        FUZZ_CHECK(!found);
        found = value;
    }
    return found;
}

void checkMenu(const QByteArray& group) {
    QXmlStreamReader xml(vb::DesktopProgramManager::menu(group));
    QStringList names;
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"Name")
            names.append(xml.readElementText());
    }
    FUZZ_CHECK(!xml.hasError());
    FUZZ_CHECK(names == (QStringList{QStringLiteral("Applications"), shown(group)}));
}

bool isFileName(const QString& name) {
    if (name.isEmpty() || name.startsWith(QLatin1Char('.')))
        return false;
    for (QChar c : name) {
        if (!(c.isLower() || c.isDigit() || c == u'-' || c == u'.') || c.unicode() > 0x7F)
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QTemporaryDir root;
    FUZZ_CHECK(root.isValid());
    const QList<QByteArray> parts =
        QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)).split('\n');
    const QByteArray group = parts.value(0);
    const QByteArray title = parts.value(1);
    const QByteArray program = parts.value(2);

    checkMenu(group);
    const QByteArray directory = vb::DesktopProgramManager::directoryEntry(group);
    FUZZ_CHECK(entryValue(directory, "Name") == shown(group));
    FUZZ_CHECK(isFileName(vb::DesktopProgramManager::desktopFile(group, title)));
    FUZZ_CHECK(isFileName(vb::DesktopProgramManager::menuFile(group)));

    // The conversation itself, into menu folders of its own.
    const QString home = root.path() + QStringLiteral("/home");
    const QString data_ = root.path() + QStringLiteral("/data");
    const QString config = root.path() + QStringLiteral("/config");
    QDir(home).removeRecursively();
    QDir(data_).removeRecursively();
    QDir(config).removeRecursively();
    FUZZ_CHECK(QDir().mkpath(home + QStringLiteral("/BOOK")));
    const QString file = vb::Codec::toUnicode(program);
    if (!file.isEmpty() && !file.contains(QLatin1Char('/')) && !program.contains('\\') &&
        !program.contains('\0') && file != u"." && file != u"..") {
        QFile f(home + QStringLiteral("/BOOK/") + file);
        f.open(QIODevice::WriteOnly);
    }
    const vb::DriveMap drives(home, root.path() + QStringLiteral("/none"));
    vb::DesktopProgramManager shell(drives, data_, config);
    FUZZ_CHECK(shell.connect());
    vb::ScriptSection section;
    section.groupName = group;
    section.itemTitle = title;
    section.programFile = program;
    const QList<QByteArray> commands =
        vb::ProgramGroupLink::commands(section, false, QByteArrayView("C:\\BOOK\\"));
    const bool grouped = shell.execute(commands[0]);
    const bool added = shell.execute(commands[1]);
    shell.disconnect();
    FUZZ_CHECK(grouped == !group.isEmpty());

    // Every file written is one of the menu's, under a plain name.
    QStringList written;
    for (const QString& top : {data_, config}) {
        QDirIterator it(top, QDir::Files | QDir::Hidden | QDir::System,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            FUZZ_CHECK(isFileName(it.fileName()));
            written.append(path);
        }
    }
    for (const QString& path : written) {
        const QString dir = QFileInfo(path).path();
        FUZZ_CHECK(dir == shell.applicationsDir() || dir == shell.directoriesDir() ||
                   dir == shell.mergedMenusDir());
    }
    // A program file of letters and digits is found, and with a title the
    // item gets its entry; the title reaches it whole, commas and all, when
    // the program has none (the script lets no comma through).
    bool simple = !program.isEmpty() && !program.startsWith('.');
    for (char c : program)
        simple =
            simple &&
            (QByteArrayView("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789._-")
                 .contains(c));
    if (grouped && simple && !title.isEmpty())
        FUZZ_CHECK(added);
    if (added && !program.contains(',')) {
        QFile entry(shell.applicationsDir() + QLatin1Char('/') +
                    vb::DesktopProgramManager::desktopFile(group, title));
        FUZZ_CHECK(entry.open(QIODevice::ReadOnly));
        const QByteArray text = entry.readAll();
        FUZZ_CHECK(entryValue(text, "Name") == shown(title));
        FUZZ_CHECK(entryValue(text, "Categories")
                       .value_or(QString())
                       .startsWith(QStringLiteral("Office;ContactManagement;X-vellbook-")));
    }
    return 0;
}
