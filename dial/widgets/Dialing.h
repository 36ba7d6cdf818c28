#pragma once
// Dialling for the running program: the one modem link on the serial port,
// the call dialog behind the record menu's Call items and the detail page's
// dial buttons, and the modem dialog behind the Options dialog's Configure
// Modem.

#include "dial/EventLoopClock.h"
#include "dial/ModemLink.h"
#include "dial/PhoneApp.h"
#include "dial/widgets/QtSerialLine.h"
#include "platform/DriveMap.h"

#include <QByteArray>
#include <QString>
#include <memory>

class QWidget;

namespace vb {

class AppState;
class DetailPageRunner;
class TocPage;

class Dialing {
public:
    explicit Dialing(AppState& state);
    ~Dialing();

    // Runs the call dialog on a number (port 1..4).
    void call(const QByteArray& number, int port, QWidget* owner);
    void configureModem(QWidget* owner);

    // Where prefix.lst lives: the root folder of the current drive.
    QString prefixPath() const;
    ModemLink& link() { return m_link; }

private:
    AppState& m_state;
    DriveMap m_drives;
    QtSerialLine m_line;
    EventLoopClock m_clock;
    ModemLink m_link;
    XdgDesktopLinks m_desktop;
    PhoneApp m_phoneApp{m_desktop};
};

// Hooks the call and modem dialogs into both pages; the result lives as
// long as they do.
std::unique_ptr<Dialing> installDialing(AppState& state, TocPage& toc, DetailPageRunner& detail);

} // namespace vb
