#pragma once
// The program's modem clock: a pause that handles events is a nested event
// loop ended by a timer, by interrupt() or by the program quitting; a
// blocking pause is a plain sleep.

#include "dial/ModemClock.h"

#include <QElapsedTimer>

class QEventLoop;

namespace vb {

class EventLoopClock : public ModemClock {
public:
    EventLoopClock();
    qint64 now() const override { return m_elapsed.elapsed(); }
    bool pauseProcessing(int ms) override;
    void pauseBlocking(int ms) override;
    void interrupt() override;

private:
    QElapsedTimer m_elapsed;
    QEventLoop* m_loop = nullptr;
    bool m_interrupted = false;
};

} // namespace vb
