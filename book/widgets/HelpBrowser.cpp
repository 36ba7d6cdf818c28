#include "book/widgets/HelpBrowser.h"

namespace vb {

HelpBrowser::HelpBrowser(QWidget* parent) : QTextBrowser(parent) {}

bool HelpBrowser::focusNextPrevChild(bool next) {
    // The browser keeps the focus when it moved it to a link.
    const bool moved = QTextBrowser::focusNextPrevChild(next);
    if (moved && hasFocus() && !textCursor().charFormat().anchorHref().isEmpty())
        Q_EMIT linkReached();
    return moved;
}

} // namespace vb
