/*
 * Keeps the editing state of the Lists dialog: a working copy of each list, plus a vector of
 * entries for the list on show. Add and Delete change the entries; choose and accept fold them
 * back into the working copy, and accept then hands the copies to the pick lists. Repeats made by
 * Add vanish when the entries are put back.
 */
#include "record/ListsDialogModel.h"

#include "platform/MessageService.h"

#include <algorithm>

namespace vb {

ListsDialogModel::ListsDialogModel(PickLists& lists, PickListSelections selections,
                                   const RecordList& records, MessageService& messages)
    : m_lists(lists), m_selections(std::move(selections)), m_records(records),
      m_messages(messages) {
    for (ListKind kind : kListKinds)
        m_working[size_t(listIndex(kind))] = m_lists.list(kind).items();
    fill();
}

void ListsDialogModel::select(int index) {
    m_selected = index >= 0 && index < int(m_entries.size()) ? index : -1;
}

void ListsDialogModel::putBack() {
    m_working[size_t(listIndex(m_shown))] = SortedTextSet(m_entries);
}

void ListsDialogModel::fill() {
    const SortedTextSet& items = workingCopy(m_shown);
    m_entries.assign(items.begin(), items.end());
    select(0);
}

// putBack must run before m_shown changes, because it files the entries under m_shown; otherwise
// City's entries would overwrite the newly chosen list.
void ListsDialogModel::choose(ListKind kind) {
    putBack();
    m_shown = kind;
    fill();
}

bool ListsDialogModel::add(QByteArrayView text) {
    if (text.isEmpty())
        return false;
    const QByteArray item =
        text.first(std::min<qsizetype>(text.size(), kNewItemLength)).toByteArray();
    // upper_bound puts a repeat after its equals. With A, B, C and B selected (index 1), adding AA
    // gives place 1, so the selection moves to 2 and stays on B.
    const auto at = std::upper_bound(
        m_entries.begin(), m_entries.end(), item,
        [](const QByteArray& a, const QByteArray& b) { return SortedTextSet::less(a, b); });
    const int place = int(at - m_entries.begin());
    m_entries.insert(at, item);
    // The selection stays on the entry it was on.
    if (m_selected >= place)
        ++m_selected;
    return true;
}

bool ListsDialogModel::deleteSelected() {
    if (m_selected < 0)
        return false;
    // A copy, because the text is still needed after erase has removed the entry.
    const QByteArray text = m_entries[size_t(m_selected)];
    const QByteArray caption = QByteArrayLiteral("WARNING");
    if (PickLists::isUsed(m_records, m_shown, text)) {
        m_messages.beep();
        m_messages.show(QByteArrayLiteral("Item cannot be deleted - used in a catalog."), caption,
                        MsgStyle::Ok | MsgStyle::IconInformation, MsgOwner::ActiveDialog);
        return false;
    }
    if (m_messages.show(QByteArrayLiteral("You might be using this name in other files. Do you "
                                          "want to delete it anyway?"),
                        caption, MsgStyle::YesNo | MsgStyle::IconInformation,
                        MsgOwner::ActiveDialog) != MsgResult::Yes)
        return false;
    m_entries.erase(m_entries.begin() + m_selected);
    m_selected = -1;
    m_selections.remove(m_shown, text);
    m_unselected[size_t(listIndex(m_shown))].insert(text);
    return true;
}

void ListsDialogModel::accept() {
    putBack();
    for (ListKind kind : kListKinds) {
        PickList& list = m_lists.list(kind);
        const SortedTextSet& working = workingCopy(kind);
        const SortedTextSet& unselected = m_unselected[size_t(listIndex(kind))];
        for (const QByteArray& text : working) {
            // An item deleted and added back would otherwise stay in the list
            // but never be shown by a filter again.
            if (!list.contains(text) || unselected.contains(text))
                m_selections.add(kind, text);
        }
        // Must follow the loop above, which compares against the list's old items.
        list.setItems(working);
    }
}

} // namespace vb
