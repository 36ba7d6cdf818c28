#pragma once
// The call dialog's one timer: every wait of a call runs on it. The program
// uses a QTimer; tests fire the timeout themselves.

#include <functional>

namespace vb {

class DialTimer {
public:
    virtual ~DialTimer() = default;
    // (Re)starts the timer; the handler runs once after ms.
    virtual void start(int ms) = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
    virtual void setHandler(std::function<void()> handler) = 0;
};

} // namespace vb
