#pragma once
// An HTTP proxy on a free loopback port between a client and a test's
// server, for faults the server itself will not make: from a given request
// on, it answers 503, drops the connection after so many bytes of an answer,
// or holds answers back for a while. It counts the requests it sees, which
// is how benchmarks count a client's requests. It runs on the test's event
// loop.

#include <QByteArray>
#include <QObject>
#include <QTcpServer>
#include <QUrl>

namespace vb::test {

class FaultProxy : public QObject {
    Q_OBJECT
public:
    enum class Fault { None, Unavailable, Drop, Delay };

    // Forwards to 127.0.0.1:serverPort.
    explicit FaultProxy(int serverPort, QObject* parent = nullptr);

    int port() const { return int(m_server.serverPort()); }
    // url with the proxy's port in place of the server's.
    QUrl through(const QUrl& url) const;

    // From request number from (1 for the first) on. Drop: after bytes of the
    // answer; Delay: each answer held ms.
    void setFault(Fault fault, int from = 1, qint64 bytes = 0, int ms = 0);
    int requests() const { return m_requests; }
    void resetCount() { m_requests = 0; }

private:
    void accept();

    QTcpServer m_server;
    int m_serverPort;
    Fault m_fault = Fault::None;
    int m_from = 1;
    qint64 m_bytes = 0;
    int m_ms = 0;
    int m_requests = 0;
};

} // namespace vb::test
