/*
 * Looks up a help text by number or name and shows it modally; an unknown key opens nothing, and
 * show returns once the dialog closes.
 */
#include "record/widgets/HelpDialogs.h"

#include "book/widgets/HelpPopup.h"
#include "record/HelpTexts.h"

namespace vb {

void HelpDialogs::show(const HelpText& help, QWidget* owner) {
    HelpPopup dialog(help, owner, help.popup);
    dialog.exec();
}

void HelpDialogs::open(int helpId, QWidget* owner) {
    if (const HelpText* help = HelpTexts::find(helpId))
        show(*help, owner);
}

void HelpDialogs::open(QByteArrayView name, QWidget* owner) {
    if (const HelpText* help = HelpTexts::find(name))
        show(*help, owner);
}

} // namespace vb
