/*
 * Holds the template list read from the store's file at construction, together with a selected row
 * that is either -1 or a row of that list. Deletion changes the list in memory first and then
 * hands all of it to the store to write.
 */
#include "record/ColorTemplateLoad.h"

namespace vb {

ColorTemplateLoad::ColorTemplateLoad(ColorTemplateStore& store)
    : m_store(store), m_list(ColorTemplateList::load(store.fileName())) {
    m_selected = m_list.count() > 0 ? 0 : -1;
}

std::vector<QByteArray> ColorTemplateLoad::names() const {
    std::vector<QByteArray> out;
    out.reserve(size_t(m_list.count()));
    for (const ColorTemplate& t : m_list.items())
        out.push_back(t.name);
    return out;
}

void ColorTemplateLoad::select(int row) {
    // With three templates, row 3 clears the selection just as -1 does.
    m_selected = row >= 0 && row < m_list.count() ? row : -1;
}

bool ColorTemplateLoad::deleteSelected() {
    if (m_selected < 0)
        return false;
    MessageService& messages = m_store.messages();
    const int answer =
        messages.show("Do you want to Delete the selected item?", "Question",
                      MsgStyle::YesNo | MsgStyle::IconQuestion, MsgOwner::ActiveDialog);
    if (answer != MsgResult::Yes)
        return false;
    m_list.removeAt(m_selected);
    // Deleting the sole template leaves -1, so chosen gives nothing and a further delete returns
    // before asking.
    m_selected = m_list.count() > 0 ? 0 : -1;
    if (!m_store.write(m_list)) {
        messages.show("Could not save the template list to the disk! Item not deleted.", "ERROR",
                      MsgStyle::Ok | MsgStyle::IconInformation, MsgOwner::ActiveDialog);
    }
    return true;
}

std::optional<ColorIndexes> ColorTemplateLoad::chosen() const {
    if (m_selected < 0)
        return std::nullopt;
    return m_list.at(m_selected).indexes;
}

} // namespace vb
