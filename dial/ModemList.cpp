/*
 * Reads the modem list into memory once and answers lookups from the kept lines. read collects the
 * lines first and then takes the names from the block under the title; commands scans the same
 * lines again for a section. Escapes such as ^M stay as text here and are translated when
 * ModemLink sends the string.
 */
#include "dial/ModemList.h"

#include "core/InputFile.h"

namespace vb {

const QString ModemList::kFileName = QStringLiteral("modems.inf");
const QByteArray ModemList::kDefaultInit = "ATZ^M";
const QByteArray ModemList::kDefaultHangUp = "~~~+++ATH0^M";
const QByteArray ModemList::kDefaultConfig = "ATE1Q0M1X1V1^M";

void ModemList::read(QIODevice& device) {
    m_lines.clear();
    m_names.clear();
    QByteArray line;
    while (m_lines.size() < kMaxLines) {
        // The extra byte leaves room for the newline, so a line of exactly 1024 bytes before it is
        // not taken for a cut one. A blank line still holds its newline and does not end the loop.
        line = device.readLine(kMaxLine + 1);
        if (line.isEmpty())
            break;
        if (!line.endsWith('\n')) {
            // Cut short by the limit (or the file's end): drop the rest.
            char c;
            while (device.getChar(&c) && c != '\n') {
            }
        }
        if (line.endsWith('\n'))
            line.chop(1);
        if (line.endsWith('\r'))
            line.chop(1);
        m_lines.append(line);
    }
    for (qsizetype i = 1; i < m_lines.size() && !m_lines[i].isEmpty(); ++i)
        m_names.append(m_lines[i].left(kMaxText));
}

std::optional<ModemList> ModemList::load(const QString& path) {
    InputFile f(path, InputFile::kSettingsLimit);
    if (!f.isOpen())
        return std::nullopt;
    ModemList list;
    list.read(f);
    return list;
}

std::optional<ModemCommands> ModemList::commands(QByteArrayView name) const {
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        const QByteArray& head = m_lines[i];
        // The section name is cut to the same length as the listed names, so a name longer than
        // 127 bytes still finds its section.
        if (head.size() < 2 || !head.startsWith('[') || !head.endsWith(']') ||
            head.mid(1, head.size() - 2).left(kMaxText) != name)
            continue;
        ModemCommands c{kDefaultInit, kDefaultHangUp, kDefaultConfig};
        for (qsizetype k = i + 1; k < m_lines.size() && !m_lines[k].isEmpty(); ++k) {
            const QByteArray& l = m_lines[k];
            // Splits at the first equals sign only: InitCmd=ATS0=1^M gives ATS0=1^M. A key with
            // nothing after it replaces the default with an empty string.
            const QByteArray value = l.mid(l.indexOf('=') + 1).left(kMaxText);
            if (l.startsWith("InitCmd="))
                c.init = value;
            else if (l.startsWith("HangupCmd="))
                c.hangUp = value;
            else if (l.startsWith("ConfigCmd="))
                c.config = value;
        }
        return c;
    }
    return std::nullopt;
}

} // namespace vb
