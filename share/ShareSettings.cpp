/*
 * Reads and writes the small INI file that says how a book is shared. parse goes through the bytes
 * line by line and keeps the defaults for whatever it does not accept; text writes the same three
 * keys back, and save hands them to SafeSave.
 */
#include "share/ShareSettings.h"

#include "core/InputFile.h"
#include "core/SafeSave.h"
#include "share/SideFile.h"

namespace vb {

namespace {

bool hasControl(QByteArrayView value) {
    for (char c : value)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            return true;
    return false;
}

} // namespace

QString ShareSettings::fileFor(const QString& bookFile) {
    return SideFile::nameFor(bookFile, QString::fromLatin1(kExtension));
}

ShareSettings ShareSettings::parse(QByteArrayView text) {
    ShareSettings s;
    bool inShare = false;
    qsizetype at = 0;
    while (at < text.size()) {
        qsizetype end = text.indexOf('\n', at);
        if (end < 0)
            end = text.size();
        QByteArrayView line = text.sliced(at, end - at);
        // After a last line without a line break this passes the end of the text, which stops the
        // loop.
        at = end + 1;
        if (line.endsWith('\r'))
            line.chop(1);
        line = line.trimmed();
        if (line.isEmpty() || line.front() == ';' || line.front() == '#')
            continue;
        if (line.front() == '[') {
            // The match is exact, so [Share] closes the section like any other name.
            inShare = line == "[share]";
            continue;
        }
        // Only the first '=' divides the line: a URL ending in ?a=b keeps its own.
        const qsizetype eq = line.indexOf('=');
        if (!inShare || eq < 0)
            continue;
        const QByteArrayView key = line.first(eq).trimmed();
        const QByteArrayView value = line.sliced(eq + 1).trimmed();
        if (hasControl(value))
            continue;
        // A repeated key overrides the earlier one, and any value of auto other than "true" turns
        // it off.
        if (key == "url")
            s.url = QString::fromUtf8(value);
        else if (key == "user")
            s.user = QString::fromUtf8(value);
        else if (key == "auto")
            s.autoSync = value == "true";
    }
    return s;
}

ShareSettings ShareSettings::load(const QString& file) {
    InputFile in(file, InputFile::kSettingsLimit);
    if (!in.isOpen())
        return {};
    return parse(in.readAll());
}

QByteArray ShareSettings::text() const {
    // A line break in a value would start a line of its own.
    auto clean = [](const QString& v) {
        QByteArray out = v.toUtf8();
        out.replace('\r', "").replace('\n', "");
        return out.trimmed();
    };
    return "[share]\nurl=" + clean(url) + "\nuser=" + clean(user) +
           "\nauto=" + (autoSync ? "true" : "false") + "\n";
}

bool ShareSettings::save(const QString& file, const SaveFaults& faults) const {
    const QByteArray bytes = text();
    // A short write counts as a failure.
    return SafeSave::save(
        file, [&bytes](QIODevice& out) { return out.write(bytes) == bytes.size(); }, faults);
}

} // namespace vb
