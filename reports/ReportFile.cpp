/*
 * Streams a document's text through a safe save and tells three outcomes apart: written, stopped
 * through progress, or failed, and only a failure shows a message.
 */
#include "reports/ReportFile.h"

namespace vb {

namespace {

// Remembers whether the user stopped the work, which is no failure to report.
class Stoppable : public WorkProgress {
public:
    explicit Stoppable(WorkProgress* inner) : m_inner(inner) {}
    bool step(qint64 done, qint64 total) override {
        // Once stopped, the short circuit keeps the inner progress from being asked again, so a
        // later step cannot resume.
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
                 WorkProgress* progress, const SaveFaults& faults) {
    if (fileName.isEmpty())
        return false;
    Stoppable steps(progress);
    if (SafeSave::save(
            fileName, [&](QIODevice& out) { return document.writeText(out, &steps); }, faults))
        return true;
    // A stopped write also gets here, so it must be ruled out before the message.
    if (steps.stopped())
        return false;
    messages.show("Could not create a file!", "ERROR", MsgStyle::IconInformation | MsgStyle::Ok,
                  MsgOwner::ActiveDialog);
    return false;
}

} // namespace vb
