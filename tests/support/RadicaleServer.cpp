/*
 * Runs Radicale as a child process for a test and acts as an HTTP client to it. The constructor
 * picks a port, writes the configuration and the users file, then calls start(), which polls the
 * port until a connection is accepted and so sets m_ok; stop() and kill() clear it again. Port,
 * folder and storage are settled in the constructor, so a restart finds the same address and the
 * same cards. The helpers that change or query books go through request(), which blocks until the
 * reply is finished, while cards() reads the storage folder without asking the server.
 */
#include "tests/support/RadicaleServer.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <csignal>
#include <unistd.h>

namespace vb::test {

namespace {

constexpr const char* kPython = "/usr/bin/python3";

// Listening on port 0 makes the system pick an unused port. The probe closes as the function
// returns, which is what lets the server bind that number afterwards.
int freePort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

// WriteOnly truncates an existing file, so a second call replaces the content and does not append.
// A short write counts as failure, just as a failed open does.
bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

} // namespace

// m_own is declared before m_folder in the class, so the temporary folder exists by the time its
// path is read here; the order of those members matters.
RadicaleServer::RadicaleServer(bool quick) : m_folder(m_own.path()), m_quick(quick) {
    m_storage = QDir(m_folder).filePath(QStringLiteral("collections"));
    QDir().mkpath(m_storage);
    // Chosen once and kept: the number goes into the configuration and into root(), so URLs a test
    // has stored still hold after stop() and start().
    m_port = freePort();
    const QByteArray config = "[server]\nhosts = 127.0.0.1:" + QByteArray::number(m_port) +
                              "\n[auth]\ntype = htpasswd\nhtpasswd_filename = " +
                              QDir(m_folder).filePath(QStringLiteral("users")).toUtf8() +
                              "\nhtpasswd_encryption = bcrypt\n"
                              "[rights]\ntype = owner_only\n"
                              "[storage]\nfilesystem_folder = " +
                              m_storage.toUtf8() + (quick ? "\ntype = radicale_fast" : "") +
                              "\n[web]\ntype = none\n[logging]\nlevel = warning\n";
    // Both files must exist before the server is started. If either cannot be written, start() is
    // not called and m_ok keeps its initial false.
    if (!setPassword(kPassword) ||
        !writeFile(QDir(m_folder).filePath(QStringLiteral("config")), config))
        return;
    start();
}

bool RadicaleServer::setPassword(const QByteArray& password) {
    // A bcrypt hash, as htpasswd -B makes it, from Python's bcrypt module;
    // the password on its input, so that no command line shows it.
    QProcess hash;
    hash.start(QString::fromLatin1(kPython),
               {QStringLiteral("-c"),
                QStringLiteral("import bcrypt,sys;sys.stdout.write(bcrypt.hashpw(sys.stdin.buffer."
                               "read(),bcrypt.gensalt(4)).decode())")});
    hash.write(password);
    // The script's read() returns at the end of its input, so without this close it would wait
    // until the timeout below.
    hash.closeWriteChannel();
    if (!hash.waitForFinished(20000) || hash.exitCode() != 0)
        return false;
    // The file holds a single line, the user's name, a colon and the hash, so the old password
    // stops working. request() goes on sending kPassword, whatever is set here.
    return writeFile(QDir(m_folder).filePath(QStringLiteral("users")),
                     QByteArray(kUser) + ':' + hash.readAllStandardOutput() + '\n');
}

RadicaleServer::~RadicaleServer() {
    stop();
}

QString RadicaleServer::log() const {
    QFile f(QDir(m_folder).filePath(QStringLiteral("radicale.log")));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

bool RadicaleServer::start() {
    // A process that is already starting or running is left alone, and the result of the earlier
    // attempt is returned.
    if (m_process.state() != QProcess::NotRunning)
        return m_ok;
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    // Append keeps the output of earlier runs, so log() covers restarts too.
    m_process.setStandardOutputFile(QDir(m_folder).filePath(QStringLiteral("radicale.log")),
                                    QIODevice::Append);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), m_folder);
    // The configuration names radicale_fast as its storage type, a Python module that is looked up
    // through this path. It replaces an inherited PYTHONPATH.
    if (m_quick)
        env.insert(QStringLiteral("PYTHONPATH"), QStringLiteral(VB_TEST_SUPPORT_DIR));
    m_process.setProcessEnvironment(env);
    m_process.start(
        QStringLiteral("radicale"),
        {QStringLiteral("--config"), QDir(m_folder).filePath(QStringLiteral("config"))});
    // Cleared before the first wait, so that each way out other than an accepted connection
    // reports false.
    m_ok = false;
    if (!m_process.waitForStarted(10000))
        return false;
    // Up once it takes connections.
    const QDeadlineTimer deadline(20000);
    while (!deadline.hasExpired() && m_process.state() == QProcess::Running) {
        QTcpSocket s;
        s.connectToHost(QHostAddress::LocalHost, quint16(m_port));
        // A refused connection comes back well before the 200 ms are over, so the sleep below sets
        // the pace of the retries. Success shows that the port is listening; no HTTP request is
        // made here.
        if (s.waitForConnected(200)) {
            m_ok = true;
            break;
        }
        QThread::msleep(50);
    }
    return m_ok;
}

