#include "install/InstallScript.h"

#include "install/CopyRules.h"
#include "install/DistSource.h"

#include <QFile>

namespace vb {

const QString InstallScript::kFileName = QStringLiteral("FILES.DAT");

namespace {

// Lines of a DOS or Unix text; trailing blanks (and the CR of CR LF) are not
// part of a line. A last line without a line end still counts.
class Lines {
public:
    explicit Lines(QByteArrayView text) : m_text(text) {}

    bool next(QByteArray& line) {
        if (m_pos >= m_text.size())
            return false;
        qsizetype end = m_text.indexOf('\n', m_pos);
        if (end < 0)
            end = m_text.size();
        QByteArrayView raw = m_text.sliced(m_pos, end - m_pos);
        m_pos = end + 1;
        ++m_number;
        while (!raw.isEmpty() && (raw.back() == '\r' || raw.back() == ' ' || raw.back() == '\t'))
            raw.chop(1);
        line = raw.toByteArray();
        return true;
    }
    int number() const { return m_number; }

private:
    QByteArrayView m_text;
    qsizetype m_pos = 0;
    int m_number = 0;
};

std::optional<uint32_t> parseSize(QByteArrayView line) {
    QByteArrayView digits = line.trimmed();
    if (digits.isEmpty())
        return std::nullopt;
    // Leading zeros do not make a number larger; only the rest can overflow.
    while (digits.size() > 1 && digits.front() == '0')
        digits = digits.sliced(1);
    if (digits.size() > 10)
        return std::nullopt;
    quint64 value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + quint64(c - '0');
    }
    if (value > 0xFFFFFFFFull)
        return std::nullopt;
    return uint32_t(value);
}

// The program manager's commands separate their arguments with commas, and a
// control character or NUL has no place in a menu or a file name.
bool reachesShellSafely(QByteArrayView text) {
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F || c == ',')
            return false;
    }
    return true;
}

// Empty, or names below the target directory: no drive, no leading
// backslash, no empty part, no "." or "..".
bool isRelativeFolder(QByteArrayView dir) {
    if (dir.isEmpty())
        return true;
    if (dir.endsWith('\\'))
        dir.chop(1);
    qsizetype start = 0;
    while (true) {
        qsizetype end = dir.indexOf('\\', start);
        if (end < 0)
            end = dir.size();
        if (!CopyRules::isSafeName(dir.sliced(start, end - start)))
            return false;
        if (end == dir.size())
            return true;
        start = end + 1;
    }
}

} // namespace

InstallScript::ReadResult InstallScript::load(const QString& path) {
    QFile file;
    if (!DistSource::open(path, file))
        return {std::nullopt, Error::Unreadable, 0};
    // A script is a few kilobytes; anything far larger is not one.
    const QByteArray text = file.read(1 << 20);
    if (file.error() != QFileDevice::NoError)
        return {std::nullopt, Error::Unreadable, 0};
    return parse(text);
}

InstallScript::ReadResult InstallScript::parse(QByteArrayView text) {
    Lines lines(text);
    QByteArray line;
    auto fail = [&lines](Error e) { return ReadResult{std::nullopt, e, lines.number()}; };
    // Reads the next line into field; false (with the error in result) otherwise.
    ReadResult result;
    auto field = [&](QByteArray& out, int max) {
        if (!lines.next(out)) {
            result = ReadResult{std::nullopt, Error::Unterminated, lines.number()};
            return false;
        }
        if (out.size() > max) {
            result = fail(Error::LineTooLong);
            return false;
        }
        return true;
    };

    InstallScript script;
    if (!field(script.kind, kKindMax) || !field(script.defaultDirectory, kDefaultDirectoryMax))
        return result;

    while (true) {
        ScriptSection section;
        if (!field(section.groupName, ScriptSection::kGroupMax) ||
            !field(section.itemTitle, ScriptSection::kTitleMax) ||
            !field(section.subdirectory, ScriptSection::kSubdirectoryMax) ||
            !field(section.programFile, ScriptSection::kProgramMax))
            return result;
        for (const QByteArray* name : {&section.groupName, &section.itemTitle,
                                       &section.subdirectory, &section.programFile}) {
            if (!reachesShellSafely(*name))
                return fail(Error::BadName);
        }
        if (!isRelativeFolder(section.subdirectory))
            return fail(Error::BadSubdirectory);
        // The target directory and the subdirectory are joined as they are.
        if (!section.subdirectory.isEmpty() && !section.subdirectory.endsWith('\\'))
            section.subdirectory.append('\\');
        if (!lines.next(line))
            return fail(Error::Unterminated);
        const auto size = parseSize(line);
        if (!size)
            return fail(Error::BadSize);
        if (*size == 0)
            return fail(Error::ZeroSize);
        section.size = *size;

        bool more = false;
        while (true) {
            if (!lines.next(line))
                return fail(Error::Unterminated);
            if (line.contains("<<"))
                break;
            if (line.contains(">>")) {
                more = true;
                break;
            }
            const QByteArray name = line.trimmed();
            if (name.isEmpty())
                continue;
            if (name.size() > ScriptSection::kFileNameMax)
                return fail(Error::LineTooLong);
            if (section.files.size() == ScriptSection::kFilesMax)
                return fail(Error::TooManyFiles);
            section.files.append(name);
        }
        script.sections.append(section);
        if (!more || script.sections.size() == kSectionsMax)
            break;
    }
    return ReadResult{std::move(script), Error::None, 0};
}

quint64 InstallScript::totalSize() const {
    quint64 sum = 0;
    for (const ScriptSection& s : sections)
        sum += s.size;
    return sum;
}

} // namespace vb
