/*
 * Turns each request into a run of a command-line tool and judges it by exit status and output.
 * Window searches, keys, clicks and geometry go through xdotool() to runTool(), pictures through
 * grab() to the same place. The waits repeat a search inside waitUntil() until it is met or the
 * deadline passes. No state is kept between calls: callers hold the window ids as strings and pass
 * them back in.
 */
#include "Screen.h"

#include <QDir>
#include <QHash>
#include <QProcess>
#include <QTest>

namespace vb::test::screen {

namespace {

// True only for a normal exit with code 0. The output is handed over for other exit codes too, but
// out stays untouched when the wait for the tool fails.
bool runTool(const QString& program, const QStringList& args, QByteArray* out = nullptr) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(kDeadline)) {
        p.kill();
        p.waitForFinished();
        qWarning().noquote() << program << args.join(QLatin1Char(' ')) << "did not end";
        return false;
    }
    if (out)
        *out = p.readAllStandardOutput();
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// The titles of the visible windows, for a message; or why there are none.
QStringList showing() {
    bool ok = false;
    // "%@" hands getwindowname all the windows the search found, so a single run lists their
    // titles.
    const QStringList titles = xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                        QStringLiteral("--name"), QString(),
                                        QStringLiteral("getwindowname"), QStringLiteral("%@")},
                                       &ok);
    if (ok)
        return titles;
    // After a failed search, the error text of xdpyinfo tells whether the display itself could be
    // reached.
    QProcess p;
    p.start(QStringLiteral("xdpyinfo"), {});
    p.waitForFinished(kDeadline);
    return {QStringLiteral("(none: %1)")
                .arg(QString::fromLocal8Bit(p.readAllStandardError()).simplified())};
}

} // namespace

QStringList xdotool(const QStringList& args, bool* ok) {
    QByteArray out;
    const bool done =
        runTool(qEnvironmentVariable("XDOTOOL", QStringLiteral("xdotool")), args, &out);
    if (ok)
        *ok = done;
    return QString::fromLocal8Bit(out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

bool focus(const QString& window) {
    bool ok = false;
    xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window}, &ok);
    if (!ok)
        qWarning().noquote() << "window" << window << "cannot take the focus";
    return ok;
}

QStringList windows(const QString& pattern) {
    return xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                    QStringLiteral("--name"), pattern});
}

QString waitForWindow(const QString& pattern, int ms) {
    QStringList found;
    if (!waitUntil(
            [&] {
                // The list lives outside the lambda so that the ids of the successful search
                // outlast the wait.
                found = windows(pattern);
                return !found.isEmpty();
            },
            ms)) {
        qWarning().noquote() << "no window" << pattern << "; showing:" << showing();
        return {};
    }
    return found.back();
}

bool waitForNoWindow(const QString& pattern, int ms) {
    if (waitUntil([&] { return windows(pattern).isEmpty(); }, ms))
        return true;
    qWarning().noquote() << "the window" << pattern << "stays";
    return false;
}

// Without the focus no key is sent, so none lands in another window. The parameter hides the
// functions of the same name, hence the qualified call.
bool keys(const QString& window, const QString& keys) {
    return focus(window) && screen::keys(keys);
}

// Splits the names into separate arguments, which xdotool presses in turn: "Tab Up" is Tab, then
// Up.
bool keys(const QString& keys) {
    bool ok = false;
    xdotool(QStringList{QStringLiteral("key"), QStringLiteral("--clearmodifiers")} +
                keys.split(QLatin1Char(' '), Qt::SkipEmptyParts),
            &ok);
    return ok;
}

bool type(const QString& window, const QString& text) {
    if (!focus(window))
        return false;
    bool ok = false;
    xdotool({QStringLiteral("type"), text}, &ok);
    return ok;
}

bool click(const QString& window, QPoint at, int button) {
    bool ok = false;
    // Without --sync, which waits for ever when the pointer is there
    // already; the server takes the move before the click all the same.
    xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), window,
             QString::number(at.x()), QString::number(at.y()), QStringLiteral("click"),
             QString::number(button)},
            &ok);
    return ok;
}

// With --shell the answer comes as lines such as "WIDTH=640", stored here as 640 under "WIDTH". A
// value that is not reported counts as 0, so a failed query gives an empty rectangle.
QRect geometry(const QString& window) {
    QHash<QString, int> v;
    for (const QString& line :
         xdotool({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), window})) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq > 0)
            v.insert(line.left(eq), line.mid(eq + 1).toInt());
    }
    return QRect(v.value(QStringLiteral("X")), v.value(QStringLiteral("Y")),
                 v.value(QStringLiteral("WIDTH")), v.value(QStringLiteral("HEIGHT")));
}

QString title(const QString& window) {
    // value(0) gives an empty title when there is no output line.
    return xdotool({QStringLiteral("getwindowname"), window}).value(0);
}

bool grab(const QString& window, const QString& path) {
    return runTool(QStringLiteral("import"), {QStringLiteral("-window"), window, path});
}

// A picture is only an aid: the result of grab() is dropped, so a failure here does not fail the
// test.
void screenshot(const QString& name) {
    const QString dir = qEnvironmentVariable("VB_SCREENSHOTS");
    if (!dir.isEmpty())
        grab(QStringLiteral("root"), QDir(dir).filePath(name + QStringLiteral(".png")));
}

// qWaitFor() handles events between its calls of the condition, which may run many times and must
// bear repeating.
bool waitUntil(const std::function<bool()>& condition, int ms) {
    return QTest::qWaitFor(condition, ms);
}

} // namespace vb::test::screen
