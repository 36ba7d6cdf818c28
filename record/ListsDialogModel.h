#pragma once
// The Lists dialog without its widgets: private working copies of the six
// pick lists, the list box of the list on show (sorted, repeats allowed until
// the list is put back), and the rules of Add, Delete, OK and CANCEL.
//
// Only OK changes the pick lists. Delete, though, takes the text out of the
// filter selection at once, so it stays out even when the dialog is
// cancelled.

#include "core/RecordList.h"
#include "record/ListKind.h"
#include "record/PickListSelections.h"
#include "record/PickLists.h"
#include "record/SortedTextSet.h"

#include <QByteArray>
#include <array>
#include <vector>

namespace vb {

class MessageService;

class ListsDialogModel {
public:
    static constexpr int kNewItemLength = 39; // characters the "New Item:" edit takes

    // records are the shown records of the open book: hidden ones are not
    // asked whether they use an item.
    ListsDialogModel(PickLists& lists, PickListSelections selections, const RecordList& records,
                     MessageService& messages);

    ListKind shownList() const { return m_shown; }
    // The list box, in its own sorted order.
    const std::vector<QByteArray>& entries() const { return m_entries; }
    // -1 when no entry is selected.
    int selected() const { return m_selected; }
    void select(int index);

    // A radio button: the list box goes back into its working copy first.
    void choose(ListKind kind);
    // False (nothing added) for an empty text.
    bool add(QByteArrayView text);
    // False when nothing was deleted: no selection, the item is in use, or No.
    bool deleteSelected();
    // The working copies become the pick lists; new items join the selections,
    // and so does an item deleted here and then added again.
    void accept();

    const SortedTextSet& workingCopy(ListKind kind) const {
        return m_working[size_t(listIndex(kind))];
    }

private:
    void putBack();
    void fill();

    PickLists& m_lists;
    PickListSelections m_selections;
    const RecordList& m_records;
    MessageService& m_messages;
    std::array<SortedTextSet, kListKindCount> m_working;
    // What Delete took out of each selection.
    std::array<SortedTextSet, kListKindCount> m_unselected;
    ListKind m_shown = ListKind::City;
    std::vector<QByteArray> m_entries;
    int m_selected = -1;
};

} // namespace vb
