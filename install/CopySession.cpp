/*
 * Copies the files of a list of jobs in small steps, so that a caller can show progress between
 * them. start() sets up the first section; each tick() then copies one file, reports the section
 * complete, moves on or reports the end. m_section and m_file mark the place reached, and
 * m_results gathers the outcomes across sections. start() must run before the first tick(): it
 * marks an empty job list finished, and tick() reads the current job without checking again.
 */
#include "install/CopySession.h"

#include "install/CompressedFile.h"
#include "install/CopyRules.h"
#include "platform/Codec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <algorithm>
#include <cstdio>

namespace vb {

namespace {

// Programs come off the disk without their permission bits; a file that
// starts like a program or a script is made runnable again.
bool looksRunnable(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = f.read(4);
    // The literal is split because "E" is a hex digit: in one piece the escape would take it in as
    // part of the number.
    return head == "\x7F"
                   "ELF" ||
           head.startsWith("#!");
}

// Whether folder holds an entry called name, or one whose name differs from
// it only in letter case, as files copied from a DOS disk are named.
bool holdsEntry(const QString& folder, const QString& name) {
    // exists() follows a link, so a link whose target is gone is found only by isSymLink().
    const QFileInfo exact(folder + QLatin1Char('/') + name);
    if (exact.exists() || exact.isSymLink())
        return true;
    const QStringList entries = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden |
                                                       QDir::System | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace

// The drive map is kept by reference and must outlive the session.
CopySession::CopySession(QList<Job> jobs, QString sourceFolder, const DriveMap& drives)
    : m_jobs(std::move(jobs)), m_source(std::move(sourceFolder)), m_drives(drives) {}

int CopySession::failures() const {
    return int(std::count_if(m_results.begin(), m_results.end(), [](FileResult r) {
        // KeptData is not a failure: leaving the user's file alone is the intended outcome.
        return r == FileResult::Failed || r == FileResult::Unsafe;
    }));
}

quint64 CopySession::spaceNeeded(const QString& sourceFolder, const QList<QByteArray>& files,
                                 quint64 blockSize) {
    // A block size of 0 would divide by zero below.
    blockSize = std::max<quint64>(blockSize, 1);
    quint64 sum = 0;
    for (const QByteArray& name : files) {
        if (!CopyRules::isSafeName(name))
            continue;
        const auto info =
            CompressedFile::inspect(sourceFolder + QLatin1Char('/') + Codec::toUnicode(name));
        // Rounds up to whole blocks: 1000 bytes in blocks of 512 give 1511 / 512 = 2 blocks, so
        // 1024 bytes.
        if (info)
            sum += (quint64(info->length) + blockSize - 1) / blockSize * blockSize;
    }
    return sum;
}

int CopySession::percent(int done, int count) {
    if (count <= 0)
        return 100;
    // Adding half of count rounds to the nearest: 2 of 3 gives (200 + 1) / 3 = 67.
    return (done * 100 + count / 2) / count;
}

void CopySession::start() {
    m_section = 0;
    m_finished = m_jobs.isEmpty();
    beginSection();
    m_progress = 4;
}

void CopySession::beginSection() {
    m_file = 0;
    m_sectionShownDone = false;
    // Reached when start() is given an empty job list.
    if (m_section >= m_jobs.size())
        return;
    const Job& job = m_jobs[m_section];
    m_caption = job.title;
    // This has to precede the section's first copy, which could otherwise replace the old program
    // before it is set aside.
    if (job.keepOldProgram) {
        if (const auto folder = m_drives.toNative(job.destination))
            keepOldProgram(*folder, job.programFile);
    }
}

// Two sections of two files and one file give Copied, Copied, SectionDone, NextSection, Copied,
// SectionDone, Finished. Copied means that a file was dealt with; whether it succeeded stands in
// m_results.
CopySession::Step CopySession::tick() {
    if (m_finished)
        return Step::Finished;
    const Job& job = m_jobs[m_section];
    if (m_file < job.files.size()) {
        const auto folder = m_drives.toNative(job.destination);
        const FileResult r =
            folder ? copyFile(m_source, job.files[m_file], *folder) : FileResult::Failed;
        m_results.append(r);
        ++m_file;
        m_progress = percent(m_file, int(job.files.size()));
        return Step::Copied;
    }
    if (!m_sectionShownDone) {
        m_sectionShownDone = true;
        m_progress = 100;
        return Step::SectionDone;
    }
    if (m_section + 1 < m_jobs.size()) {
        ++m_section;
        beginSection();
        m_progress = 10;
        return Step::NextSection;
    }
    m_finished = true;
    return Step::Finished;
}

CopySession::FileResult CopySession::copyFile(const QString& sourceFolder, const QByteArray& name,
                                              const QString& destination) {
    if (!CopyRules::isSafeName(name))
        return FileResult::Unsafe;
    const QString source = sourceFolder + QLatin1Char('/') + Codec::toUnicode(name);
    const auto info = CompressedFile::inspect(source);
    if (!info)
        return FileResult::Failed;
    const QByteArray expanded =
        info->compressed ? CopyRules::expandedName(name, info->missing) : name;
    // The last character may come from the compressed file's header and could be a slash or
    // control character, so the new name is checked again.
    if (!CopyRules::isSafeName(expanded))
        return FileResult::Unsafe;
    const QString target = destination + QLatin1Char('/') + Codec::toUnicode(expanded);
    if (CopyRules::isDataFile(expanded) && holdsEntry(destination, Codec::toUnicode(expanded)))
        return FileResult::KeptData;
    if (QFileInfo(target).isDir())
        return FileResult::Failed;

    // Expanded beside the target and moved over it only when complete, so a
    // damaged disk never leaves half a program where a whole one was.
    QTemporaryFile temp(destination + QLatin1String("/.install-XXXXXX"));
    // The object only reserves a unique name. After that, fail() removes the file on an error and
    // the final rename takes it away on success.
    temp.setAutoRemove(false);
    if (!temp.open())
        return FileResult::Failed;
    const QString tempPath = temp.fileName();
    temp.close();
    auto fail = [&tempPath] {
        QFile::remove(tempPath);
        return FileResult::Failed;
    };
    if (!CompressedFile::expand(source, tempPath))
        return fail();
    // QTemporaryFile creates its file for the owner alone, so the read bits for others have to be
    // added.
    QFile::Permissions perms =
        QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
    if (looksRunnable(tempPath))
        perms |= QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
    if (!QFile::setPermissions(tempPath, perms))
        return fail();
    // Unlike QFile::rename(), which refuses an existing target, this replaces it in one step.
    if (std::rename(QFile::encodeName(tempPath).constData(),
                    QFile::encodeName(target).constData()) != 0)
        return fail();
    return FileResult::Copied;
}

bool CopySession::keepOldProgram(const QString& folder, const QByteArray& program) {
    if (!CopyRules::isSafeName(program))
        return false;
    const QByteArray oldName = CopyRules::oldProgramName(program);
    if (!CopyRules::isSafeName(oldName))
        return false;
    const QString current = folder + QLatin1Char('/') + Codec::toUnicode(program);
    const QString old = folder + QLatin1Char('/') + Codec::toUnicode(oldName);
    // A first installation has no old program to keep, which counts as success.
    if (!QFileInfo(current).isFile())
        return true;
    // QFile::rename() does not overwrite, so the copy kept by an earlier upgrade has to go first.
    if (QFileInfo::exists(old) && !QFile::remove(old))
        return false;
    return QFile::rename(current, old);
}

} // namespace vb
