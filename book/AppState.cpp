/*
 * Ties the book, the pick lists, the filters and the held-back records together, and keeps the
 * order in which they depend on each other. openBook() only marks the book's list values as
 * pending; they are merged in when something needs them.
 */
#include "book/AppState.h"

#include "core/FileLookup.h"

namespace vb {

AppState::AppState(MessageService& messages, const QString& directory)
    : m_messages(messages), m_dir(directory), m_book(messages, m_sequence) {}

QString AppState::filePath(const QString& bareName) const {
    return lookUpFile(m_dir.absolutePath(), bareName);
}

QString AppState::starterDirectoryOf(const QString& programDirectory) {
    return QDir::cleanPath(QDir(programDirectory).filePath(QStringLiteral(VB_STARTER_FOLDER)));
}

bool AppState::restoreHidden() {
    return m_book.hasList() && m_hidden.restore(m_book.records());
}

void AppState::applyFilter() {
    // The values must be gathered before the filter takes records out of the book, or those of
    // hidden records would be missed.
    completePendingLists();
    if (!m_book.hasList())
        return;
    m_hidden.applyFilter(m_filters, m_book.records());
    m_search.reset();
}

void AppState::loadColorScheme() {
    m_colors.load(filePath(ColorScheme::kFileName));
}

void AppState::openBook() {
    m_pickLists.load(m_dir.absolutePath());
    m_book.create(filePath(BookFile::kDefaultName));
    m_book.setSortKey(SortKey::byField(FieldId::CompanyName));
    m_filters.resetFromPickLists(m_pickLists);
    m_search.reset();
    m_options.load(filePath(ProgramOptions::kFileName));
    m_book.load();
    m_listsPending = true;
}

void AppState::completePickLists() {
    // Cleared even when the book has no list, so the pending work is not tried again.
    m_listsPending = false;
    if (!m_book.hasList())
        return;
    m_filters.addValues(m_pickLists.completeFrom(m_book.records()));
}

void AppState::completePendingLists() {
    if (m_listsPending)
        completePickLists();
}

void AppState::setSaveFaults(const SaveFaults& faults) {
    m_faults = faults;
    m_book.setSaveFaults(faults);
}

void AppState::saveAtExit() {
    completePendingLists();
    m_colors.save(filePath(ColorScheme::kFileName), m_faults);
    m_options.save(filePath(ProgramOptions::kFileName), m_faults);
    // Held records must be back before the book is saved, or the file would lack them.
    restoreHidden();
    m_pickLists.save(m_dir.absolutePath(), m_faults);
    if (m_book.hasList())
        m_book.save();
    m_book.close();
}

} // namespace vb
