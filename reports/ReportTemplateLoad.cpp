/*
 * Holds the list read from the file and one selected row, which deleteSelected and chosen act on.
 * The selection is either a row of the list or -1, and every change of it or of the list keeps
 * that true.
 */
#include "reports/ReportTemplateLoad.h"

namespace vb {

// The file name is moved into its member, so the load must use m_fileName, which is declared and
// thus initialised before m_list.
ReportTemplateLoad::ReportTemplateLoad(MessageService& messages, QString fileName)
    : m_messages(messages), m_fileName(std::move(fileName)),
      m_list(ReportTemplateList::load(m_fileName)) {
    m_selected = m_list.count() > 0 ? 0 : -1;
}

std::vector<QByteArray> ReportTemplateLoad::names() const {
    std::vector<QByteArray> out;
    for (const ReportTemplate& t : m_list.items())
        out.push_back(t.name);
    return out;
}

void ReportTemplateLoad::select(int row) {
    m_selected = row >= 0 && row < m_list.count() ? row : -1;
}

bool ReportTemplateLoad::deleteSelected() {
    if (m_selected < 0)
        return false;
    if (m_messages.show("Do you want to Delete the selected item?", "Question",
                        MsgStyle::YesNo | MsgStyle::IconQuestion,
                        MsgOwner::ActiveDialog) != MsgResult::Yes)
        return false;
    m_list.removeAt(m_selected);
    // The selection returns to the top: deleting the second of three rows selects the first.
    m_selected = m_list.count() > 0 ? 0 : -1;
    if (!m_list.save(m_fileName, m_faults)) {
        m_messages.show("Could not save the template list to the disk! Item not deleted.", "ERROR",
                        MsgStyle::Ok | MsgStyle::IconInformation, MsgOwner::ActiveDialog);
    }
    return true;
}

std::optional<ReportTemplate> ReportTemplateLoad::chosen() const {
    if (m_selected < 0)
        return std::nullopt;
    return m_list.at(m_selected);
}

} // namespace vb
