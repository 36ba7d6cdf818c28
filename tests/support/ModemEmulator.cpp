/*
 * Plays a modem on a pseudo-terminal: a program opens the slave end, and a thread reads the master
 * end and answers. The constructor prepares the pair and starts loop(), which takes the next Reply
 * from m_script at each carriage return, or m_default once the script is used up. m_mutex guards
 * the script and the records of traffic, which tests get as copies. The descriptors are closed by
 * loop() when a reply vanishes, otherwise by the destructor after the thread has ended.
 */
#include "tests/support/ModemEmulator.h"

#include <QFile>
#include <QThread>

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

namespace vb::test {

namespace {
qint64 steadyMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}
} // namespace

ModemEmulator::ModemEmulator() : m_start(steadyMs()) {
    // Not inherited by the programs a test starts: the line must go when
    // the emulator lets go of it.
    m_master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    // Without a terminal no thread is started and the slave path stays unset.
    if (m_master < 0)
        return;
    if (grantpt(m_master) != 0 || unlockpt(m_master) != 0) {
        ::close(m_master);
        m_master = -1;
        return;
    }
    m_slavePath = QString::fromLocal8Bit(ptsname(m_master));
    // Kept open for the emulator's whole life: on Linux the master reports a hangup once no slave
    // is open, which would happen whenever the program closed its port.
    m_slave = ::open(ptsname(m_master), O_RDWR | O_NOCTTY | O_CLOEXEC);
    // Raw at once: a line that echoes would send the modem's replies back
    // to it before the program has opened the port.
    termios t{};
    tcgetattr(m_slave, &t);
    cfmakeraw(&t);
    tcsetattr(m_slave, TCSANOW, &t);
    // A full line then makes write fail with EAGAIN, which send() waits out, instead of blocking
    // the thread.
    fcntl(m_master, F_SETFL, fcntl(m_master, F_GETFL) | O_NONBLOCK);
    m_thread = std::thread([this] { loop(); });
}

ModemEmulator::~ModemEmulator() {
    // The thread must end before the descriptors are closed. After m_gone they are closed already,
    // and their numbers may belong to something else.
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
    if (m_gone)
        return;
    if (m_slave >= 0)
        ::close(m_slave);
    if (m_master >= 0)
        ::close(m_master);
}

bool ModemEmulator::linkAs(const QString& dosdevices, int com) const {
    const QString link = dosdevices + QStringLiteral("/com") + QString::number(com);
    // QFile::link does not replace an existing entry, so an old link has to go first.
    QFile::remove(link);
    return QFile::link(m_slavePath, link);
}

void ModemEmulator::push(const Reply& reply) {
    std::lock_guard lock(m_mutex);
    m_script.push_back(reply);
}

void ModemEmulator::setDefault(const Reply& reply) {
    std::lock_guard lock(m_mutex);
    m_default = reply;
}

qint64 ModemEmulator::now() const {
    return steadyMs() - m_start;
}

QByteArray ModemEmulator::received() const {
    std::lock_guard lock(m_mutex);
    QByteArray out;
    for (const Timed& t : m_bytes)
        out += t.text;
    return out;
}

QList<ModemEmulator::Timed> ModemEmulator::receivedBytes() const {
    std::lock_guard lock(m_mutex);
    return m_bytes;
}

QList<ModemEmulator::Timed> ModemEmulator::lines() const {
    std::lock_guard lock(m_mutex);
    return m_lines;
}

QList<ModemEmulator::Timed> ModemEmulator::sent() const {
    std::lock_guard lock(m_mutex);
    return m_sent;
}

bool ModemEmulator::waitForLines(int count, int ms) const {
    const qint64 end = now() + ms;
    while (now() < end) {
        if (lines().size() >= count)
            return true;
        QThread::msleep(10);
    }
    // Looks once more, for a line that came during the last sleep.
    return lines().size() >= count;
}

termios ModemEmulator::settings() const {
    termios t{};
    if (!m_gone)
        tcgetattr(m_slave, &t);
    return t;
}

void ModemEmulator::send(const QByteArray& bytes) {
    if (bytes.isEmpty())
        return;
    // The terminal may take only part of the bytes at a time. The lock is taken after the writing,
    // so a slow reader at the other end does not hold up the tests' queries.
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(m_master, bytes.constData() + done, size_t(bytes.size() - done));
        if (n > 0)
            done += n;
        else if (errno == EAGAIN)
            QThread::msleep(1);
        else
            break;
    }
    std::lock_guard lock(m_mutex);
    m_sent.append({now(), bytes});
}

void ModemEmulator::loop() {
    QByteArray line;
    QByteArray later;
    qint64 laterAt = 0;
    QByteArray stream;
    int streamMs = 0;
    qint64 streamAt = 0;
    while (!m_stop && !m_gone) {
        // The wait is 2 ms at most, so that m_stop and the replies due later are looked at even
        // when nothing arrives.
        pollfd p{m_master, POLLIN, 0};
        ::poll(&p, 1, 2);
        char buf[256];
        const ssize_t n = (p.revents & POLLIN) ? ::read(m_master, buf, sizeof buf) : 0;
        for (ssize_t i = 0; i < n; ++i) {
            const qint64 at = now();
            {
                std::lock_guard lock(m_mutex);
                m_bytes.append({at, QByteArray(1, buf[i])});
            }
            // Only a carriage return ends a line. A line feed is kept as an ordinary byte:
            // "AT\r\nATZ\r" gives "AT" and then "\nATZ".
            if (buf[i] != '\r') {
                line += buf[i];
                continue;
            }
            Reply reply;
            {
                std::lock_guard lock(m_mutex);
                m_lines.append({at, line});
                if (m_script.empty()) {
                    reply = m_default;
                } else {
                    reply = m_script.front();
                    m_script.pop_front();
                }
            }
            // Outside the lock above, because send() takes m_mutex itself.
            send((reply.echo ? line + '\r' : QByteArray()) + reply.text);
            if (reply.vanish) {
                // Only this thread touches the descriptors until it ends.
                ::close(m_slave);
                ::close(m_master);
                m_gone = true;
                return;
            }
            // A new line replaces what the previous reply still had to send, both its later text
            // and its repetition. The times run from the carriage return, not from the end of
            // sending.
            later = reply.later;
            laterAt = at + reply.laterMs;
            stream = reply.repeatMs > 0 ? reply.text : QByteArray();
            streamMs = reply.repeatMs;
            streamAt = at + streamMs;
            line.clear();
        }
        const qint64 t = now();
        if (!later.isEmpty() && t >= laterAt) {
            send(later);
            later.clear();
        }
        if (!stream.isEmpty() && t >= streamAt) {
            send(stream);
            // Counted from now, so a delayed round is not made up for by a burst.
            streamAt = t + streamMs;
        }
    }
}

} // namespace vb::test
