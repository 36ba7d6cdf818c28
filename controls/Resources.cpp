/*
 * Registers the vellbook resources on the first call; the macro must expand outside any namespace.
 */
#include "controls/Resources.h"

#include <QtGlobal>

static void initVellbookResources() {
    Q_INIT_RESOURCE(vellbook);
}

namespace vb {
void initResources() {
    static const bool done = [] {
        initVellbookResources();
        return true;
    }();
    (void)done;
}
} // namespace vb
