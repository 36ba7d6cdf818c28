/*
 * Moves m_first in steps of 28, so that it stays on the start of a screen.
 */
#include "core/TocPaging.h"

#include <algorithm>

namespace vb {

void TocPaging::toLast(int count) {
    // 57 records give 56 - 0 = 56, a last screen with one record; 56 give 55 - 27 = 28.
    m_first = std::max(0, (count - 1) - ((count - 1) % kPerScreen));
    if (count <= 0)
        m_first = 0;
}

void TocPaging::pageUp() {
    if (m_first >= kPerScreen)
        m_first -= kPerScreen;
}

void TocPaging::pageDown(int count) {
    if (!canPageDown(count))
        return;
    if (m_first + kPerScreen <= count)
        m_first += kPerScreen;
}

void TocPaging::beforeDelete(int p, int count) {
    // Deleting the only record on the last screen would leave it blank, so the screen before is
    // shown.
    if (p == m_first && m_first > 0 && p == count - 1)
        m_first -= kPerScreen;
}

int TocPaging::recordOnButton(int k, int count) const {
    const int p = m_first + k;
    return (k >= 0 && k < kPerScreen && p < count) ? p : -1;
}

int TocPaging::clickPosition(int k, int count) const {
    return std::min(m_first + k, count);
}

} // namespace vb
