/*
 * Moves on to an empty page list, reusing one passOn received.
 */
#include "reports/ReportPages.h"

namespace vb {

void ReportPages::startList() {
    if (passOn) {
        passOn(currentList());
        currentList().truncate(0);
    } else {
        lists.emplace_back();
    }
}

} // namespace vb
