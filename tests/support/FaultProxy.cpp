/*
 * Relays each client connection over a connection of its own to the server and spoils the answers
 * once a chosen request number is reached. accept() ties the two sockets together with lambdas
 * that share three values per connection, while m_requests counts over all connections. Requests
 * are forwarded whole, as requestEnd() cuts them out, and each fixes the fault for its answer at
 * that moment. A later setFault() therefore changes the kind of fault from the next request on,
 * but m_bytes and m_ms are read when the answer arrives.
 */
#include "tests/support/FaultProxy.h"

#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

namespace vb::test {

namespace {

// Where the first whole request in bytes ends; -1 while it is incomplete.
qsizetype requestEnd(const QByteArray& bytes) {
    const qsizetype head = bytes.indexOf("\r\n\r\n");
    if (head < 0)
        return -1;
    qsizetype length = 0;
    for (const QByteArray& line : bytes.left(head).split('\n')) {
        const QByteArray l = line.trimmed();
        if (l.toLower().startsWith("content-length:"))
            length = l.mid(15).trimmed().toLongLong();
    }
    // The 4 is the blank line's own length. A head of 100 bytes with Content-Length 20 ends at
    // 124; with 123 bytes there the result is -1. Without that header the body counts as empty.
    const qsizetype end = head + 4 + length;
    return bytes.size() >= end ? end : -1;
}

} // namespace

FaultProxy::FaultProxy(int serverPort, QObject* parent)
    : QObject(parent), m_serverPort(serverPort) {
    m_server.listen(QHostAddress::LocalHost, 0);
    connect(&m_server, &QTcpServer::newConnection, this, &FaultProxy::accept);
}

QUrl FaultProxy::through(const QUrl& url) const {
    QUrl u = url;
    u.setPort(port());
    return u;
}

void FaultProxy::setFault(Fault fault, int from, qint64 bytes, int ms) {
    m_fault = fault;
    m_from = from;
    m_bytes = bytes;
    m_ms = ms;
}

void FaultProxy::accept() {
    while (QTcpSocket* client = m_server.nextPendingConnection()) {
        // A child of client, so it goes when client is deleted.
        auto* upstream = new QTcpSocket(client);
        upstream->connectToHost(QHostAddress::LocalHost, quint16(m_serverPort));
        // Per connection: the bytes of requests not yet complete, the fault
        // in force for the answer now coming, and the bytes of it sent.
        auto pending = std::make_shared<QByteArray>();
        auto fault = std::make_shared<Fault>(Fault::None);
        auto sent = std::make_shared<qint64>(0);
        QPointer<QTcpSocket> c(client);
        connect(client, &QTcpSocket::disconnected, client, &QObject::deleteLater);
        // A server that is not there: the client sees its connection close.
        connect(upstream, &QTcpSocket::errorOccurred, client, [c, upstream] {
            if (c && upstream->state() == QAbstractSocket::UnconnectedState)
                c->abort();
        });
        // With m_ms at 3000, held bytes are written 3000 ms after they arrive, and the client is
        // closed 3050 ms after the server hangs up.
        connect(upstream, &QTcpSocket::disconnected, client, [this, c, fault] {
            // Held answers go out first.
            QTimer::singleShot(*fault == Fault::Delay ? m_ms + 50 : 0, c, [c] {
                if (c)
                    c->disconnectFromHost();
            });
        });
        connect(
            client, &QTcpSocket::readyRead, this, [this, client, upstream, pending, fault, sent] {
                *pending += client->readAll();
                qsizetype end;
                while ((end = requestEnd(*pending)) >= 0) {
                    const QByteArray request = pending->left(end);
                    pending->remove(0, end);
                    ++m_requests;
                    *fault = m_requests >= m_from ? m_fault : Fault::None;
                    *sent = 0;
                    // Answered here, so the server does not see the request and nothing changes
                    // there.
                    if (*fault == Fault::Unavailable) {
                        client->write("HTTP/1.1 503 Service Unavailable\r\nContent-Length: 0\r\n"
                                      "Connection: close\r\n\r\n");
                        client->disconnectFromHost();
                        return;
                    }
                    // While the connection is still being made, QTcpSocket buffers what is
                    // written.
                    if (upstream->state() != QAbstractSocket::UnconnectedState)
                        upstream->write(request);
                }
            });
        connect(upstream, &QTcpSocket::readyRead, this, [this, c, upstream, fault, sent] {
            if (*fault == Fault::Delay) {
                // Read later, so that the client waits.
                QTimer::singleShot(m_ms, upstream, [c, upstream] {
                    if (c)
                        c->write(upstream->readAll());
                });
                return;
            }
            QByteArray bytes = upstream->readAll();
            if (!c)
                return;
            if (*fault == Fault::Drop) {
                // With m_bytes at 40 and pieces of 25 and 30 bytes, the first passes whole; the
                // second finds room for 15, and the connection is cut after them.
                const qint64 room = std::max<qint64>(m_bytes - *sent, 0);
                if (bytes.size() >= room) {
                    c->write(bytes.left(room));
                    // abort() throws away what is still buffered, so the bytes are pushed out
                    // first.
                    c->flush();
                    c->abort();
                    return;
                }
            }
            *sent += bytes.size();
            c->write(bytes);
        });
    }
}

} // namespace vb::test
