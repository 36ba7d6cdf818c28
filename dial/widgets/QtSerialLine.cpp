#include "dial/widgets/QtSerialLine.h"

#include <poll.h>

namespace vb {

QtSerialLine::QtSerialLine() {
    QObject::connect(&m_port, &QSerialPort::readyRead, [this] {
        if (m_handler)
            m_handler();
    });
    QObject::connect(&m_port, &QSerialPort::errorOccurred,
                     [this](QSerialPort::SerialPortError e) { failed(e); });
}

void QtSerialLine::failed(QSerialPort::SerialPortError error) {
    // A device that went away stays readable for good: left open, the port
    // would wake the program again at once, for as long as it stays open.
    // Any other read error is the bytes' own and passes.
    if (!m_port.isOpen())
        return;
    if (error != QSerialPort::ResourceError && !(error == QSerialPort::ReadError && hungUp()))
        return;
    close();
    if (m_lossHandler)
        m_lossHandler();
}

bool QtSerialLine::hungUp() const {
    // The end of the file on a serial device: its other end has gone.
    pollfd p{int(m_port.handle()), POLLIN, 0};
    return ::poll(&p, 1, 0) > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL));
}

bool QtSerialLine::open(const QString& device) {
    m_port.setPortName(device);
    m_port.setBaudRate(QSerialPort::Baud1200);
    m_port.setDataBits(QSerialPort::Data8);
    m_port.setParity(QSerialPort::NoParity);
    m_port.setStopBits(QSerialPort::OneStop);
    m_port.setFlowControl(QSerialPort::NoFlowControl);
    m_port.setReadBufferSize(kReadBuffer);
    if (!m_port.open(QIODevice::ReadWrite)) {
        m_port.clearError();
        return false;
    }
    return true;
}

void QtSerialLine::close() {
    m_port.close();
    m_port.clearError();
}

bool QtSerialLine::writeByte(char byte) {
    // One byte at a time, each until the device took it, so that a failed
    // write shows at its byte and the pauses between bytes are real.
    return isOpen() && m_port.write(&byte, 1) == 1 && m_port.waitForBytesWritten(kWriteTimeoutMs);
}

bool QtSerialLine::setDtr(bool on) {
    if (m_port.setDataTerminalReady(on))
        return true;
    // A pseudo-terminal has no DTR line; closing the port drops DTR anyway.
    const bool unsupported = m_port.error() == QSerialPort::UnsupportedOperationError;
    m_port.clearError();
    return unsupported;
}

void QtSerialLine::discardInput() {
    m_port.clear(QSerialPort::Input);
    m_port.readAll();
}

} // namespace vb
