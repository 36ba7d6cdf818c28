#pragma once
// The installation script FILES.DAT beside the installer: what kind of
// installation it offers, the proposed target directory and the sections to
// install, each with its files.
//
// The text is line based; the reader refuses anything it cannot account for
// and says which line it stopped at, so a damaged disk is never half-installed.

#include "install/ScriptSection.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <optional>

namespace vb {

struct InstallScript {
    static constexpr int kKindMax = 80;
    static constexpr int kDefaultDirectoryMax = 81;
    static constexpr int kSectionsMax = 8;
    static const QString kFileName; // "FILES.DAT"

    enum class Error {
        None,
        Unreadable,
        LineTooLong,
        BadSize, // missing, not a whole number or beyond 32 bits
        ZeroSize,
        TooManyFiles,
        Unterminated,    // the text ends before "<<"
        BadName,         // a comma or control character in a name the menu gets
        BadSubdirectory, // not a folder below the target directory
    };
    struct ReadResult;

    static ReadResult parse(QByteArrayView text);
    static ReadResult load(const QString& path);

    // The installation kind's fifth character says whether an upgrade is offered.
    bool offersChoice() const { return kind.size() >= 5 && kind[4] == 'S'; }
    // What a first-time installation needs on its drive: every section together.
    quint64 totalSize() const;

    QByteArray kind;
    QByteArray defaultDirectory;
    QList<ScriptSection> sections;
};

struct InstallScript::ReadResult {
    std::optional<InstallScript> script;
    Error error = Error::None;
    int line = 0; // 1-based line of the fault, 0 when none
};

} // namespace vb
