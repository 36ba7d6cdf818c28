#pragma once
// One of the three small buttons beside the telephone numbers of the record
// page: a handset face with the digit that is also its Alt key.

#include "controls/HelpButton.h"

namespace vb {

class DialButton : public HelpButton {
    Q_OBJECT
public:
    using HelpButton::HelpButton;

protected:
    void paintEvent(QPaintEvent*) override;
};

} // namespace vb
