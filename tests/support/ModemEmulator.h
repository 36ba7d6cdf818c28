#pragma once
// A Hayes-style modem on a pseudo-terminal, for tests that dial through a
// real serial port. It keeps every byte it receives with the time it came,
// and answers each command line (ended by a carriage return) from a script:
// an echo, result words, nothing, a reply in two parts, or an endless
// stream. It keeps its own end of the line open, so the program may close
// and reopen the port as often as it likes, until a reply makes it go away
// as an unplugged modem does: both its ends of the line close.

#include <QByteArray>
#include <QList>
#include <QString>
#include <atomic>
#include <deque>
#include <mutex>
#include <termios.h>
#include <thread>

namespace vb::test {

class ModemEmulator {
public:
    struct Reply {
        bool echo = false; // the command line and a carriage return first
        QByteArray text;   // then this at once
        QByteArray later;  // and this laterMs after
        int laterMs = 0;
        int repeatMs = 0;    // text again every repeatMs, until the next command
        bool vanish = false; // then the modem is gone
    };
    static Reply ok() { return {true, "\r\nOK\r\n", {}, 0, 0}; }
    static Reply echoOnly() { return {true, {}, {}, 0, 0}; }
    static Reply words(const QByteArray& w) { return {false, "\r\n" + w + "\r\n", {}, 0, 0}; }
    static Reply gone() { return {false, {}, {}, 0, 0, true}; }

    struct Timed {
        qint64 ms;
        QByteArray text;
    };

    ModemEmulator();
    ~ModemEmulator();
    ModemEmulator(const ModemEmulator&) = delete;
    ModemEmulator& operator=(const ModemEmulator&) = delete;

    bool isOpen() const { return m_master >= 0 && !m_gone; }
    // The device the program opens.
    const QString& device() const { return m_slavePath; }
    // Makes COMn of a drive map's dosdevices folder this modem.
    bool linkAs(const QString& dosdevices, int com) const;

    // The reply to the next command line without one; later lines get the
    // default reply (the echo and OK).
    void push(const Reply& reply);
    void setDefault(const Reply& reply);

    // Milliseconds since the emulator started.
    qint64 now() const;
    QByteArray received() const;
    // Each byte received, with its time.
    QList<Timed> receivedBytes() const;
    // Every command line, with the time of its carriage return.
    QList<Timed> lines() const;
    // Every reply sent, with its time.
    QList<Timed> sent() const;
    bool waitForLines(int count, int ms) const;
    // The line settings as the program left them.
    termios settings() const;

private:
    void loop();
    void send(const QByteArray& bytes);

    int m_master = -1;
    int m_slave = -1;
    QString m_slavePath;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_gone{false};
    std::thread m_thread;
    qint64 m_start = 0;

    mutable std::mutex m_mutex;
    std::deque<Reply> m_script;
    Reply m_default = ok();
    QList<Timed> m_bytes;
    QList<Timed> m_lines;
    QList<Timed> m_sent;
};

} // namespace vb::test
