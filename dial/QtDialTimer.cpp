/*
 * Sets up a single-shot, precise timer whose timeout calls the stored handler, if any.
 */
#include "dial/QtDialTimer.h"

namespace vb {

QtDialTimer::QtDialTimer() {
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
        if (m_handler)
            m_handler();
    });
}

} // namespace vb
