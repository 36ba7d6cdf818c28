#pragma once
// Turns SIGTERM and SIGHUP (the end of a session, a system shut-down) into a
// Qt signal on the user-interface thread, so that they run the program's own
// closing path and the book is saved.

#include <QObject>
#include <QSocketNotifier>
#include <memory>

namespace vb {

class TerminationSignals : public QObject {
    Q_OBJECT
public:
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;

    // Installs the handlers; false when the signal pipe cannot be made.
    bool install();

Q_SIGNALS:
    void terminationRequested(int signal);

private:
    void readSignal();

    std::unique_ptr<QSocketNotifier> m_notifier;
    int m_fds[2] = {-1, -1};
};

} // namespace vb
