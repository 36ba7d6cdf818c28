#pragma once
// The progress window of one print job or report file. It takes the steps
// of the layout, of the pages and of the wait for the printer, and between
// them lets the event loop run (at most every 30 ms, so that a step costs
// next to nothing), so that the program's windows keep painting; its Cancel
// or Escape stops the job at the next step. A print job shows it at once; a
// file shows it only when the work goes on for a while.

#include "reports/WorkProgress.h"

#include <QElapsedTimer>
#include <QProgressDialog>
#include <QString>

namespace vb {

class JobProgress : public WorkProgress {
public:
    // showAfterMs 0: shown at once.
    JobProgress(const QString& title, QWidget* owner, int showAfterMs = 0);

    // The line under the title: what the job is doing.
    void setStage(const QString& stage);
    bool step(qint64 done, qint64 total) override;
    // Lets the event loop run for up to ms (0: once); false once cancelled.
    bool wait(int ms);
    bool cancelled() const { return m_dialog.wasCanceled(); }
    QProgressDialog& dialog() { return m_dialog; }

    static const QString kLayingOut;
    static const QString kSending;
    static QString pageStage(int page, int pages);

private:
    void pump();

    QProgressDialog m_dialog;
    QString m_title;
    QElapsedTimer m_sincePump;
};

} // namespace vb
