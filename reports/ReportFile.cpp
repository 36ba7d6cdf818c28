#include "reports/ReportFile.h"

#include <QSaveFile>

namespace vb {

namespace {

// Remembers whether the user stopped the work, which is no failure to report.
class Stoppable : public WorkProgress {
public:
    explicit Stoppable(WorkProgress* inner) : m_inner(inner) {}
    bool step(qint64 done, qint64 total) override {
        m_stopped = m_stopped || !stepOn(m_inner, done, total);
        return !m_stopped;
    }
    bool stopped() const { return m_stopped; }

private:
    WorkProgress* m_inner;
    bool m_stopped = false;
};

} // namespace

bool writeToFile(const PrintDocument& document, const QString& fileName, MessageService& messages,
                 WorkProgress* progress) {
    if (fileName.isEmpty())
        return false;
    Stoppable steps(progress);
    QSaveFile file(fileName);
    if (file.open(QIODevice::WriteOnly)) {
        if (!document.writeText(file, &steps))
            file.cancelWriting();
        if (file.commit())
            return true;
    }
    if (steps.stopped())
        return false;
    messages.show("Could not create a file!", "ERROR", MsgStyle::IconInformation | MsgStyle::Ok,
                  MsgOwner::ActiveDialog);
    return false;
}

} // namespace vb
