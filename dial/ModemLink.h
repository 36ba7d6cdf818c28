#pragma once
// The one serial connection to a Hayes-style modem: opens COM1-COM4 (the
// device the drive map gives), sends the configuration, initialization,
// dial and hang-up commands with their escapes and pauses, and closes the
// port. It shows nothing and keeps no timer; the call dialog drives it.
//
// Command strings: "^" and a character of upper-case code 64..95 is that
// code minus 64 (so "^M" is a carriage return); any other "^" is itself;
// each "~" pauses 500 ms while events are handled.

#include "dial/ModemClock.h"
#include "dial/SerialLine.h"
#include "platform/DriveMap.h"

#include <QByteArray>
#include <QByteArrayView>

namespace vb {

class ProgramOptions;

class ModemLink {
public:
    static constexpr int kTildePauseMs = 500;
    static constexpr int kAnswerPauseMs = 200;
    static constexpr int kAnswerReads = 6;
    static constexpr int kAnswerReadMax = 255;
    static constexpr int kHangUpPauseMs = 1000;
    static constexpr int kDtrDropMs = 400;

    // The strings come from options whenever they are used.
    ModemLink(SerialLine& line, ModemClock& clock, const DriveMap& drives,
              const ProgramOptions& options);
    ~ModemLink();
    ModemLink(const ModemLink&) = delete;
    ModemLink& operator=(const ModemLink&) = delete;

    // "COM1" ... "COM4".
    const QByteArray& portName() const { return m_portName; }
    void setPortName(const QByteArray& name) { m_portName = name.left(5); }
    static QByteArray portNameOf(int number) { return "COM" + QByteArray::number(number); }
    // "ATDT" or "ATDP".
    void setDialPrefix(const QByteArray& prefix) { m_dialPrefix = prefix.left(5); }

    bool isOpen() const { return m_line.isOpen(); }
    // False when a port is already open (it stays untouched) or the device
    // cannot be opened.
    bool open();
    // Sends the configuration string, segment by segment ("|"), waiting for
    // "OK" or "ERROR" after each but the last. Once sent, it is not sent
    // again until the string or the port changes.
    bool configure();
    bool initialize();
    // The dial prefix, the number's dialable characters and a carriage
    // return. A number with nothing dialable in it is not sent.
    bool dial(QByteArrayView number);
    // Drops DTR for the hang-up strings "" and "DTR" (any case), otherwise
    // sends the string. With blocking, its "~" pauses block too: for the
    // way out, when events are no longer handled.
    void hangUp(bool blocking = false);
    void close();
    bool send(QByteArrayView command, bool blocking = false);
    // False when a pause that handles events was cut short.
    bool pause(int ms, bool processEvents);

    // Cancel: a running pause ends at once and fails its command; so does
    // every later one until the next open or hang-up.
    void abortPauses();
    bool pausesAborted() const { return m_aborted; }

    bool configurationSent() const { return !m_sentConfig.isNull(); }

    // Digits and commas stay, letters become their telephone-keypad digits
    // (Q and Z have none), everything else goes.
    static QByteArray dialDigits(QByteArrayView number);
    // The keypad digit of a letter; 0 for Q, Z and anything not a letter.
    static char keypadDigit(char letter);

    // What has arrived on the line, for the call dialog's answers.
    QByteArray read(int max) { return m_line.isOpen() ? m_line.read(max) : QByteArray(); }
    void discardInput();
    SerialLine& line() { return m_line; }
    ModemClock& clock() { return m_clock; }

private:
    bool waitForAnswer();

    SerialLine& m_line;
    ModemClock& m_clock;
    const DriveMap& m_drives;
    const ProgramOptions& m_options;
    QByteArray m_portName = "COM2";
    QByteArray m_dialPrefix = "ATDT";
    // The configuration string and port it was last sent with; null while
    // nothing has been sent.
    QByteArray m_sentConfig;
    QByteArray m_sentPort;
    bool m_aborted = false;
};

} // namespace vb
