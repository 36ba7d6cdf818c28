#pragma once
// The rules that decide where a file from the disk lands and whether it may
// land there: file names that stay inside their folder, the user's data that
// an installation never replaces, the name under which a compressed file is
// expanded and the name an old program is kept under on an upgrade.

#include <QByteArray>
#include <QByteArrayView>
#include <optional>

namespace vb {

class CopyRules {
public:
    // A bare name of one entry: not empty, not "." or "..", no path
    // separator, drive colon or control character.
    static bool isSafeName(QByteArrayView name);

    // Data the user keeps: a name beginning with "data" or an extension
    // beginning with DAT, CNT, SHR, LST, CMB, CAT or STD, in any letter case.
    static bool isDataFile(QByteArrayView name);

    // The name a compressed file expands to. The compressor replaces the last
    // character of the name with "_" and records it (0 when it recorded
    // none): that character takes the "_"'s place. Without a record, a
    // trailing "._" or "_" is dropped, so "README._" and "notes.txt_" come
    // back as "README" and "notes.txt". A name without "_" at its end is kept.
    static QByteArray expandedName(QByteArrayView compressedName, char missing);

    // "vellbook" -> "vellbook.ex$", "help.html" -> "help.ex$".
    static QByteArray oldProgramName(QByteArrayView programFile);
};

} // namespace vb
