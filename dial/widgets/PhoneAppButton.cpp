/*
 * Adds a button to a call dialog that sends its number to the phone app instead of the modem, and
 * shows a warning when that fails. The help for the button comes through an event filter, because
 * a disabled button must be able to explain itself too.
 */
#include "dial/widgets/PhoneAppButton.h"

#include "dial/PhoneApp.h"
#include "dial/widgets/CallDialog.h"
#include "platform/MessageService.h"
#include "record/HelpTexts.h"

#include <QMouseEvent>
#include <QPushButton>

namespace vb {

namespace {

constexpr HelpParagraph kParagraphs[] = {
    {"Hands the number to the phone app of your desktop (a softphone, or a mobile phone paired "
     "with the computer) instead of dialling it through the modem."},
    {"The number goes without the prefix you used for the modem, as a telephone link: a "
     "leading + with its country code, an extension and the * and # of service codes stay."},
    {"The button is available only when a program for telephone links is set up on your "
     "desktop."},
};

// A disabled button gets no context menu event, but its filters still see
// the mouse: there the right button's release stands for it.
class RightClickHelp : public QObject {
public:
    // The button is the parent, so the filter is deleted together with it.
    RightClickHelp(QPushButton* button, PhoneAppButton::ShowHelp show)
        : QObject(button), m_button(button), m_show(std::move(show)) {}

    bool eventFilter(QObject*, QEvent* e) override {
        const bool menu = e->type() == QEvent::ContextMenu;
        // Only a disabled button counts the release; an enabled one gets the context menu event,
        // and counting both would show the help twice.
        const bool disabledClick = !m_button->isEnabled() &&
                                   e->type() == QEvent::MouseButtonRelease &&
                                   static_cast<QMouseEvent*>(e)->button() == Qt::RightButton;
        if (!menu && !disabledClick)
            return false;
        m_show(PhoneAppButton::help());
        return true;
    }

private:
    QPushButton* m_button;
    PhoneAppButton::ShowHelp m_show;
};

} // namespace

const HelpText& PhoneAppButton::help() {
    static constexpr HelpText text{kId, nullptr, "PHONE APP", kParagraphs, true};
    return text;
}

void PhoneAppButton::add(CallDialog& dialog, PhoneApp& app, MessageService& messages,
                         ShowHelp showHelp) {
    QPushButton* button =
        dialog.addButton(QStringLiteral("&Phone app"), kId, [&dialog, &app, &messages] {
            // The number is read at the click, so later edits count. The app and the messages are
            // held by reference and must outlive the dialog.
            const QByteArray problem = app.call(dialog.model().numberWithoutPrefixes());
            if (!problem.isEmpty())
                messages.show(problem, "Warning", MsgStyle::IconExclamation,
                              MsgOwner::ActiveDialog);
        });
    // The desktop is asked once, as the button is added; a handler set up while the dialog is open
    // does not enable it.
    dialog.setButtonAvailable(kId, app.available());
    auto* filter = new RightClickHelp(button, std::move(showHelp));
    button->installEventFilter(filter);
}

} // namespace vb
