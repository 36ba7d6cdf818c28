#pragma once
// The rules of the installer's dialog: which directory it proposes and what
// it explains, the check of the directory the user confirms, the upgrade
// search per section, and the copy that follows with the program groups at
// its end. The dialog shows the texts and forwards its buttons and timer.

#include "install/CopySession.h"
#include "install/InstallScript.h"
#include "install/ProgramManager.h"
#include "platform/DriveMap.h"
#include "platform/MessageService.h"

#include <QByteArray>
#include <QString>
#include <memory>

namespace vb {

class InstallSession {
public:
    enum class Mode { FirstTime, Upgrade };
    // Continue: keep the dialog open (perhaps for the next section), or end
    // it as failed, or copying has begun.
    enum class Outcome { Stay, NextSection, Failed, Copying };

    static const QByteArray kCaption; // "Installer for Windows"

    InstallSession(InstallScript script, Mode mode, QString installerFolder, const DriveMap& drives,
                   MessageService& messages, ProgramManager& shell);
    ~InstallSession();

    // Shows the current section. On an upgrade the caption first asks the
    // user to wait; searching() says that search() is due next, so the
    // dialog can show that caption before the search runs.
    void prepare();
    bool searching() const { return m_searching; }
    void search();

    Outcome continuePressed(const QByteArray& directoryText);

    // One step of the copy. Ticks that arrive while a step still runs (a
    // message box at the end) do nothing.
    void tick();
    bool copying() const { return m_copy != nullptr && !m_done; }
    bool done() const { return m_done; }

    const QByteArray& caption() const { return m_caption; }
    const QByteArray& explanation() const { return m_explanation; }
    const QByteArray& directory() const { return m_directory; }
    int progress() const { return m_progress; }
    int section() const { return m_section; }
    Mode mode() const { return m_mode; }
    const InstallScript& script() const { return m_script; }
    const QByteArray& target() const { return m_target; }
    const CopySession* copy() const { return m_copy.get(); }

    // Pixels of a bar width wide that show percent, rounded.
    static int progressFill(int width, int percent);

private:
    bool refuse(const char* text, const char* caption);
    // Bytes the current section (upgrade) or every section needs below dir.
    quint64 requiredSpace(const QByteArray& dir) const;
    void startCopy();

    InstallScript m_script;
    Mode m_mode;
    QString m_installerFolder;
    const DriveMap& m_drives;
    MessageService& m_messages;
    ProgramManager& m_shell;

    int m_section = 0;
    bool m_searching = false;
    QByteArray m_caption = kCaption;
    QByteArray m_explanation;
    QByteArray m_directory;
    QByteArray m_target;
    int m_progress = 0;
    std::unique_ptr<CopySession> m_copy;
    bool m_busy = false;
    bool m_done = false;
};

} // namespace vb
