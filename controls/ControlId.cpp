/*
 * Keeps a control's help id in a dynamic property; an unset one reads as 0.
 */
#include "controls/ControlId.h"

namespace vb {

void setHelpId(QWidget* control, int helpId) {
    control->setProperty(kHelpIdProperty, helpId);
}

int helpId(const QObject* control) {
    const QVariant v = control->property(kHelpIdProperty);
    return v.isValid() ? v.toInt() : 0;
}

} // namespace vb
