#pragma once
// The program's help dialogs: every one but the calendar's is shown as the
// cyan help popup, modal to the window of the control that asked.

#include "controls/HelpPopup.h"
#include "controls/HelpService.h"

namespace vb {

struct HelpText;

class HelpDialogs : public HelpService {
public:
    void open(int helpId, QWidget* owner) override;
    void open(QByteArrayView name, QWidget* owner) override;

    static void show(const HelpText& help, QWidget* owner);
    // What the help popup shows of a help text.
    static HelpPopup::Content content(const HelpText& help);
};

} // namespace vb
