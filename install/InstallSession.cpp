/*
 * Drives the installer dialog from the proposed directory to the finished copy. A first-time
 * installation asks once for a target that all sections share, while an upgrade repeats prepare,
 * search and confirm for each section and starts a single copy after the last one. The answers are
 * stored in the script's own sections, from which both the copy jobs and the program groups are
 * later built. Once the copy exists, repeated ticks advance it, and the tick that sees it finish
 * also creates the groups.
 */
#include "install/InstallSession.h"

#include "install/InstallationFinder.h"
#include "install/ProgramGroupLink.h"
#include "install/TargetCheck.h"

#include <algorithm>

namespace vb {

const QByteArray InstallSession::kCaption = "Installer for Windows";

// The drives, messages and shell are kept as references, so they must outlive the session; the
// script is taken over because its sections are changed along the way.
InstallSession::InstallSession(InstallScript script, Mode mode, QString installerFolder,
                               const DriveMap& drives, MessageService& messages,
                               ProgramManager& shell)
    : m_script(std::move(script)), m_mode(mode), m_installerFolder(std::move(installerFolder)),
      m_drives(drives), m_messages(messages), m_shell(shell) {}

InstallSession::~InstallSession() = default;

// Runs once for the first section and again from continuePressed for each further section of an
// upgrade. In upgrade mode it only announces the search; directory and explanation keep their old
// values until search() has run.
void InstallSession::prepare() {
    if (m_mode == Mode::FirstTime) {
        m_directory = m_script.defaultDirectory;
        m_explanation =
            "The program will be installed to the directory listed below. If you want to "
            "install the program to a different directory than the one listed, change it now. "
            "Press Continue button to proceed or Exit Installation button to abort the "
            "Installer.";
        return;
    }
    m_caption = "PLEASE WAIT - Searching your hard drive";
    m_searching = true;
}

// Must run before the section is confirmed: it still reads subdirectory as a relative folder, and
// continuePressed replaces that with a full path.
void InstallSession::search() {
    m_searching = false;
    ScriptSection& section = m_script.sections[m_section];
    const InstallationFinder finder(m_drives);
    const auto found = finder.find(section.programFile, m_installerFolder);
    // An empty foundDirectory records that nothing was found; continuePressed relies on this to
    // tell a new installation from a replacement.
    section.foundDirectory = found.value_or(QByteArray());
    if (found) {
        m_directory = *found;
        m_explanation =
            "The program is already installed on your computer in the directory listed below. "
            "If you want to replace the old version of the program press Continue button (your "
            "data WILL NOT BE overwritten) or Exit Installation button to abort the Installer";
        m_caption = "UPGRADE installation:  " + section.itemTitle;
    } else {
        m_directory = TargetCheck::normalized(m_script.defaultDirectory) + section.subdirectory;
        m_explanation = "The program has not been found on your computer. It will be installed "
                        "to the directory listed below. Press Continue button to proceed or Exit "
                        "Installation button to abort the Installer.";
        m_caption = "NEW installation:  " + section.itemTitle;
    }
    m_messages.beep();
}

bool InstallSession::refuse(const char* text, const char* caption) {
    m_messages.beep();
    m_messages.show(text, caption, MsgStyle::Ok | MsgStyle::IconStop, MsgOwner::ActiveDialog);
    return false;
}

// Checks the directory, creates it if needed, then moves to the next section or starts the copy.
// Stay leaves everything open for another press, which overwrites what this one stored in the
// section.
InstallSession::Outcome InstallSession::continuePressed(const QByteArray& directoryText) {
    // m_copy is never reset, so presses after the copy has begun, or even finished, change
    // nothing. During a pending search there is no directory to confirm yet.
    if (m_copy || m_searching)
        return Outcome::Stay;
    const bool upgrade = m_mode == Mode::Upgrade;
    const QByteArray dir = TargetCheck::normalized(directoryText);
    // The text is kept as typed, not in its normalized form, so the dialog's directory stays what
    // the user entered if they are asked again.
    m_directory = directoryText;
    bool over = false;
    if (upgrade) {
        ScriptSection& section = m_script.sections[m_section];
        // Only the found directory exactly as shown: "C:\VELLBOOK" typed
        // without its backslash is a new installation.
        over = !section.foundDirectory.isEmpty() && directoryText == section.foundDirectory;
        // From here on subdirectory holds the full directory of this section; startCopy and
        // ProgramGroupLink use it without m_target in upgrade mode.
        section.subdirectory = dir;
        section.installsOverFound = over;
    }

    switch (TargetCheck::check(directoryText, requiredSpace(dir), m_drives)) {
    case TargetCheck::Verdict::InvalidDrive:
        refuse("Invalid disk drive letter!", "INFO");
        return Outcome::Failed;
    case TargetCheck::Verdict::NotEnoughSpace:
        refuse("Not enough space on the hard disk! ", "ERROR");
        return Outcome::Failed;
    case TargetCheck::Verdict::InvalidName:
        refuse("Invalid directory name! Please use the following format: C:\\MYDIR\\", "ERROR");
        return Outcome::Failed;
    case TargetCheck::Verdict::Ok:
        break;
    }

    // Replacing a found installation skips both the creation and the question below, since its
    // directory is known to exist and the user has just confirmed it.
    if (!over) {
        // Every section's folder is made now: the copy has no way to report
        // one that is missing.
        QList<QByteArray> sectionDirs;
        if (!upgrade) {
            for (const ScriptSection& s : m_script.sections) {
                if (!s.subdirectory.isEmpty())
                    sectionDirs.append(TargetCheck::normalized(dir + s.subdirectory));
            }
        }
        const auto made = TargetCheck::create(dir, sectionDirs, m_drives);
        if (made.result == TargetCheck::Creation::Failed) {
            refuse("Could not create the directory!", "ERROR");
            return Outcome::Failed;
        }
        if (made.result == TargetCheck::Creation::Exists) {
            const int answer = m_messages.show(
                MessageService::lines(
                    {"Directory that you have specified already exists.",
                     "Press CANCEL button to specify the different directory.",
                     "Press OK button to continue installation (your data WILL NOT BE "
                     "overwritten)."}),
                "INFO", MsgStyle::OkCancel | MsgStyle::IconInformation, MsgOwner::ActiveDialog);
            // Cancel is not a failure: no section is advanced and no copy started, so the user can
            // enter another directory.
            if (answer != MsgResult::Ok)
                return Outcome::Stay;
        }
    }

    if (!upgrade)
        m_target = dir;
    // With two sections, the first press sees 1 < 2 and moves on; the second sees 2 < 2 fail and
    // falls through to the copy, which then handles both sections together.
    if (upgrade && m_section + 1 < m_script.sections.size()) {
        ++m_section;
        prepare();
        return Outcome::NextSection;
    }
    startCopy();
    return Outcome::Copying;
}

// An upgrade confirms one directory per section, so only the current section counts; a first-time
// installation puts all of them below dir and needs the sum. The 64-bit sum cannot overflow from
// the script's 32-bit sizes.
quint64 InstallSession::requiredSpace(const QByteArray& dir) const {
    const quint64 block = TargetCheck::blockSize(dir, m_drives);
    // What the script says a section takes, or what its files take on this
    // disk, whichever is more.
    auto need = [&](const ScriptSection& s) {
        return std::max(quint64(s.size),
                        CopySession::spaceNeeded(m_installerFolder, s.files, block));
    };
    if (m_mode == Mode::Upgrade)
        return need(m_script.sections[m_section]);
    quint64 sum = 0;
    for (const ScriptSection& s : m_script.sections)
        sum += need(s);
    return sum;
}

// Turns each section into one job, in script order. Progress and caption are fetched at once so
// that the dialog shows the copy's state before the first tick.
void InstallSession::startCopy() {
    const bool upgrade = m_mode == Mode::Upgrade;
    QList<CopySession::Job> jobs;
    for (const ScriptSection& s : m_script.sections) {
        CopySession::Job job;
        job.title = s.itemTitle;
        job.destination =
            upgrade ? s.subdirectory : TargetCheck::normalized(m_target + s.subdirectory);
        job.programFile = s.programFile;
        job.files = s.files;
        // Set only where the user confirmed the found directory unchanged; a section sent
        // elsewhere during an upgrade is copied like a new one.
        job.keepOldProgram = upgrade && s.installsOverFound;
        jobs.append(job);
    }
    m_copy = std::make_unique<CopySession>(jobs, m_installerFolder, m_drives);
    m_copy->start();
    m_progress = m_copy->progress();
    m_caption = m_copy->caption();
}

// Adding 50 before the division rounds to the nearest pixel: width 150 at 33 percent gives (4950 +
// 50) / 100 = 50, where plain division would give 49. Percentages outside 0 to 100 are clamped and
// a negative width counts as 0.
int InstallSession::progressFill(int width, int percent) {
    percent = std::clamp(percent, 0, 100);
    return (std::max(width, 0) * percent + 50) / 100;
}

void InstallSession::tick() {
    if (!m_copy || m_busy || m_done)
        return;
    m_busy = true;
    const CopySession::Step step = m_copy->tick();
    m_progress = m_copy->progress();
    m_caption = m_copy->caption();
    if (step == CopySession::Step::Finished) {
        ProgramGroupLink link(m_shell, m_messages);
        link.createGroups(m_script, m_mode == Mode::Upgrade, m_target);
        // Set only after the groups are made, so copying() stays true while their message boxes
        // are open, and m_busy turns away ticks arriving meanwhile.
        m_done = true;
    }
    m_busy = false;
}

} // namespace vb
