/*
 * Drives a progress dialog and runs the event loop from inside long work, either briefly in step()
 * or for a set time in wait(). Both answer false once the user has cancelled, and m_sincePump
 * spaces out the pumping.
 */
#include "reports/widgets/JobProgress.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

namespace vb {

namespace {
constexpr int kPumpEveryMs = 30;
constexpr qint64 kSteps = 1000;
} // namespace

const QString JobProgress::kLayingOut = QStringLiteral("Laying out the report");
const QString JobProgress::kSending = QStringLiteral("Handing the job to the printer");

QString JobProgress::pageStage(int page, int pages) {
    return QStringLiteral("Page %1 of %2").arg(page).arg(pages);
}

JobProgress::JobProgress(const QString& title, QWidget* owner, int showAfterMs)
    : m_dialog(title, QStringLiteral("Cancel"), 0, int(kSteps), owner), m_title(title) {
    m_dialog.setWindowTitle(QStringLiteral("Printing"));
    m_dialog.setWindowModality(Qt::WindowModal);
    // A full bar must not reset or hide the window, since further stages may follow.
    m_dialog.setAutoReset(false);
    m_dialog.setAutoClose(false);
    m_dialog.setMinimumDuration(showAfterMs);
    m_dialog.setValue(0);
    if (showAfterMs == 0) {
        m_dialog.show();
        pump();
    }
    m_sincePump.start();
}

void JobProgress::setStage(const QString& stage) {
    m_dialog.setLabelText(m_title + QLatin1Char('\n') + stage);
}

// Done 3 of total 8 sets the bar to 3 * 1000 / 8 = 375; a total of 0 shows 0.
bool JobProgress::step(qint64 done, qint64 total) {
    if (m_sincePump.elapsed() < kPumpEveryMs)
        return !cancelled();
    m_dialog.setValue(total > 0 ? int(std::min(done, total) * kSteps / total) : 0);
    pump();
    return !cancelled();
}

bool JobProgress::wait(int ms) {
    if (ms <= 0 || cancelled()) {
        pump();
        return !cancelled();
    }
    // The timer or Cancel ends this loop, whichever comes first, so Cancel need not wait out ms.
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    QObject::connect(&m_dialog, &QProgressDialog::canceled, &loop, &QEventLoop::quit);
    loop.exec();
    m_sincePump.restart();
    return !cancelled();
}

void JobProgress::pump() {
    QCoreApplication::processEvents();
    m_sincePump.restart();
}

} // namespace vb
