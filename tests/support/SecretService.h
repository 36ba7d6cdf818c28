#pragma once
// A real keyring for tests: gnome-keyring's Secret Service on a private
// session bus of the test's own, a bus that starts no service by itself. The
// daemon makes its login keyring, the default one, with a known password
// given on its standard input and keeps it unlocked; its files are in the
// test's home. Both processes are started here and stopped by their process
// ids. secret-tool reads and writes the keyring as any other program would.

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <optional>

namespace vb::test {

class SecretService {
public:
    static constexpr const char* kUnlockPassword = "keyring unlock words";

    // home: the HOME (and XDG folders) the keyring lives in; runtime: a
    // runtime folder of the test's, only its owner's, for the bus's socket.
    SecretService(const QString& home, const QString& runtime);
    ~SecretService();
    SecretService(const SecretService&) = delete;
    SecretService& operator=(const SecretService&) = delete;

    // Both are up and the keyring answers on the bus.
    bool ok() const { return m_ok; }
    QString log() const { return m_log; }
    QByteArray address() const { return m_address; }
    // The test's environment with this bus, home and runtime folder, for
    // the programs that use the keyring.
    QProcessEnvironment environment() const;

    // secret-tool: the secret kept under these attributes (name, value, ...),
    // or nothing when there is none.
    std::optional<QByteArray> lookup(const QStringList& attributes);
    bool store(const QStringList& attributes, const QByteArray& secret);

    void stop();

private:
    int tool(const QStringList& args, const QByteArray& input, QByteArray* out);

    QString m_home;
    QString m_runtime;
    QByteArray m_address;
    QProcess m_bus;
    QProcess m_daemon;
    bool m_ok = false;
    QString m_log;
};

} // namespace vb::test
