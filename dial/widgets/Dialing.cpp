/*
 * Keeps the modem link and the phone app for the program's run and opens the two modal dialogs
 * that use or configure dialling. Each call() builds a new CallDialog over the same link, adds the
 * phone app button to it and waits until it closes.
 */
#include "dial/widgets/Dialing.h"

#include "core/FileLookup.h"
#include "dial/ModemList.h"
#include "dial/PrefixList.h"
#include "dial/widgets/CallDialog.h"
#include "dial/widgets/ModemDialog.h"
#include "dial/widgets/PhoneAppButton.h"
#include "platform/DriveRoot.h"
#include "record/widgets/HelpDialogs.h"

#include <QPointer>

namespace vb {

// The link takes the line, the clock and the drives, so these members have to stay declared before
// it.
Dialing::Dialing(ProgramOptions& options, MessageService& messages, QString folder,
                 QString starterFolder)
    : m_options(options), m_messages(messages), m_folder(std::move(folder)),
      m_starterFolder(std::move(starterFolder)), m_drives(DriveMap::standard()),
      m_link(m_line, m_clock, m_drives, options) {}

Dialing::~Dialing() {
    m_link.close();
}

QString Dialing::prefixPath() const {
    return driveRootFile(m_drives, m_folder, PrefixList::kFileName);
}

void Dialing::call(const QByteArray& number, int port, QWidget* owner) {
    // On the heap: the owner may go first when the program is told to end.
    QPointer<CallDialog> dialog =
        new CallDialog(m_link, m_messages, m_options, prefixPath(), number, port, owner);
    PhoneAppButton::add(*dialog, m_phoneApp, m_messages,
                        [d = dialog.data()](const HelpText& help) { HelpDialogs::show(help, d); });
    dialog->exec();
    // If the owner has already deleted the dialog, the QPointer is null and the delete does
    // nothing.
    delete dialog.data();
}

void Dialing::configureModem(QWidget* owner) {
    ModemDialog dialog(m_options,
                       lookUpStarterFile(m_folder, m_starterFolder, ModemList::kFileName), owner);
    dialog.exec();
}

} // namespace vb
