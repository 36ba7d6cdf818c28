#pragma once
// Every control of a dialog keeps its numeric id in the dynamic property
// "ctlId": help dialogs and bitmaps are found by it, and so are controls.

#include <QObject>
#include <QVariant>
#include <QWidget>

namespace vb {

inline constexpr const char* kControlIdProperty = "ctlId";
inline constexpr const char* kHelpIdProperty = "helpId";

inline void setControlId(QObject* control, int id) {
    control->setProperty(kControlIdProperty, id);
}

// 0 for an object without an id.
inline int controlId(const QObject* control) {
    const QVariant v = control->property(kControlIdProperty);
    return v.isValid() ? v.toInt() : 0;
}

// The help dialog a right click on the control (or F1 while it has the
// focus) opens, 0 for none. The program's Accessibility makes the help's
// one sentence the control's description for screen readers.
void setHelpId(QWidget* control, int helpId);
int helpId(const QObject* control);

// The first control under root with this id, nullptr when there is none.
template <typename T = QWidget> T* findControl(const QObject* root, int id) {
    const auto list = root->findChildren<T*>();
    for (T* w : list) {
        if (controlId(w) == id)
            return w;
    }
    return nullptr;
}

} // namespace vb
