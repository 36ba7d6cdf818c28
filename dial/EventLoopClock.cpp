/*
 * Keeps the modem clock's time and makes its pauses, either by a nested event loop or by putting
 * the thread to sleep. While such a loop runs, m_loop points at it, which is how interrupt(),
 * called from an event handler, can end the wait.
 */
#include "dial/EventLoopClock.h"

#include <QEventLoop>
#include <QThread>
#include <QTimer>

namespace vb {

EventLoopClock::EventLoopClock() {
    m_elapsed.start();
}

bool EventLoopClock::pauseProcessing(int ms) {
    if (ms <= 0)
        return true;
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    bool elapsed = false;
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        elapsed = true;
        loop.quit();
    });
    // An event handled here may start another pause, so the outer loop is remembered and put back
    // before this local loop goes out of scope.
    QEventLoop* outer = m_loop;
    m_loop = &loop;
    m_interrupted = false;
    timer.start(ms);
    // exec() returns at once, without the timer, once the program quits.
    loop.exec();
    m_loop = outer;
    return elapsed && !m_interrupted;
}

void EventLoopClock::pauseBlocking(int ms) {
    if (ms > 0)
        QThread::msleep(ulong(ms));
}

void EventLoopClock::interrupt() {
    if (m_loop) {
        m_interrupted = true;
        m_loop->quit();
    }
}

} // namespace vb
