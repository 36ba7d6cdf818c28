#pragma once
// One section of the installation script: a program, its group and item in
// the desktop's menu, its folder below the target directory and its files.
// The installer adds what it learns about the section while it runs.

#include <QByteArray>
#include <QList>
#include <cstdint>

namespace vb {

struct ScriptSection {
    static constexpr int kGroupMax = 30;
    static constexpr int kTitleMax = 80;
    static constexpr int kSubdirectoryMax = 80;
    static constexpr int kProgramMax = 80;
    static constexpr int kFileNameMax = 80;
    static constexpr int kFilesMax = 25;

    QByteArray groupName;
    QByteArray itemTitle;
    // Relative to the target directory with a trailing backslash, or empty. On
    // an upgrade it becomes the full directory the user confirms.
    QByteArray subdirectory;
    QByteArray programFile;
    uint32_t size = 0;
    QList<QByteArray> files;

    // Where an upgrade found the program ("C:\VELLBOOK\"), empty if nowhere.
    QByteArray foundDirectory;
    bool installsOverFound = false;

    bool operator==(const ScriptSection&) const = default;
};

} // namespace vb
