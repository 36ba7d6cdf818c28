#pragma once
// What the Colors dialog shows and edits: a working copy of the scheme, the
// element selected in the element list and the colour row selected beside it.
// Nothing reaches the scheme before accept().

#include "record/ColorScheme.h"

namespace vb {

class ColorsDialogState {
public:
    // Element 0 selected, its colour row beside it.
    explicit ColorsDialogState(const ColorScheme& scheme);

    const ColorIndexes& working() const { return m_working; }
    int element() const { return m_element; }
    // The palette row of the selected element (0 for an index outside the palette).
    int colorRow() const { return ColorPalette::shownIndex(m_working[size_t(m_element)]); }

    // A click or key in the element list: the colour row follows the element.
    void selectElement(int element);
    // A click or key in the colour list: the selected element takes the colour.
    void selectColor(int row);
    // A template chosen in the load dialog: element 0 is selected again.
    void takeTemplate(const ColorIndexes& indexes);

    // OK: the working copy replaces the scheme.
    void accept(ColorScheme& scheme) const { scheme.setIndexes(m_working); }

private:
    ColorIndexes m_working;
    int m_element = 0;
};

} // namespace vb
