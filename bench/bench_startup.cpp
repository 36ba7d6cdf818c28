// Start-up as the user waits for it: from exec to the first paint of the
// window on an X server, for fresh vellbook processes with a full and with an
// empty book, each beside a bare window of the same size from a fresh
// process of its own (this program, started again), in turns. The X server
// is an Xvfb of the benchmark's own, started and stopped here. The pick list
// files hold what the book brings, as after any earlier run.

#include "BenchReport.h"
#include "BookGenerator.h"
#include "book/widgets/FirstPaintReport.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QWidget>

#include <chrono>
#include <csignal>
#include <cstring>
#include <memory>
#include <optional>

using namespace vb;
using namespace vb::bench;

namespace {

constexpr int kRounds = 40;
constexpr int kTimeoutMs = 30000;

long long monotonicNs() {
    return std::chrono::nanoseconds(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The child for the floor: a bare window of the size given, reporting its
// first paint as vellbook does.
int bareWindow(int argc, char** argv, int width, int height) {
    QApplication app(argc, argv);
    QWidget window;
    window.setFixedSize(width, height);
    const FirstPaintReport firstPaint(&window);
    window.show();
    return app.exec();
}

class Xvfb {
public:
    Xvfb() {
        m_server.setProgram(QStringLiteral("Xvfb"));
        m_server.setArguments({QStringLiteral("-displayfd"), QStringLiteral("1"),
                               QStringLiteral("-screen"), QStringLiteral("0"),
                               QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"),
                               QStringLiteral("tcp")});
        m_server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_server.start();
        while (m_server.waitForReadyRead(kTimeoutMs)) {
            m_line += m_server.readAll();
            if (m_line.endsWith('\n'))
                break;
        }
    }
    ~Xvfb() {
        if (m_server.state() != QProcess::NotRunning) {
            ::kill(pid_t(m_server.processId()), SIGTERM);
            m_server.waitForFinished(kTimeoutMs);
        }
    }
    std::optional<QString> display() const {
        if (!m_line.endsWith('\n'))
            return std::nullopt;
        return QStringLiteral(":") + QString::fromLatin1(m_line.trimmed());
    }

private:
    QProcess m_server;
    QByteArray m_line;
};

struct Paint {
    double ms = 0;
    QByteArray size;
};

// Starts the command, waits for its first paint, ends it with SIGTERM (for
// vellbook its own way out, which saves) and waits until it is gone.
std::optional<Paint> firstPaint(const QString& program, const QStringList& args,
                                const QProcessEnvironment& env, const QString& dir) {
    QProcess child;
    child.setProcessEnvironment(env);
    child.setWorkingDirectory(dir);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const long long started = monotonicNs();
    child.start(program, args);
    QByteArray out;
    while (!out.contains('\n') && child.waitForReadyRead(kTimeoutMs))
        out += child.readAllStandardOutput();
    std::optional<Paint> paint;
    const QList<QByteArray> words = out.trimmed().split(' ');
    if (words.size() == 4 && words[0] == "first" && words[1] == "paint")
        paint = Paint{double(words[2].toLongLong() - started) / 1e6, words[3]};
    if (child.state() != QProcess::NotRunning) {
        ::kill(pid_t(child.processId()), SIGTERM);
        if (!child.waitForFinished(kTimeoutMs)) {
            child.kill();
            child.waitForFinished(kTimeoutMs);
        }
    }
    return paint;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "--bare") == 0)
        return bareWindow(1, argv, std::atoi(argv[2]), std::atoi(argv[3]));
    QCoreApplication app(argc, argv);

    Xvfb xvfb;
    const std::optional<QString> display = xvfb.display();
    if (!display) {
        std::printf("start-up: no X server could be started\n");
        return 1;
    }
    QTemporaryDir home;
    const BookFolders folders;
    const QTemporaryDir& fullDir = folders.full;
    const QTemporaryDir& emptyDir = folders.empty;
    QDir(home.path()).mkpath(QStringLiteral("runtime"));
    QFile::setPermissions(home.filePath(QStringLiteral("runtime")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), *display);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.filePath(QStringLiteral("runtime")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    // No session bus: nothing is started on one, for either window.
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
               QStringLiteral("unix:path=") + home.filePath(QStringLiteral("no-bus")));
    env.insert(QString::fromLatin1(FirstPaintReport::kVariable), QStringLiteral("1"));

    const QString vellbook = QStringLiteral(VB_VELLBOOK);
    const QString self = QCoreApplication::applicationFilePath();
    // One run each that ends normally, so that every settings file is there,
    // and the size of the window the floor copies.
    std::optional<Paint> first;
    for (const QString& dir : {fullDir.path(), emptyDir.path()})
        first = firstPaint(vellbook, {}, env, dir);
    if (!first) {
        std::printf("start-up: vellbook reported no first paint\n");
        return 1;
    }
    const QList<QByteArray> size = first->size.split('x');
    const QStringList bare{QStringLiteral("--bare"), QString::fromLatin1(size.value(0)),
                           QString::fromLatin1(size.value(1))};
    std::printf("window %s on display %s, %d rounds\n", first->size.constData(),
                qPrintable(*display), kRounds);

    std::vector<double> bareMs, fullMs, emptyMs, fullRatio, emptyRatio;
    for (int round = 0; round < kRounds; ++round) {
        // Which goes first turns with the rounds, so that none always
        // follows the same one.
        std::optional<Paint> b, f, e;
        for (int i = 0; i < 3; ++i) {
            switch ((round + i) % 3) {
            case 0:
                b = firstPaint(self, bare, env, home.path());
                break;
            case 1:
                f = firstPaint(vellbook, {}, env, fullDir.path());
                break;
            default:
                e = firstPaint(vellbook, {}, env, emptyDir.path());
                break;
            }
        }
        if (!b || !f || !e) {
            std::printf("start-up: a process reported no first paint\n");
            return 1;
        }
        bareMs.push_back(b->ms);
        fullMs.push_back(f->ms);
        emptyMs.push_back(e->ms);
        fullRatio.push_back(f->ms / b->ms);
        emptyRatio.push_back(e->ms / b->ms);
    }
    std::printf("%-28s %15s %15s %9s\n", "figure", "measured", "bare window", "ratio");
    bool ok = report("start-up, empty book", median(emptyMs), median(bareMs), "ms", 1.15,
                     median(emptyRatio));
    ok &= report("start-up, full book", median(fullMs), median(bareMs), "ms", 1.25,
                 median(fullRatio));
    return ok ? 0 : 1;
}
