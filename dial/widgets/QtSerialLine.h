/*
 * Implements SerialLine on one QSerialPort and passes its readyRead signal to a single stored
 * handler.
 */
#pragma once
// The modem's line on a real serial device, through QSerialPort.

#include "dial/SerialLine.h"

#include <QSerialPort>

namespace vb {

class QtSerialLine : public SerialLine {
public:
    static constexpr int kReadBuffer = 1024;
    // The longest wait for one byte: writeByte() gives false when the device has not taken it
    // within 2 seconds.
    static constexpr int kWriteTimeoutMs = 2000;

    QtSerialLine();
    bool open(const QString& device) override;
    bool isOpen() const override { return m_port.isOpen(); }
    void close() override;
    bool writeByte(char byte) override;
    bool setDtr(bool on) override;
    QByteArray read(int max) override { return m_port.read(max); }
    void discardInput() override;
    void setArrivalHandler(std::function<void()> handler) override {
        // A new handler replaces the old one; an empty one turns the notification off.
        m_handler = std::move(handler);
    }

private:
    QSerialPort m_port;
    std::function<void()> m_handler;
};

} // namespace vb
