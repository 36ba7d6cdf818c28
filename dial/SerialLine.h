#pragma once
// The serial line the modem hangs on, as the modem link needs it. The
// program's line is a serial port device; tests use a recording fake.

#include <QByteArray>
#include <QString>
#include <functional>

namespace vb {

class SerialLine {
public:
    virtual ~SerialLine() = default;

    // Opens the device at 1200 baud, 8 data bits, no parity, 1 stop bit, with
    // a 1024-byte read buffer. False when it cannot be opened.
    virtual bool open(const QString& device) = 0;
    virtual bool isOpen() const = 0;
    virtual void close() = 0;
    // Writes one byte and waits until the device has taken it; false when the
    // write failed.
    virtual bool writeByte(char byte) = 0;
    // A device without a DTR line (a pseudo-terminal) counts as done.
    virtual bool setDtr(bool on) = 0;
    // At most max of the bytes that have arrived; fewer on a read error.
    virtual QByteArray read(int max) = 0;
    // Drops the bytes that have arrived and not been read.
    virtual void discardInput() = 0;
    // Called whenever bytes arrive.
    virtual void setArrivalHandler(std::function<void()> handler) = 0;
    // Called when the device goes away while open (a modem unplugged, the
    // other end of the line closed); the line is closed by then.
    virtual void setLossHandler(std::function<void()> handler) = 0;
};

} // namespace vb
