#pragma once
// Opens the small help dialog of a control: by its help resource (a control
// id) or by a dialog's name ("LIST_HLP", …), modal to the owner's window.
// Pages hold one; tests put a recording one in its place.

#include <QByteArrayView>

class QWidget;

namespace vb {

class HelpService {
public:
    virtual ~HelpService() = default;
    virtual void open(int helpId, QWidget* owner) = 0;
    virtual void open(QByteArrayView name, QWidget* owner) = 0;
};

} // namespace vb
