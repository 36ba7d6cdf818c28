/*
 * Prints one line when the given window is first painted, using an event filter on the whole
 * application. The filter catches the paint, removes itself and queues report(), which reads the
 * clock and the window's size.
 */
#include "book/widgets/FirstPaintReport.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <chrono>
#include <cstdio>

namespace vb {

FirstPaintReport::FirstPaintReport(QWidget* window) : m_window(window) {
    // Being set is enough; an empty value counts too.
    if (qEnvironmentVariableIsSet(kVariable))
        QCoreApplication::instance()->installEventFilter(this);
}

bool FirstPaintReport::eventFilter(QObject* watched, QEvent* event) {
    // A paint of a child widget counts as well, since window() leads from it to its top-level
    // window.
    if (event->type() == QEvent::Paint && !m_painted && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == m_window) {
        m_painted = true;
        QCoreApplication::instance()->removeEventFilter(this);
        // Queued: it runs once the whole paint pass is done and the window's
        // pixels have gone to the display.
        QMetaObject::invokeMethod(this, &FirstPaintReport::report, Qt::QueuedConnection);
    }
    // The event is let through, so the painting itself goes on.
    return false;
}

void FirstPaintReport::report() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    std::printf("first paint %lld %dx%d\n",
                static_cast<long long>(std::chrono::nanoseconds(now).count()), m_window->width(),
                m_window->height());
    std::fflush(stdout);
}

} // namespace vb
