/*
 * Lets the dialling code run without a modem and without real waiting by implementing its clock,
 * line and timer interfaces in memory. The line holds a reference to a clock and stamps each byte
 * and DTR change with its time, so that clock must outlive the line. Pauses and advance() move the
 * clock, but the timer is not tied to it and ends only through fire(). A test plays the modem with
 * deliver(), queue() and vanish(), and uses the onPause and onWrite hooks to act in the middle of
 * a command.
 */
#pragma once
// Stand-ins for the serial line, the modem clock and the call dialog's timer:
// time moves only when something pauses, and every byte written is kept
// with the time it was written at.

#include "dial/DialTimer.h"
#include "dial/ModemClock.h"
#include "dial/SerialLine.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>

namespace vb::test {

class FakeClock : public ModemClock {
public:
    struct Pause {
        qint64 at;
        int ms;
        bool processing;
    };

    qint64 now() const override { return m_now; }
    bool pauseProcessing(int ms) override {
        m_pauses.append({m_now, ms, true});
        // While quitting, the pause is still recorded, but time stands still and the hook does not
        // run.
        if (m_quitting)
            return false;
        m_now += ms;
        // Whatever the user does while the pause lets events through.
        m_inPause = true;
        // Cleared before the hook runs, so only an interrupt from within this pause makes it
        // return false.
        m_interrupted = false;
        if (onPause)
            onPause(ms);
        m_inPause = false;
        return !m_interrupted;
    }
    // No hook runs and nothing can cut this pause short; quitting does not affect it either.
    void pauseBlocking(int ms) override {
        m_pauses.append({m_now, ms, false});
        m_now += ms;
    }
    // Outside a processing pause this has no effect and is not remembered for the next one.
    void interrupt() override {
        if (m_inPause)
            m_interrupted = true;
    }
    void advance(qint64 ms) { m_now += ms; }
    void setQuitting(bool q) { m_quitting = q; }

    const QList<Pause>& pauses() const { return m_pauses; }
    std::function<void(int ms)> onPause;

private:
    qint64 m_now = 0;
    bool m_inPause = false;
    bool m_interrupted = false;
    bool m_quitting = false;
    QList<Pause> m_pauses;
};

class FakeLine : public SerialLine {
public:
    struct Written {
        qint64 at;
        char byte;
    };
    struct Dtr {
        qint64 at;
        bool on;
    };

    explicit FakeLine(const ModemClock& clock) : m_clock(clock) {}

    bool open(const QString& device) override {
        ++m_opens;
        m_device = device;
        // A refused open still counts in opens() and still records the device.
        m_open = m_canOpen;
        return m_open;
    }
    bool isOpen() const override { return m_open; }
    void close() override {
        m_open = false;
        ++m_closes;
    }
    bool writeByte(char byte) override {
        // The limit counts bytes kept, not calls: failFrom(13) accepts 13 bytes and refuses the
        // next. clearWritten() starts the count again, and -1 means no limit.
        if (m_failAt >= 0 && m_written.size() >= m_failAt)
            return false;
        m_written.append({m_clock.now(), byte});
        // Called after the byte is stored, so the hook already finds it in written().
        if (onWrite)
            onWrite(byte);
        return true;
    }
    bool setDtr(bool on) override {
        m_dtr.append({m_clock.now(), on});
        return true;
    }
    QByteArray read(int max) override {
        // What exceeds max stays queued for the next read.
        const QByteArray out = m_incoming.left(max);
        m_incoming.remove(0, out.size());
        return out;
    }
    void discardInput() override { m_incoming.clear(); }
    void setArrivalHandler(std::function<void()> handler) override {
        m_handler = std::move(handler);
    }
    void setLossHandler(std::function<void()> handler) override {
        m_lossHandler = std::move(handler);
    }
    // The modem goes away: the line closes and the handler hears of it.
    void vanish() {
        // The line closes first, so the handler already sees isOpen() as false.
        close();
        if (m_lossHandler)
            m_lossHandler();
    }

    // The modem says something; the handler hears of it.
    void deliver(const QByteArray& bytes) {
        // The bytes are queued before the handler runs, so it can read them at once.
        m_incoming += bytes;
        if (m_handler)
            m_handler();
    }
    // Bytes waiting without anybody being told.
    void queue(const QByteArray& bytes) { m_incoming += bytes; }

    QByteArray written() const {
        QByteArray out;
        for (const Written& w : m_written)
            out += w.byte;
        return out;
    }
    const QList<Written>& writes() const { return m_written; }
    const QList<Dtr>& dtr() const { return m_dtr; }
    void clearWritten() { m_written.clear(); }
    const QString& device() const { return m_device; }
    int opens() const { return m_opens; }
    int closes() const { return m_closes; }
    const QByteArray& incoming() const { return m_incoming; }
    void setCanOpen(bool can) { m_canOpen = can; }
    // Writes from this many bytes on fail.
    void failFrom(qsizetype n) { m_failAt = n; }

    std::function<void(char)> onWrite;

private:
    const ModemClock& m_clock;
    bool m_open = false;
    bool m_canOpen = true;
    QString m_device;
    int m_opens = 0;
    int m_closes = 0;
    qsizetype m_failAt = -1;
    QList<Written> m_written;
    QList<Dtr> m_dtr;
    QByteArray m_incoming;
    std::function<void()> m_handler;
    std::function<void()> m_lossHandler;
};

class FakeTimer : public DialTimer {
public:
    void start(int ms) override {
        m_active = true;
        m_interval = ms;
        // Restarts are recorded too, so starts() gives the whole history of waits.
        m_starts.append(ms);
    }
    // The interval is kept, and interval() still tells the last wait after a stop.
    void stop() override { m_active = false; }
    bool isActive() const override { return m_active; }
    void setHandler(std::function<void()> handler) override { m_handler = std::move(handler); }

    int interval() const { return m_interval; }
    const QList<int>& starts() const { return m_starts; }
    // The wait is over; false when the timer was not running.
    bool fire() {
        if (!m_active)
            return false;
        // Cleared before the handler runs, because the handler may start the timer again; clearing
        // it afterwards would lose that new wait.
        m_active = false;
        if (m_handler)
            m_handler();
        return true;
    }

private:
    bool m_active = false;
    int m_interval = 0;
    QList<int> m_starts;
    std::function<void()> m_handler;
};

} // namespace vb::test
