#pragma once
// A real CardDAV server for tests: Debian's Radicale on a free loopback port,
// with one htpasswd user (bcrypt) and its storage in a folder of the test's,
// started by the test and stopped by its process id. Address books are made
// with MKCOL; the cards of one are read straight from the storage folder, and
// the test's own changes go in by plain HTTP, as another client's would.

#include <QByteArray>
#include <QMap>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <QUrl>

namespace vb::test {

class RadicaleServer {
public:
    static constexpr const char* kUser = "alice";
    static constexpr const char* kPassword = "correct horse";

    // Starts at once; ok() tells whether it answers. quick: Radicale's
    // storage with an index of UIDs and without syncing every write to the
    // disk (tests/support/radicale_fast.py), for full books.
    explicit RadicaleServer(bool quick = false);
    ~RadicaleServer();
    RadicaleServer(const RadicaleServer&) = delete;
    RadicaleServer& operator=(const RadicaleServer&) = delete;

    bool ok() const { return m_ok; }
    QString log() const;
    int port() const { return m_port; }
    qint64 pid() const { return m_process.processId(); }
    // The processor time the server has spent since it started, in ms (its
    // own threads; to 10 ms); -1 when it does not run.
    double cpuMs() const;
    // http://127.0.0.1:PORT/
    QUrl root() const;
    // The address book of that name, ending in "/".
    QUrl book(const QString& name) const;

    // Stops the server (SIGTERM by pid, then SIGKILL); start() brings it up
    // again on the same port and storage.
    void stop();
    bool start();
    // Stops the server hard, as a crash would.
    void kill();

    // The user's password from now on (Radicale reads its users' file at
    // every request).
    bool setPassword(const QByteArray& password);

    bool makeBook(const QString& name, const QString& displayName = {});
    // The cards of an address book by file name, read from the storage.
    QMap<QString, QByteArray> cards(const QString& book) const;
    // Another client's changes, through the server. Status codes, 0 when none came.
    int put(const QString& book, const QString& file, const QByteArray& card,
            const QByteArray& ifMatch = {});
    int remove(const QString& book, const QString& file);
    QByteArray etag(const QString& book, const QString& file);
    // Any request of the test's own; status, 0 when none came.
    int request(const QByteArray& verb, const QUrl& url, const QByteArray& body,
                const QList<QPair<QByteArray, QByteArray>>& headers, QByteArray* answer = nullptr,
                QByteArray* etag = nullptr);

    QString storage() const { return m_storage; }

private:
    QTemporaryDir m_own;
    QString m_folder;
    bool m_quick = false;
    QString m_storage;
    int m_port = 0;
    QProcess m_process;
    bool m_ok = false;
};

} // namespace vb::test
