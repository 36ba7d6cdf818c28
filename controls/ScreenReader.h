#pragma once
// What a control tells a screen reader of itself where Qt tells nothing or
// the wrong thing: the self-drawn controls when what they show changes, a
// field that now stands for something else, a status line whose news are
// spoken. The program's Accessibility (made once in main) filters and
// completes what goes out; without one these still reach Qt's bridge.

#include <QAccessible>

class QLabel;
class QObject;
class QWidget;

namespace vb {

class ScreenReader {
public:
    // Tells a screen reader that what a self-drawn control shows changed.
    static void changed(QObject* control, QAccessible::Event what);

    // The focused control now stands for something else (a record button
    // after paging, the Company Name of the next record): the reader takes
    // it as a new object that has just received the focus, and reads it
    // whole. Does nothing for a control without the focus.
    static void refocus(QWidget* control);

    // A status line whose news a reader speaks as they come (a notification
    // on the bus); announce() after each text worth hearing.
    static void setLive(QLabel* status);
    static void announce(QLabel* status);
    static bool isLive(const QObject* control);
    // True only while announce() sends the status line's news: a live
    // line's other show events are kept from the reader.
    static bool isAnnouncing(const QObject* control);
};

} // namespace vb
