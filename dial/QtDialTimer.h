/*
 * Wraps one QTimer as a DialTimer and passes its timeout to a single replaceable handler.
 */
#pragma once
// The call dialog's timer on a QTimer.

#include "dial/DialTimer.h"

#include <QTimer>

namespace vb {

class QtDialTimer : public DialTimer {
public:
    QtDialTimer();
    // Starting a running QTimer restarts it with the new interval.
    void start(int ms) override { m_timer.start(ms); }
    void stop() override { m_timer.stop(); }
    bool isActive() const override { return m_timer.isActive(); }
    void setHandler(std::function<void()> handler) override { m_handler = std::move(handler); }

private:
    QTimer m_timer;
    std::function<void()> m_handler;
};

} // namespace vb
