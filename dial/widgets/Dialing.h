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

class QWidget;

namespace vb {

class MessageService;
class ProgramOptions;

class Dialing {
public:
    // The options and messages are the run's; folder holds modems.inf and
    // is where the current drive's root is looked for; without a modems.inf
    // there, starterFolder's (the one the program ships) is offered.
    Dialing(ProgramOptions& options, MessageService& messages, QString folder,
            QString starterFolder = {});
    ~Dialing();

    // Runs the call dialog on a number (port 1..4).
    void call(const QByteArray& number, int port, QWidget* owner);
    void configureModem(QWidget* owner);

    // Where prefix.lst lives: the root folder of the current drive.
    QString prefixPath() const;
    ModemLink& link() { return m_link; }

private:
    ProgramOptions& m_options;
    MessageService& m_messages;
    QString m_folder;
    QString m_starterFolder;
    DriveMap m_drives;
    QtSerialLine m_line;
    EventLoopClock m_clock;
    ModemLink m_link;
    XdgDesktopLinks m_desktop;
    PhoneApp m_phoneApp{m_desktop};
};

} // namespace vb
