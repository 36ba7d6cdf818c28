/*
 * Edits a private copy of the scheme's indexes; out-of-range elements and rows are ignored, which
 * keeps m_element a valid index into m_working for later reads and writes.
 */
#include "record/ColorsDialogState.h"

namespace vb {

ColorsDialogState::ColorsDialogState(const ColorScheme& scheme) : m_working(scheme.indexes()) {}

void ColorsDialogState::selectElement(int element) {
    if (element >= 0 && element < ColorScheme::kElementCount)
        m_element = element;
}

void ColorsDialogState::selectColor(int row) {
    if (row >= 0 && row < ColorPalette::kCount)
        m_working[size_t(m_element)] = row;
}

void ColorsDialogState::takeTemplate(const ColorIndexes& indexes) {
    m_working = indexes;
    m_element = 0;
}

} // namespace vb
