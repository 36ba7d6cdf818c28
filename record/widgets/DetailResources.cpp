#include "record/widgets/DetailResources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE must be used outside any namespace.
static void registerDetailResources() {
    Q_INIT_RESOURCE(detail);
}

namespace vb {
void initDetailResources() {
    static const bool done = [] {
        registerDetailResources();
        return true;
    }();
    (void)done;
}
} // namespace vb
