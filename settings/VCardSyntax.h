#pragma once
// The syntax of a vCard content line, shared by the reader and by whoever
// rewrites cards line by line: where the value starts, how a value or the
// parameters split into their parts, and the property's name without its
// group.

#include <QByteArray>
#include <QByteArrayView>
#include <vector>

namespace vb {

class VCardSyntax {
public:
    // Where the value starts: the first colon outside a quoted parameter
    // value; -1 when there is none.
    static qsizetype valueColon(QByteArrayView line);
    // Splits at every sep that no backslash escapes (and, for parameters,
    // outside double quotes); the pieces keep their escapes.
    static std::vector<QByteArrayView> split(QByteArrayView text, char sep, bool quotes = false);
    // The name of a property ("TEL" for "item1.TEL;TYPE=CELL"), from the
    // part of a line before its value.
    static QByteArrayView name(QByteArrayView nameAndParams);
    // The escapes of a text value undone (\n as CR LF).
    static QByteArray unescape(QByteArrayView raw);
    static bool equalsNoCase(QByteArrayView a, QByteArrayView b) {
        return a.compare(b, Qt::CaseInsensitive) == 0;
    }
};

} // namespace vb