void RadicaleServer::stop() {
    if (m_process.state() == QProcess::NotRunning)
        return;
    ::kill(pid_t(m_process.processId()), SIGTERM);
    // Waiting also collects the ended process and brings the state to NotRunning, which start()
    // requires before it launches a new one.
    if (!m_process.waitForFinished(10000)) {
        ::kill(pid_t(m_process.processId()), SIGKILL);
        m_process.waitForFinished(5000);
    }
    m_ok = false;
}

// Within the class the plain name kill means this method, so the system call needs its leading
// "::". The server gets no chance to finish a write or clean up.
void RadicaleServer::kill() {
    if (m_process.state() == QProcess::NotRunning)
        return;
    ::kill(pid_t(m_process.processId()), SIGKILL);
    m_process.waitForFinished(5000);
    m_ok = false;
}

double RadicaleServer::cpuMs() const {
    if (m_process.state() != QProcess::Running)
        return -1;
    QFile f(QStringLiteral("/proc/%1/stat").arg(m_process.processId()));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    // After the command's name, which ends at the last ')': utime and stime
    // are the 12th and 13th fields.
    const QByteArray stat = f.readAll();
    // The +2 skips the bracket and the space after it, so fields[0] is the process state and the
    // 12th and 13th fields are fields[11] and fields[12]. Counting from the start of the line
    // would go wrong for a command name with spaces in it.
    const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return -1;
    const long ticks = ::sysconf(_SC_CLK_TCK);
    // Ticks become milliseconds: at 100 ticks a second, utime 30 and stime 12 give 42 * 1000 / 100
    // = 420 ms.
    return double(fields[11].toLongLong() + fields[12].toLongLong()) * 1000.0 / double(ticks);
}

QUrl RadicaleServer::root() const {
    return QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(m_port));
}

// The closing slash matters: put(), remove() and etag() resolve a file name against this URL, and
// without it the file name would replace the book's name instead of following it.
QUrl RadicaleServer::book(const QString& name) const {
    return root().resolved(QUrl(QStringLiteral("%1/%2/").arg(QLatin1String(kUser), name)));
}

int RadicaleServer::request(const QByteArray& verb, const QUrl& url, const QByteArray& body,
                            const QList<QPair<QByteArray, QByteArray>>& headers, QByteArray* answer,
                            QByteArray* etag) {
    QNetworkAccessManager net;
    QNetworkRequest req(url);
    req.setRawHeader("Authorization", "Basic " + (QByteArray(kUser) + ':' + kPassword).toBase64());
    for (const auto& [name, value] : headers)
        req.setRawHeader(name, value);
    QNetworkReply* reply = net.sendCustomRequest(req, verb, body);
    // The reply needs a running event loop to make progress. The local loop turns the call into a
    // blocking one, though other events of this thread are handled meanwhile. finished also comes
    // after a network error, so the loop ends then as well.
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    // Without an HTTP response the attribute is an invalid QVariant, whose toInt() is 0.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (answer)
        *answer = reply->readAll();
    if (etag)
        *etag = reply->rawHeader("ETag");
    reply->deleteLater();
    return status;
}

bool RadicaleServer::makeBook(const QString& name, const QString& displayName) {
    const QByteArray body =
        "<?xml version=\"1.0\"?><mkcol xmlns=\"DAV:\" "
        "xmlns:C=\"urn:ietf:params:xml:ns:carddav\"><set><prop><resourcetype><collection/>"
        "<C:addressbook/></resourcetype><displayname>" +
        (displayName.isEmpty() ? name : displayName).toUtf8() +
        "</displayname></prop></set></mkcol>";
    // 201 (Created) alone counts as success, so a refusal and a missing response both give false.
    return request("MKCOL", book(name), body, {}) == 201;
}

// This follows Radicale's folder layout on disk. QDir::Files without QDir::Hidden leaves out dot
// files such as Radicale's own .Radicale.props, and a book without a folder gives an empty map.
QMap<QString, QByteArray> RadicaleServer::cards(const QString& book) const {
    QMap<QString, QByteArray> out;
    const QDir dir(QDir(m_storage).filePath(
        QStringLiteral("collection-root/%1/%2").arg(QLatin1String(kUser), book)));
    for (const QString& name : dir.entryList(QDir::Files)) {
        QFile f(dir.filePath(name));
        if (f.open(QIODevice::ReadOnly))
            out.insert(name, f.readAll());
    }
    return out;
}

int RadicaleServer::put(const QString& book, const QString& file, const QByteArray& card,
                        const QByteArray& ifMatch) {
    QList<QPair<QByteArray, QByteArray>> headers{{"Content-Type", "text/vcard"}};
    // With an ETag the server replaces the card only if it is still that version; an empty ifMatch
    // writes unconditionally.
    if (!ifMatch.isEmpty())
        headers.append({QByteArray("If-Match"), ifMatch});
    // The parameter book hides the method of that name, hence this->.
    return request("PUT", this->book(book).resolved(QUrl(file)), card, headers);
}

int RadicaleServer::remove(const QString& book, const QString& file) {
    return request("DELETE", this->book(book).resolved(QUrl(file)), {}, {});
}

// The status is dropped, so a card that cannot be fetched shows as an empty tag. The header's
// value is returned unchanged and can be handed to put() as ifMatch.
QByteArray RadicaleServer::etag(const QString& book, const QString& file) {
    QByteArray tag;
    request("GET", this->book(book).resolved(QUrl(file)), {}, {}, nullptr, &tag);
    return tag;
}

} // namespace vb::test
