#include "dial/widgets/Dialing.h"

#include "book/AppState.h"
#include "book/widgets/TocPage.h"
#include "dial/ModemList.h"
#include "dial/PrefixList.h"
#include "dial/widgets/CallDialog.h"
#include "dial/widgets/ModemDialog.h"
#include "dial/widgets/PhoneAppButton.h"
#include "platform/DriveRoot.h"
#include "record/widgets/DetailPageRunner.h"
#include "record/widgets/HelpDialogs.h"

#include <QDir>
#include <QPointer>

namespace vb {

Dialing::Dialing(AppState& state)
    : m_state(state), m_drives(DriveMap::standard()),
      m_link(m_line, m_clock, m_drives, state.options()) {}

Dialing::~Dialing() {
    m_link.close();
}

QString Dialing::prefixPath() const {
    return driveRootFile(m_drives, m_state.directory().absolutePath(), PrefixList::kFileName);
}

void Dialing::call(const QByteArray& number, int port, QWidget* owner) {
    // On the heap: the owner may go first when the program is told to end.
    QPointer<CallDialog> dialog = new CallDialog(m_link, m_state.messages(), m_state.options(),
                                                 prefixPath(), number, port, owner);
    PhoneAppButton::add(*dialog, m_phoneApp, m_state.messages(),
                        [d = dialog.data()](const HelpText& help) { HelpDialogs::show(help, d); });
    dialog->exec();
    delete dialog.data();
}

void Dialing::configureModem(QWidget* owner) {
    ModemDialog dialog(m_state.options(), m_state.starterFilePath(ModemList::kFileName), owner);
    dialog.exec();
}

std::unique_ptr<Dialing> installDialing(AppState& state, TocPage& toc, DetailPageRunner& detail) {
    auto dialing = std::make_unique<Dialing>(state);
    Dialing* d = dialing.get();
    toc.hooks().call = [d, &state, &toc](const QByteArray& number) {
        d->call(number, state.options().portNumber(), &toc);
    };
    toc.hooks().configureModem = [d](QWidget* owner) { d->configureModem(owner); };
    detail.hooks().call = [d](const QByteArray& number, int port, QWidget* owner) {
        d->call(number, port, owner);
    };
    return dialing;
}

} // namespace vb
