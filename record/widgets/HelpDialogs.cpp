/*
 * Looks a help text up by id or name, copies it into the popup's content and runs the popup until
 * it is closed. An id or name that finds no text opens nothing.
 */
#include "record/widgets/HelpDialogs.h"

#include "record/HelpTexts.h"

namespace vb {

HelpPopup::Content HelpDialogs::content(const HelpText& help) {
    HelpPopup::Content c{help.id, QByteArray(help.name), QByteArray(help.caption), {}};
    // A paragraph with no right part holds a null pointer there, passed on as an empty array.
    for (const HelpParagraph& p : help.paragraphs)
        c.paragraphs.append({QByteArray(p.text), p.right ? QByteArray(p.right) : QByteArray()});
    return c;
}

void HelpDialogs::show(const HelpText& help, QWidget* owner) {
    HelpPopup dialog(content(help), owner, help.popup);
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
