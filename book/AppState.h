#pragma once
// Everything the program keeps for its whole run, made once at start-up and
// handed to whoever needs it: the open book, the options, the colour scheme,
// the pick lists with their filter selections, the search place, the records
// a filter holds back, and the message service. Also the start-up and exit
// steps that read and write the settings files in their fixed order.

#include "book/NotDuplicates.h"
#include "book/SearchState.h"
#include "core/BookFile.h"
#include "core/SortKey.h"
#include "platform/MessageService.h"
#include "record/ColorScheme.h"
#include "record/CopiedRecord.h"
#include "record/PickLists.h"
#include "reports/FilterSet.h"
#include "reports/HiddenRecords.h"
#include "reports/ReportSettings.h"
#include "settings/EnvelopeOptions.h"
#include "settings/ProgramOptions.h"

#include <QDir>
#include <QString>
#include <memory>
#include <vector>

namespace vb {

class AppState {
public:
    // directory is where the book and the settings files live: the working
    // directory at start-up.
    explicit AppState(MessageService& messages, const QString& directory = QDir::currentPath());

    MessageService& messages() { return m_messages; }
    const QDir& directory() const { return m_dir; }
    // The file of that name in the directory, or the one whose name differs
    // only in letter case when there is no such file.
    QString filePath(const QString& bareName) const;
    // Where the read-only files the program ships are (modems.inf, read
    // when the directory has none: core/FileLookup's lookUpStarterFile);
    // empty in tests.
    const QString& starterDirectory() const { return m_starterDir; }
    void setStarterDirectory(const QString& directory) { m_starterDir = directory; }
    // The starter folder of a program in programDirectory:
    // ../share/vellumark-book beside it, so an unpacked package works from
    // any root.
    static QString starterDirectoryOf(const QString& programDirectory);

    SequenceCounter& sequence() { return m_sequence; }
    BookFile& book() { return m_book; }
    const BookFile& book() const { return m_book; }
    ProgramOptions& options() { return m_options; }
    const ProgramOptions& options() const { return m_options; }
    ColorScheme& colors() { return m_colors; }
    const ColorScheme& colors() const { return m_colors; }
    // Both hold the book's own values from the first use on.
    PickLists& pickLists() {
        completePendingLists();
        return m_pickLists;
    }
    FilterSet& filters() {
        completePendingLists();
        return m_filters;
    }
    SearchState& search() { return m_search; }
    // The groups of records called not duplicates in this run.
    NotDuplicates& notDuplicates() { return m_notDuplicates; }
    // What Copy Record left for Paste Record; it belongs to the open book.
    CopiedRecord& copied() { return m_copied; }
    // Report options, report font and the printers' remembered orientations.
    ReportSettings& reportSettings() { return m_reportSettings; }
    // Envelope positions, fonts and choices, kept for the run.
    EnvelopeOptions& envelope() { return m_envelope; }

    // Records a filter took out of the book; they go back before the book is
    // saved or replaced.
    HiddenRecords& hidden() { return m_hidden; }
    // Puts every held record back at its sorted place; true when any went back.
    bool restoreHidden();
    // Hides the records the selections do not show. The search starts over
    // from the first record, since its place would name another record now.
    void applyFilter();

    // Start-up, in this order: the colour scheme (before any window), then
    // the page's book with everything that belongs to it. The first page
    // shows no pick list, so the book's values join the lists only later:
    // when the lists or the filters are first asked for, at the exit save,
    // or through completePendingLists(), which the program calls once its
    // window is painted and before it handles any input, and which anything
    // that changes the book without the user must call first.
    void loadColorScheme();
    void openBook();
    // Adds the list values of the book's records that the pick lists lack,
    // to the lists and to the filter selections.
    void completePickLists();
    // The same when openBook() left it to do; otherwise nothing.
    void completePendingLists();

    // Exit, in this order: colours, options, the held records back into the
    // book, pick lists, and last the book with its backup. The book is then
    // released.
    void saveAtExit();
    // Every file of the exit fails so, the book's too.
    void setSaveFaults(const SaveFaults& faults);

private:
    MessageService& m_messages;
    QDir m_dir;
    QString m_starterDir;
    SequenceCounter m_sequence;
    BookFile m_book;
    ProgramOptions m_options;
    ColorScheme m_colors;
    PickLists m_pickLists;
    FilterSet m_filters;
    SearchState m_search;
    NotDuplicates m_notDuplicates;
    CopiedRecord m_copied;
    ReportSettings m_reportSettings;
    EnvelopeOptions m_envelope;
    HiddenRecords m_hidden;
    SaveFaults m_faults;
    bool m_listsPending = false;
};

} // namespace vb
