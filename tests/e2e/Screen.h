#pragma once
// What a user does on the test's own display, through xdotool: find windows
// by their titles, wait for them to come and to go, press keys and type text
// into them, click into them and take their pictures. Every wait ends when
// its condition holds or at its deadline, never after a set time.

#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <functional>

namespace vb::test {

// How long a wait may take before it counts as failed. A wait that is met
// ends at once, so this is only ever spent on a failure; the room is for a
// machine busy with many tests side by side.
inline constexpr int kDeadline = 30000;

namespace screen {

// xdotool with these arguments; its output lines, or nothing when it failed.
QStringList xdotool(const QStringList& args, bool* ok = nullptr);

// The visible windows whose title matches the pattern, the topmost last.
QStringList windows(const QString& pattern);

// The topmost visible window whose title matches, once there is one; empty
// at the deadline.
QString waitForWindow(const QString& pattern, int ms = kDeadline);

// Whether every window whose title matches is gone by the deadline.
bool waitForNoWindow(const QString& pattern, int ms = kDeadline);

// Gives the window the keyboard, once the server says it has it.
bool focus(const QString& window);

// Focuses the window and presses keys, xdotool's names separated by spaces
// ("alt+x", "shift+Tab Up space"); false when the window cannot take them.
bool keys(const QString& window, const QString& keys);

// Keys to the window that holds the keyboard, as an open menu does.
bool keys(const QString& keys);

// Focuses the window and types the text.
bool type(const QString& window, const QString& text);

// A click with the mouse button at a point of the window.
bool click(const QString& window, QPoint at, int button = 1);

QRect geometry(const QString& window);
QString title(const QString& window);

// A picture of the window as it shows now, written to path.
bool grab(const QString& window, const QString& path);

// The whole screen as NAME.png into the folder VB_SCREENSHOTS names, when it
// names one.
void screenshot(const QString& name);

// Whether the condition holds by the deadline, asked again as the events of
// the test come in.
bool waitUntil(const std::function<bool()>& condition, int ms = kDeadline);

} // namespace screen
} // namespace vb::test
