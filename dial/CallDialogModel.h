#pragma once
// The call dialog without its widgets: the number, the prefix list and the
// dialling state machine that drives the modem link from the dialog's timer
// and the modem's answers.
//
// A call: Dial opens the port, configures and initializes the modem, waits
// for it to fall silent (state 5), dials (6) and reads its answers. "BUSY",
// "NO DIAL" or "CARRIER" (2, 3, 4) hang up after a second (7) and redial a
// second later, until Cancel. Any other answer (1), or none, means the call
// went through once the dial delay and a second have passed: the user is
// told to pick up the receiver and the line is released.
//
// While a command string pauses (the program handling events meanwhile),
// only Cancel acts: it ends the pause and the attempt. A close asked for
// then waits until the command has unwound.
//
// A modem that goes away in the middle (unplugged, its line closed) ends the
// attempt on the status line, as a failed dial does.

#include "dial/DialTimer.h"
#include "dial/ModemLink.h"
#include "dial/PrefixList.h"
#include "platform/MessageService.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

namespace vb {

class ProgramOptions;

class CallDialogModel {
public:
    enum State : uint8_t {
        Idle = 0,
        Answered = 1,
        Busy = 2,
        NoDialTone = 3,
        NoCarrier = 4,
        Preparing = 5,
        Dialled = 6,
        HungUp = 7,
    };

    static constexpr int kMaxNumber = 79;
    // The modem counts as silent after this long without an answer.
    static constexpr int kQuietMs = 1500;
    static constexpr int kFailureWaitMs = 1000;
    // The answers looked at: the last this many bytes since the dial.
    static constexpr int kAnswerBuffer = 256;
    // The longest a modem that keeps talking can put off the next step.
    static constexpr int kTalkingLimitMs = 10000;

    // prefixPath is where prefix.lst lives; port is 1..4.
    CallDialogModel(ModemLink& link, DialTimer& timer, MessageService& messages,
                    const ProgramOptions& options, QString prefixPath, const QByteArray& number,
                    int port);
    // Releases the line and writes the prefixes if no close did.
    ~CallDialogModel();
    CallDialogModel(const CallDialogModel&) = delete;
    CallDialogModel& operator=(const CallDialogModel&) = delete;

    // Something on show changed.
    std::function<void()> onChanged;
    // A close that had to wait for a command may now go ahead.
    std::function<void()> onCloseReady;

    const QByteArray& number() const { return m_number; }
    // The number without the prefixes that Use put in front, while they
    // still stand there: for a phone app, which dials without them.
    QByteArray numberWithoutPrefixes() const;
    void setNumber(const QByteArray& number) { m_number = number.left(kMaxNumber); }
    const QByteArray& status() const { return m_status; }
    // The status tells how the call ended or why it did not go through (a
    // failure, a busy line, a cancel), as opposed to a step on the way.
    bool statusIsNews() const { return m_statusNews; }
    // Counts the statuses set, so that the same news twice is told twice.
    int statusSerial() const { return m_statusSerial; }
    State state() const { return m_state; }
    int port() const { return m_port; }
    bool dialEnabled() const { return m_dialEnabled && !m_busy; }
    bool cancelEnabled() const { return m_cancelEnabled; }
    // While a command runs only Cancel acts; everything else is disabled.
    bool isBusy() const { return m_busy; }
    bool receiving() const { return m_receiving; }

    const PrefixList& prefixes() const { return m_prefixes; }
    int selectedRow() const { return m_selected; }
    void selectRow(int row) { m_selected = row; }

    // Use: the selected prefix goes in front of the number.
    void use();
    // The Add Prefix dialog's result; empty when it was cancelled.
    void add(const std::optional<PrefixEntry>& typed);
    // Delete, after a question.
    void remove();
    // A double-clicked row: its entry leaves the list to be edited.
    std::optional<PrefixEntry> beginEdit(int row);
    // The edit's result; empty puts the entry back.
    void endEdit(const PrefixEntry& removed, const std::optional<PrefixEntry>& typed);

    void dial();
    void cancel();
    void timerFired();
    // Bytes arrived on the line.
    void answerArrived();
    // The modem went away and its line is closed: the attempt ends as a
    // failed dial ("Modem Initialization Error" while the modem was being
    // prepared). A command running then fails on its own and the attempt
    // ends after it.
    void lineLost();

    // Ok: false when the dialog stays open (prefix.lst could not be written
    // and the user chose to stay, or a command is running).
    bool ok();
    // Any other way the dialog goes: the line is released and the prefixes
    // written without questions. False while a command runs; onCloseReady
    // follows once it has ended.
    bool closeNow();

    void setSaveFaults(const SaveFaults& faults) { m_faults = faults; }

private:
    class BusyScope;
    friend class BusyScope;

    void setStatus(const QByteArray& text, bool news = false);
    void changed();
    void release();
    void finishCancel();
    void finishClose();
    void endLostAttempt();
    bool sendDial(const QByteArray& failure);
    void dialAgain();
    void listen(int ms, qint64 limit);
    void addTyped(const PrefixEntry& typed);
    int waitAfterDial() const;

    ModemLink& m_link;
    DialTimer& m_timer;
    MessageService& m_messages;
    const ProgramOptions& m_options;
    QString m_prefixPath;
    PrefixList m_prefixes;
    SaveFaults m_faults;
    int m_selected = -1;
    QByteArray m_number;
    QByteArray m_usedPrefixes; // what Use put in front, the last first
    int m_port;
    QByteArray m_status;
    bool m_statusNews = false;
    int m_statusSerial = 0;
    State m_state = Idle;
    bool m_dialEnabled = true;
    bool m_cancelEnabled = false;
    bool m_busy = false;
    bool m_receiving = false;
    bool m_cancelRequested = false;
    bool m_closeRequested = false;
    bool m_lineLost = false;
    bool m_closed = false;
    QByteArray m_answers;
    // When the current wait ends at the latest, however much the modem talks.
    qint64 m_limit = 0;
};

} // namespace vb
