#pragma once
// The LOAD TEMPLATE dialog of the Colors dialog without its widgets.

#include "record/ColorTemplateList.h"
#include "record/ColorTemplateStore.h"

#include <QByteArray>
#include <optional>
#include <vector>

namespace vb {

// State of the LOAD TEMPLATE dialog: the names in list order and the
// selected row; the dialog is a view over it.
class ColorTemplateLoad {
public:
    // Reads the template file; the first name is selected when there is one.
    explicit ColorTemplateLoad(ColorTemplateStore& store);

    std::vector<QByteArray> names() const;
    int selected() const { return m_selected; } // -1 for none
    void select(int row);

    // Asks, and on Yes removes the selected template and writes the file at
    // once (reporting when it cannot); the first remaining row is selected.
    // True when the row went away.
    bool deleteSelected();

    // The indexes of the selected template for OK; empty with nothing selected.
    std::optional<ColorIndexes> chosen() const;

private:
    ColorTemplateStore& m_store;
    ColorTemplateList m_list;
    int m_selected = -1;
};

} // namespace vb
