/*
 * Holds one serial port and two callbacks, one for arriving input and one for loss of the line,
 * behind the SerialLine interface. Whether the line is open is asked of the port itself, so no
 * second flag can disagree with it.
 */
#pragma once
// The modem's line on a real serial device, through QSerialPort.

#include "dial/SerialLine.h"

#include <QSerialPort>

namespace vb {

class QtSerialLine : public SerialLine {
public:
    static constexpr int kReadBuffer = 1024;
    static constexpr int kWriteTimeoutMs = 2000;

    QtSerialLine();
    bool open(const QString& device) override;
    bool isOpen() const override { return m_port.isOpen(); }
    void close() override;
    bool writeByte(char byte) override;
    bool setDtr(bool on) override;
    // A closed line reads as empty, the same as an open one with nothing waiting.
    QByteArray read(int max) override { return isOpen() ? m_port.read(max) : QByteArray(); }
    void discardInput() override;
    void setArrivalHandler(std::function<void()> handler) override {
        m_handler = std::move(handler);
    }
    void setLossHandler(std::function<void()> handler) override {
        m_lossHandler = std::move(handler);
    }

private:
    void failed(QSerialPort::SerialPortError error);
    bool hungUp() const;

    QSerialPort m_port;
    std::function<void()> m_handler;
    std::function<void()> m_lossHandler;
};

} // namespace vb
