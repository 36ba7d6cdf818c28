/*
 * Runs the filters dialog on copies: construction copies the filter's selections, edits change
 * only the vector of the list on show, and accept writes all the copies back. Edits reach their
 * working copy only through storeSelected, so until choose or accept calls it, workingCopy still
 * gives the shown list's earlier state. Dropping the model without accept leaves the filter as it
 * was.
 */
#include "reports/FiltersDialogModel.h"

#include <algorithm>

namespace vb {

namespace {

// Folding is to upper case, so '_' sorts after the letters. The unsigned result puts bytes above
// 127 after all ASCII.
unsigned char fold(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u >= 'a' && u <= 'z' ? u - ('a' - 'A') : u;
}

int firstOrNone(const std::vector<QByteArray>& v) {
    return v.empty() ? -1 : 0;
}

} // namespace

bool FiltersDialogModel::displayLess(const QByteArray& a, const QByteArray& b) {
    const auto folded = std::lexicographical_compare_three_way(
        a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) { return fold(x) <=> fold(y); });
    if (folded != 0)
        return folded < 0;
    // Texts that differ only in case, such as "Oslo" and "OSLO", tie when folded; this second test
    // gives them a fixed order.
    return SortedTextSet::less(a, b);
}

FiltersDialogModel::FiltersDialogModel(FilterSet& filters, const PickLists& lists)
    : m_filters(filters), m_lists(lists) {
    for (ListKind kind : kListKinds)
        m_working[size_t(listIndex(kind))] = filters.selection(kind);
    show();
}

void FiltersDialogModel::highlightAll(int index) {
    m_allHighlight = index >= 0 && index < int(m_all.size()) ? index : -1;
}

void FiltersDialogModel::highlightSelected(int index) {
    m_selectedHighlight = index >= 0 && index < int(m_selected.size()) ? index : -1;
}

void FiltersDialogModel::show() {
    const auto& items = m_lists.list(m_shown).items();
    m_all.assign(items.begin(), items.end());
    std::sort(m_all.begin(), m_all.end(), displayLess);
    const FilterSelection& working = workingCopy(m_shown);
    m_selected.assign(working.begin(), working.end());
    std::sort(m_selected.begin(), m_selected.end(), displayLess);
    m_allHighlight = firstOrNone(m_all);
    m_selectedHighlight = firstOrNone(m_selected);
}

void FiltersDialogModel::storeSelected() {
    m_working[size_t(listIndex(m_shown))] = FilterSelection(m_selected);
}

void FiltersDialogModel::choose(ListKind kind) {
    // Must come before m_shown changes, since storeSelected writes to the list m_shown names;
    // afterwards it would overwrite the newly chosen list's copy with the old list's items.
    storeSelected();
    m_shown = kind;
    show();
}

bool FiltersDialogModel::add() {
    if (m_allHighlight < 0)
        return false;
    const QByteArray& item = m_all[size_t(m_allHighlight)];
    if (item.isEmpty() || std::find(m_selected.begin(), m_selected.end(), item) != m_selected.end())
        return false;
    const auto at = std::upper_bound(m_selected.begin(), m_selected.end(), item, displayLess);
    // Taken as an index now because the insertion below invalidates the iterator.
    const int place = int(at - m_selected.begin());
    m_selected.insert(at, item);
    // The highlight stays on the same entry: at 2, an insertion at 1 moves it to 3. With nothing
    // highlighted, the new item gets it.
    if (m_selectedHighlight < 0)
        m_selectedHighlight = place;
    else if (m_selectedHighlight >= place)
        ++m_selectedHighlight;
    return true;
}

bool FiltersDialogModel::deleteHighlighted() {
    if (m_selectedHighlight < 0)
        return false;
    m_selected.erase(m_selected.begin() + m_selectedHighlight);
    // The entry after the deleted one moves up under the highlight. Deleting the last of three
    // gives min(2, 1) = 1, and deleting the only one gives -1.
    highlightSelected(std::min(m_selectedHighlight, int(m_selected.size()) - 1));
    return true;
}

void FiltersDialogModel::selectAll() {
    m_selected.clear();
    std::copy_if(m_all.begin(), m_all.end(), std::back_inserter(m_selected),
                 [](const QByteArray& t) { return !t.isEmpty(); });
    m_selectedHighlight = firstOrNone(m_selected);
}

void FiltersDialogModel::unselectAll() {
    m_selected.clear();
    m_selectedHighlight = -1;
}

void FiltersDialogModel::accept() {
    storeSelected();
    for (ListKind kind : kListKinds)
        m_filters.setSelection(kind, workingCopy(kind));
}

} // namespace vb
