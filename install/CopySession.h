#pragma once
// The copy of an installation, one step per tick of the installer's timer:
// one file per step, a step showing a finished section complete, a step
// moving on to the next section. Files are expanded under the names recorded
// in them, the user's data files are never replaced (nor joined by a copy
// whose name differs only in letter case), and a section that goes
// over an earlier installation first keeps the old program as "*.ex$".

#include "platform/DriveMap.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace vb {

class CopySession {
public:
    struct Job {
        QByteArray title;
        // DOS form with a trailing backslash.
        QByteArray destination;
        QByteArray programFile;
        QList<QByteArray> files;
        bool keepOldProgram = false;
    };

    enum class FileResult { Copied, KeptData, Unsafe, Failed };
    enum class Step { Copied, SectionDone, NextSection, Finished };

    CopySession(QList<Job> jobs, QString sourceFolder, const DriveMap& drives);

    // The first section begins: caption, 4 %, the old program kept when due.
    void start();
    Step tick();

    int progress() const { return m_progress; }
    const QByteArray& caption() const { return m_caption; }
    int section() const { return m_section; }
    bool finished() const { return m_finished; }
    // What became of every file so far, in copy order.
    const QList<FileResult>& results() const { return m_results; }

    // One file from sourceFolder into destination (a native folder).
    static FileResult copyFile(const QString& sourceFolder, const QByteArray& name,
                               const QString& destination);
    // Gives folder/program the name CopyRules::oldProgramName(), replacing
    // one left by an earlier upgrade. False when a file could not be moved.
    static bool keepOldProgram(const QString& folder, const QByteArray& program);
    // Files that could not be copied so far (failed or unsafe).
    int failures() const;
    // Space the files take once expanded, each rounded up to whole blocks;
    // a file that cannot be read takes none.
    static quint64 spaceNeeded(const QString& sourceFolder, const QList<QByteArray>& files,
                               quint64 blockSize);
    // Files done of count as a whole percentage, rounded to the nearest.
    static int percent(int done, int count);

private:
    void beginSection();

    QList<Job> m_jobs;
    QString m_source;
    const DriveMap& m_drives;
    int m_section = 0;
    int m_file = 0;
    bool m_sectionShownDone = false;
    bool m_finished = false;
    int m_progress = 0;
    QByteArray m_caption;
    QList<FileResult> m_results;
};

} // namespace vb
