#pragma once
// The freedesktop menu standing in for the old shell's program manager: a
// group becomes a submenu (a .directory file and a merged .menu file under
// the user's XDG config directory), an item a .desktop file whose command is
// the installed program and whose working directory is the program's own,
// so that the book's files live beside it.
//
// Each file is written whole or not at all: a menu file that could not be
// written (a full disk) is as it was, and its command fails.

#include "install/ProgramManager.h"
#include "platform/DriveMap.h"
#include "platform/SafeWrite.h"

#include <QByteArray>
#include <QString>

namespace vb {

class DesktopProgramManager : public ProgramManager {
public:
    // dataHome and configHome are $XDG_DATA_HOME and $XDG_CONFIG_HOME.
    DesktopProgramManager(const DriveMap& drives, QString dataHome, QString configHome);
    // The user's own XDG directories.
    explicit DesktopProgramManager(const DriveMap& drives);

    // Test seam: every menu file is written with these faults.
    void setSaveFaults(const SaveFaults& faults) { m_faults = faults; }

    // False when the menu folders cannot be made or written.
    bool connect() override;
    bool execute(const QByteArray& command) override;
    void disconnect() override;

    // File names of a group and an item, for those who look for them.
    static QString groupId(QByteArrayView group);
    static QString directoryFile(QByteArrayView group);
    static QString menuFile(QByteArrayView group);
    static QString desktopFile(QByteArrayView group, QByteArrayView title);

    QString applicationsDir() const;
    QString directoriesDir() const;
    QString mergedMenusDir() const;

    // The text of the files written, in the desktop entry form.
    static QByteArray directoryEntry(QByteArrayView group);
    static QByteArray menu(QByteArrayView group);
    // program is the native path; an executable is run, anything else is
    // opened with the desktop's choice of program. icon is a file path, or
    // empty for none.
    static QByteArray desktopEntry(QByteArrayView group, QByteArrayView title,
                                   const QString& program, bool executable,
                                   const QString& icon = {});
    // The item's icon: the PNG installed beside the program under the
    // program's name up to its first "." ("vellbook.png", "vbhelp.png");
    // empty when there is none.
    static QString iconFor(const QString& program);

private:
    bool createGroup(QByteArrayView group);
    bool addItem(QByteArrayView path, QByteArrayView title);

    const DriveMap& m_drives;
    QString m_dataHome;
    QString m_configHome;
    bool m_connected = false;
    bool m_hasGroup = false;
    QByteArray m_group;
    SaveFaults m_faults;
};

} // namespace vb
