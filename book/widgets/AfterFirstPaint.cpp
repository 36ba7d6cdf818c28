#include "book/widgets/AfterFirstPaint.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace vb {

namespace {

// What the user does, as it reaches the program.
bool isFromUser(const QEvent* event) {
    if (event->isInputEvent())
        return true;
    switch (event->type()) {
    case QEvent::Close:
    case QEvent::Shortcut:
    case QEvent::DragEnter:
    case QEvent::Drop:
    case QEvent::InputMethod:
        return true;
    default:
        return false;
    }
}

} // namespace

AfterFirstPaint::AfterFirstPaint(QWidget* window, std::function<void()> step)
    : m_window(window), m_step(std::move(step)) {
    // On the application, which sees every event before the object it is for.
    QCoreApplication::instance()->installEventFilter(this);
}

AfterFirstPaint::~AfterFirstPaint() {
    if (!m_done)
        QCoreApplication::instance()->removeEventFilter(this);
}

bool AfterFirstPaint::eventFilter(QObject* watched, QEvent* event) {
    if (isFromUser(event)) {
        run();
    } else if (event->type() == QEvent::Paint && !m_painted && watched->isWidgetType() &&
               static_cast<QWidget*>(watched)->window() == m_window) {
        m_painted = true;
        // Queued: it runs once the whole paint pass is done and the window's
        // pixels have gone to the display.
        QMetaObject::invokeMethod(this, &AfterFirstPaint::run, Qt::QueuedConnection);
    }
    return false;
}

void AfterFirstPaint::run() {
    if (m_done)
        return;
    m_done = true;
    QCoreApplication::instance()->removeEventFilter(this);
    m_step();
}

} // namespace vb
