/*
 * A signal leaves its handler as one byte, its number, written to one end of a socket pair; a
 * notifier on the other end lets the event loop read it and emit the Qt signal.
 */
#include "book/TerminationSignals.h"

#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace vb {

namespace {

// The handler may only write to the pipe; everything else happens in the loop.
int g_writeFd = -1;

void onSignal(int sig) {
    if (g_writeFd >= 0) {
        const unsigned char byte = static_cast<unsigned char>(sig);
        [[maybe_unused]] const ssize_t n = ::write(g_writeFd, &byte, 1);
    }
}

} // namespace

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent) {}

TerminationSignals::~TerminationSignals() {
    if (m_fds[1] >= 0) {
        // The default actions come back before the descriptor is cleared and closed, so a late
        // signal cannot write to a closed number.
        std::signal(SIGTERM, SIG_DFL);
        std::signal(SIGHUP, SIG_DFL);
        g_writeFd = -1;
        ::close(m_fds[0]);
        ::close(m_fds[1]);
    }
}

bool TerminationSignals::install() {
    // An open write end marks the object as installed; repeated calls change nothing.
    if (m_fds[1] >= 0)
        return true;
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, m_fds) != 0)
        return false;
    ::fcntl(m_fds[1], F_SETFL, O_NONBLOCK);
    // Set before sigaction, or an early signal would be dropped.
    g_writeFd = m_fds[1];
    m_notifier = std::make_unique<QSocketNotifier>(m_fds[0], QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &TerminationSignals::readSignal);

    struct sigaction sa = {};
    sa.sa_handler = onSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGHUP, &sa, nullptr);
    return true;
}

void TerminationSignals::readSignal() {
    unsigned char byte = 0;
    if (::read(m_fds[0], &byte, 1) == 1)
        Q_EMIT terminationRequested(byte);
}

} // namespace vb
