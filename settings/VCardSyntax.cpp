/*
 * Takes a content line apart without decoding it: valueColon() finds where the value starts,
 * name() and split() return views into the caller's bytes, which must outlive them, and only
 * unescape() makes a copy.
 */
#include "settings/VCardSyntax.h"

namespace vb {

qsizetype VCardSyntax::valueColon(QByteArrayView line) {
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line[i] == '"')
            quoted = !quoted;
        else if (line[i] == ':' && !quoted)
            return i;
    }
    return -1;
}

std::vector<QByteArrayView> VCardSyntax::split(QByteArrayView text, char sep, bool quotes) {
    std::vector<QByteArrayView> parts;
    qsizetype start = 0;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Steps over the escaped character, so "a\;b;c" splits at ';' into "a\;b" and "c". Between
        // parameters a backslash is an ordinary character.
        if (c == '\\' && !quotes) {
            ++i;
        } else if (c == '"' && quotes) {
            quoted = !quoted;
        } else if (c == sep && !quoted) {
            parts.push_back(text.sliced(start, i - start));
            start = i + 1;
        }
    }
    // The last piece counts even when empty: "a;" gives "a" and "", and an empty text gives one
    // empty piece.
    parts.push_back(text.sliced(std::min(start, text.size())));
    return parts;
}

QByteArrayView VCardSyntax::name(QByteArrayView nameAndParams) {
    const qsizetype semicolon = nameAndParams.indexOf(';');
    QByteArrayView name =
        (semicolon < 0 ? nameAndParams : nameAndParams.first(semicolon)).trimmed();
    if (const qsizetype dot = name.lastIndexOf('.'); dot >= 0)
        name = name.sliced(dot + 1);
    return name;
}

QByteArray VCardSyntax::unescape(QByteArrayView raw) {
    if (!raw.contains('\\'))
        return raw.toByteArray();
    QByteArray out;
    out.reserve(raw.size());
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const char c = raw[i];
        // A backslash that ends the text has nothing to escape and is kept.
        if (c != '\\' || i + 1 == raw.size()) {
            out.append(c);
            continue;
        }
        const char next = raw[++i];
        if (next == 'n' || next == 'N')
            out.append("\r\n");
        else if (next == '\\' || next == ',' || next == ';' || next == ':')
            out.append(next);
        else
            out.append(c).append(next); // not an escape: a backslash of the text
    }
    return out;
}

} // namespace vb
