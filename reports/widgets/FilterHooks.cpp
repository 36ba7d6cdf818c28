#include "reports/widgets/FilterHooks.h"

#include "book/AppState.h"
#include "book/widgets/TocPage.h"
#include "reports/widgets/FiltersDialog.h"

namespace vb {

void installFilterHooks(TocPage& toc, AppState& state, HelpService& help) {
    toc.hooks().filters = [&toc, &state, &help] {
        FiltersDialog dialog(state.filters(), state.pickLists(), &help, toc.window());
        if (dialog.exec() != QDialog::Accepted)
            return false;
        // Applied even when nothing changed: OK is how a user asks for it.
        state.applyFilter();
        return true;
    };
}

} // namespace vb
