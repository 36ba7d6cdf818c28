/*
 * Sets up a private D-Bus session bus with an unlocked gnome-keyring-daemon on it, so that tests
 * can store and look up secrets apart from the user's own keyring. The constructor works in a
 * strict order: bus configuration, bus, its address, daemon, then polling until the Secret Service
 * name has an owner. environment() joins the parts, since each process started with it after the
 * address is known talks to the private bus. m_ok becomes true at the end of that chain, and a
 * failed step returns early and leaves it false.
 */
#include "tests/support/SecretService.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>

namespace vb::test {

namespace {

// A session bus with no service folders: nothing is started behind the
// test's back, so every process on it is one the test stopped itself.
constexpr const char* kBusConfig =
    "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\" "
    "\"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
    "<busconfig><type>session</type><listen>unix:path=%1</listen><auth>EXTERNAL</auth>"
    "<policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
    "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>\n";

// Asks with SIGTERM, then forces after 5 seconds. A process that was never started is NotRunning
// as well, so this also works after a constructor that gave up early.
void end(QProcess& p) {
    if (p.state() == QProcess::NotRunning)
        return;
    p.terminate();
    if (!p.waitForFinished(5000)) {
        p.kill();
        p.waitForFinished(5000);
    }
}

} // namespace

SecretService::SecretService(const QString& home, const QString& runtime)
    : m_home(home), m_runtime(runtime) {
    const QDir dir(runtime);
    for (const char* sub : {".config", ".local/share", ".cache"})
        QDir(home).mkpath(QString::fromLatin1(sub));
    const QString config = dir.filePath(QStringLiteral("keyring-bus.conf"));
    // Linux limits the path of a Unix socket to about 108 bytes, so runtime has to be a short
    // path.
    const QString socket = dir.filePath(QStringLiteral("keyring-bus"));
    QFile f(config);
    // The flush matters because dbus-daemon, another process, reads the file next; bytes still in
    // QFile's buffer would be missing there.
    if (!f.open(QIODevice::WriteOnly) ||
        f.write(QString::fromLatin1(kBusConfig).arg(socket).toUtf8()) < 0 || !f.flush())
        return;
    f.close();
    m_bus.setProcessEnvironment(environment());
    m_bus.start(QStringLiteral("dbus-daemon"),
                {QStringLiteral("--config-file=") + config, QStringLiteral("--nofork"),
                 QStringLiteral("--print-address=1")});
    // --print-address=1 makes the bus write its address to standard output, so the first readable
    // data means that there is an address to read.
    if (!m_bus.waitForStarted(10000) || !m_bus.waitForReadyRead(10000)) {
        m_log += QStringLiteral("no session bus\n");
        return;
    }
    m_address = m_bus.readLine().trimmed();

    // The environment is built anew because m_address is now set. The bus itself was started
    // without it, while the daemon must have it to register on this bus and not on the desktop's.
    m_daemon.setProcessEnvironment(environment());
    m_daemon.setProcessChannelMode(QProcess::MergedChannels);
    m_daemon.start(QStringLiteral("gnome-keyring-daemon"),
                   {QStringLiteral("--foreground"), QStringLiteral("--unlock"),
                    QStringLiteral("--components=secrets")});
    if (!m_daemon.waitForStarted(10000)) {
        m_log += QStringLiteral("gnome-keyring-daemon did not start\n");
        return;
    }
    // The unlock password is read up to the end of the input.
    m_daemon.write(kUnlockPassword);
    m_daemon.waitForBytesWritten(10000);
    m_daemon.closeWriteChannel();
    const QDeadlineTimer deadline(20000);
    // A started daemon is not yet a usable one: it has to claim org.freedesktop.secrets on the bus
    // first. The bus is asked for the owner of that name, with 50 ms between the attempts, for
    // about 20 seconds at the most.
    while (!deadline.hasExpired() && m_daemon.state() == QProcess::Running) {
        QByteArray answer;
        if (tool({QStringLiteral("dbus-send"), QStringLiteral("--session"),
                  QStringLiteral("--print-reply"), QStringLiteral("--dest=org.freedesktop.DBus"),
                  QStringLiteral("/org/freedesktop/DBus"),
                  QStringLiteral("org.freedesktop.DBus.NameHasOwner"),
                  QStringLiteral("string:org.freedesktop.secrets")},
                 {}, &answer) == 0 &&
            answer.contains("boolean true")) {
            m_ok = true;
            return;
        }
        QThread::msleep(50);
    }
    // The channels are merged, so this text contains the daemon's error output too.
    m_log += QStringLiteral("the keyring did not come up: ") +
             QString::fromLocal8Bit(m_daemon.readAll());
}

SecretService::~SecretService() {
    stop();
}

// Built on each call from the current members, so a copy taken before the address was known lacks
// it. Setting HOME and the XDG folders keeps keyring files inside the folders the test passed in.
QProcessEnvironment SecretService::environment() const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), m_home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), QDir(m_home).filePath(QStringLiteral(".config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"),
               QDir(m_home).filePath(QStringLiteral(".local/share")));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), QDir(m_home).filePath(QStringLiteral(".cache")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime);
    if (!m_address.isEmpty())
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QString::fromLatin1(m_address));
    // A desktop's own keyring would be chosen over the Secret Service (KDE's
    // wallet), or reached through its own socket.
    for (const char* v : {"XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION",
                          "GNOME_DESKTOP_SESSION_ID", "GNOME_KEYRING_CONTROL"})
        env.remove(QString::fromLatin1(v));
    return env;
}

// The first element of args is the program, so the list must not be empty. The result is the exit
// code, or -1 for a program that did not start, took over 20 seconds or crashed.
int SecretService::tool(const QStringList& args, const QByteArray& input, QByteArray* out) {
    QProcess p;
    p.setProcessEnvironment(environment());
    p.start(args.front(), args.mid(1));
    if (!p.waitForStarted(10000))
        return -1;
    p.write(input);
    // secret-tool store takes the secret from its input up to the end, so the channel has to be
    // closed before the wait.
    p.closeWriteChannel();
    if (!p.waitForFinished(20000)) {
        p.kill();
        p.waitForFinished(5000);
        return -1;
    }
    if (out)
        *out = p.readAllStandardOutput();
    m_log += QString::fromLocal8Bit(p.readAllStandardError());
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

// The attributes are names and values in turn, as secret-tool expects them. nullopt stands for any
// failure of the tool, not just for a secret that was not found; an empty array is a lookup that
// succeeded without output.
std::optional<QByteArray> SecretService::lookup(const QStringList& attributes) {
    QByteArray secret;
    if (tool(QStringList{QStringLiteral("secret-tool"), QStringLiteral("lookup")} + attributes, {},
             &secret) != 0)
        return std::nullopt;
    return secret;
}

bool SecretService::store(const QStringList& attributes, const QByteArray& secret) {
    return tool(QStringList{QStringLiteral("secret-tool"), QStringLiteral("store"),
                            QStringLiteral("--label=test")} +
                    attributes,
                secret, nullptr) == 0;
}

// The daemon goes first, while the bus it is connected to still runs. A second call finds both
// stopped and does nothing more, so the destructor may follow an explicit stop().
void SecretService::stop() {
    end(m_daemon);
    end(m_bus);
    m_ok = false;
}

} // namespace vb::test
