#pragma once
// The filters dialog without its widgets: a working copy of each of the six
// selections, the two list boxes of the list on show ("All Items:" holds the
// pick list, "Selected Items:" the working copy), their highlighted entries,
// and the rules of Add, Delete, Select All, Unselect All and OK. Both list
// boxes sort without regard to letter case, as the user reads them; the
// selections themselves stay exact.

#include "reports/FilterSet.h"

#include <QByteArray>
#include <array>
#include <vector>

namespace vb {

class FiltersDialogModel {
public:
    FiltersDialogModel(FilterSet& filters, const PickLists& lists);

    ListKind shownList() const { return m_shown; }
    const std::vector<QByteArray>& allItems() const { return m_all; }
    const std::vector<QByteArray>& selectedItems() const { return m_selected; }
    // -1 when nothing is highlighted.
    int allHighlight() const { return m_allHighlight; }
    int selectedHighlight() const { return m_selectedHighlight; }
    void highlightAll(int index);
    void highlightSelected(int index);

    // A radio button: the selected items go back into their working copy first.
    void choose(ListKind kind);
    // The highlighted item of All Items joins Selected Items unless it is
    // there already; false when nothing changed.
    bool add();
    // False when nothing is highlighted.
    bool deleteHighlighted();
    void selectAll();
    void unselectAll();
    // The working copies become the filter's selections.
    void accept();

    const FilterSelection& workingCopy(ListKind kind) const {
        return m_working[size_t(listIndex(kind))];
    }

    // The list boxes' order: ASCII letters folded, then plain byte order.
    static bool displayLess(const QByteArray& a, const QByteArray& b);

private:
    void storeSelected();
    void show();

    FilterSet& m_filters;
    const PickLists& m_lists;
    std::array<FilterSelection, kListKindCount> m_working;
    ListKind m_shown = ListKind::City;
    std::vector<QByteArray> m_all;
    std::vector<QByteArray> m_selected;
    int m_allHighlight = -1;
    int m_selectedHighlight = -1;
};

} // namespace vb
