#pragma once
// The pauses of the modem link: one that lets the program handle its events
// meanwhile and one that blocks it. The program's clock is EventLoopClock;
// tests advance a fake clock instead of waiting.

#include <QtGlobal>

namespace vb {

class ModemClock {
public:
    virtual ~ModemClock() = default;
    // Milliseconds from an arbitrary start.
    virtual qint64 now() const = 0;
    // Waits ms while events are handled. False when the wait was cut short by
    // interrupt() or because the program is quitting.
    virtual bool pauseProcessing(int ms) = 0;
    // Waits ms with the program blocked.
    virtual void pauseBlocking(int ms) = 0;
    // Ends a running pauseProcessing at once.
    virtual void interrupt() = 0;
};

} // namespace vb
