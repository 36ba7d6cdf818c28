/*
 * Runs the call dialog without its widgets: it edits the dialling prefixes and takes a modem call
 * from opening the port to the pick-up prompt or a redial. dial() starts an attempt; after that
 * the timer and the line's arrival handler drive it through m_state, each wait ending in
 * timerFired(). Commands that talk to the modem or show the prompt hold a BusyScope. A cancel, a
 * close or a lost line that comes in meanwhile just leaves a flag, and the outermost scope acts on
 * it when it ends.
 */
#include "dial/CallDialogModel.h"

#include "settings/ProgramOptions.h"

#include <algorithm>

namespace vb {

namespace {
const QByteArray kComError = "COM Port Initialization error.";
const QByteArray kConfigError = "Modem Configuration Error";
const QByteArray kInitError = "Modem Initialization Error";
const QByteArray kDialError = "Dialing Error";
const char* const kPickUp =
    "Pickup your phone receiver. Click on the OK button after you hear a signal.";
} // namespace

// Marks a command as running; when it ends, a Cancel or close asked for
// meanwhile is carried out.
class CallDialogModel::BusyScope {
public:
    // Remembers whether a command was already running, so that an inner scope leaves the pending
    // requests to the outer one.
    explicit BusyScope(CallDialogModel& m) : m_model(m), m_outer(m.m_busy) {
        m_model.m_busy = true;
        m_model.changed();
    }
    ~BusyScope() {
        m_model.m_busy = m_outer;
        if (m_outer)
            return;
        // Cancel comes first: finishCancel() clears m_cancelEnabled, so a line loss noted as well
        // finds no attempt to end and leaves the status alone. Aborted pauses count as a cancel
        // too, since closeNow() aborts them without setting m_cancelRequested. The close comes
        // last because it also saves the prefixes.
        if (m_model.m_cancelRequested || m_model.m_link.pausesAborted()) {
            m_model.m_cancelRequested = false;
            m_model.finishCancel();
        }
        if (m_model.m_lineLost)
            m_model.endLostAttempt();
        if (m_model.m_closeRequested) {
            m_model.finishClose();
            if (m_model.onCloseReady)
                m_model.onCloseReady();
        }
        m_model.changed();
    }

private:
    CallDialogModel& m_model;
    bool m_outer;
};

// The prefixes are loaded from the member m_prefixPath, as the parameter has been moved from by
// then; m_prefixPath must therefore stay declared before m_prefixes. A port outside 1 to 4 is
// clamped, so 7 becomes 4.
CallDialogModel::CallDialogModel(ModemLink& link, DialTimer& timer, MessageService& messages,
                                 const ProgramOptions& options, QString prefixPath,
                                 const QByteArray& number, int port)
    : m_link(link), m_timer(timer), m_messages(messages), m_options(options),
      m_prefixPath(std::move(prefixPath)), m_prefixes(PrefixList::load(m_prefixPath)),
      m_number(number.left(kMaxNumber)), m_port(std::clamp(port, 1, 4)) {
    m_selected = m_prefixes.isEmpty() ? -1 : 0;
    m_timer.setHandler([this] { timerFired(); });
    m_link.line().setArrivalHandler([this] { answerArrived(); });
    m_link.line().setLossHandler([this] { lineLost(); });
}

// The handlers capture this, so they are cleared before the object goes. A dialog that was not
// closed first hangs up and saves its prefixes here.
CallDialogModel::~CallDialogModel() {
    if (!m_closed)
        finishClose();
    m_timer.setHandler({});
    m_link.line().setArrivalHandler({});
    m_link.line().setLossHandler({});
}

void CallDialogModel::changed() {
    if (onChanged)
        onChanged();
}

void CallDialogModel::setStatus(const QByteArray& text, bool news) {
    m_status = text;
    m_statusNews = news;
    // Counts every call, so a repeated text still shows as a new message.
    ++m_statusSerial;
    changed();
}

int CallDialogModel::waitAfterDial() const {
    // A negative delay waits no longer than none.
    return std::max<int>(m_options.dialDelay(), 0) + 1000;
}

// ---- prefixes

void CallDialogModel::use() {
    if (m_busy || m_selected < 0 || m_selected >= m_prefixes.count())
        return;
    // The newest prefix goes in front in both texts. With 5551234, using 9 and then 1 makes the
    // used prefixes 19 and the number 195551234, from which numberWithoutPrefixes() can cut 19
    // again.
    m_usedPrefixes.prepend(m_prefixes.at(m_selected).number);
    setNumber(m_prefixes.at(m_selected).number + m_number);
    changed();
}

QByteArray CallDialogModel::numberWithoutPrefixes() const {
    if (m_number.startsWith(m_usedPrefixes))
        return m_number.mid(m_usedPrefixes.size());
    // Cut to the edit's length, the prefixes may be all that is left.
    if (m_usedPrefixes.startsWith(m_number))
        return {};
    // The front of the number was edited since, so the prefixes can't be told apart and the number
    // is returned whole.
    return m_number;
}

void CallDialogModel::addTyped(const PrefixEntry& typed) {
    if (typed.name.isEmpty() || typed.number.isEmpty()) {
        m_messages.show("You cannot leave Name or Number fields blank!", "WARNING",
                        MsgStyle::IconInformation | MsgStyle::Ok, MsgOwner::ActiveDialog);
        return;
    }
    m_prefixes.insert(
        {typed.name.left(PrefixList::kMaxText), typed.number.left(PrefixList::kMaxText)});
}

void CallDialogModel::add(const std::optional<PrefixEntry>& typed) {
    if (m_busy || !typed)
        return;
    addTyped(*typed);
    m_selected = m_prefixes.isEmpty() ? -1 : 0;
    changed();
}

void CallDialogModel::remove() {
    if (m_busy || m_selected < 0 || m_selected >= m_prefixes.count())
        return;
    const QByteArray question = "Delete " + m_prefixes.at(m_selected).name + "?";
    if (m_messages.show(question, "Confirm", MsgStyle::IconQuestion | MsgStyle::YesNo,
                        MsgOwner::ActiveDialog) != MsgResult::Yes)
        return;
    m_prefixes.removeAt(m_selected);
    m_selected = m_prefixes.isEmpty() ? -1 : 0;
    changed();
}

std::optional<PrefixEntry> CallDialogModel::beginEdit(int row) {
    if (m_busy || row < 0 || row >= m_prefixes.count())
        return std::nullopt;
    // The entry leaves the list while it is edited, so its own name does not count as taken when
    // it is filed again. endEdit() has to follow.
    PrefixEntry e = m_prefixes.at(row);
    m_prefixes.removeAt(row);
    changed();
    return e;
}

void CallDialogModel::endEdit(const PrefixEntry& removed, const std::optional<PrefixEntry>& typed) {
    if (typed)
        addTyped(*typed);
    else
        m_prefixes.insert(removed);
    m_selected = m_prefixes.isEmpty() ? -1 : 0;
    changed();
}

// ---- dialling

void CallDialogModel::release() {
    // Timer and receiving go off before the hang-up, so that neither a timeout nor the modem's
    // reply to it moves the state on.
    m_timer.stop();
    m_receiving = false;
    m_link.hangUp();
    m_link.close();
    m_cancelEnabled = false;
    m_dialEnabled = true;
    changed();
}

void CallDialogModel::listen(int ms, qint64 limit) {
    // ms runs from now, while limit is a time on the link's clock beyond which answerArrived() no
    // longer extends the wait.
    m_limit = limit;
    m_receiving = true;
    m_timer.start(ms);
}

bool CallDialogModel::sendDial(const QByteArray& failure) {
    if (ModemLink::dialDigits(m_number).isEmpty()) {
        setStatus(kDialError, true);
        release();
        return false;
    }
    // What the modem said before (to the hang-up, while nobody listened)
    // must not pass for the answer to this dial.
    m_link.discardInput();
    m_answers.clear();
    if (!m_link.dial(m_number)) {
        // Aborted pauses are no dialling failure: the caller's BusyScope turns them into a cancel,
        // which sets its own status and frees the line.
        if (!m_link.pausesAborted()) {
            setStatus(failure, true);
            release();
        }
        return false;
    }
    return true;
}

void CallDialogModel::dial() {
    if (m_busy || !m_dialEnabled)
        return;
    BusyScope busy(*this);
    m_cancelEnabled = true;
    m_dialEnabled = false;
    m_link.setDialPrefix(m_options.dialCommand());
    m_link.setPortName(ModemLink::portNameOf(m_port));
    if (!m_link.open()) {
        // The port did not open, so there is nothing to hang up and the buttons are simply set
        // back.
        m_cancelEnabled = false;
        m_dialEnabled = true;
        setStatus(kComError, true);
        return;
    }
    if (!m_options.configString().isEmpty()) {
        m_state = Preparing;
        setStatus("Configuring Modem");
        if (!m_link.configure()) {
            if (!m_link.pausesAborted()) {
                setStatus(kConfigError, true);
                release();
            }
            return;
        }
    }
    if (!m_options.initString().isEmpty()) {
        m_state = Preparing;
        setStatus("Initializing Modem");
        if (!m_link.initialize()) {
            if (!m_link.pausesAborted()) {
                setStatus(kInitError, true);
                release();
            }
            return;
        }
        // The number is not dialled yet. The state stays Preparing until the modem has been quiet
        // for kQuietMs or the limit is reached; timerFired() then dials through dialAgain().
        m_answers.clear();
        listen(kQuietMs, m_link.clock().now() + kQuietMs + kTalkingLimitMs);
        return;
    }
    if (!sendDial(kInitError))
        return;
    setStatus("Dialing: " + m_number);
    m_state = Dialled;
    const int wait = waitAfterDial();
    // If no answer comes in this time, timerFired() treats Dialled like Answered and shows the
    // pick-up prompt.
    listen(wait, m_link.clock().now() + wait);
}

void CallDialogModel::dialAgain() {
    BusyScope busy(*this);
    if (!sendDial(kDialError))
        return;
    m_state = Dialled;
    m_cancelEnabled = true;
    m_dialEnabled = false;
    const int wait = waitAfterDial();
    listen(wait, m_link.clock().now() + wait);
}

void CallDialogModel::answerArrived() {
    if (!m_receiving || m_busy || !m_link.isOpen())
        return;
    const QByteArray bytes = m_link.read(1024);
    if (bytes.isEmpty())
        return;
    // Old and new bytes are searched together, so a phrase split over two reads, such as "NO DI"
    // and "AL TONE", is still found. The oldest bytes drop out beyond kAnswerBuffer.
    m_answers = (m_answers + bytes.toUpper()).right(kAnswerBuffer);
    const qint64 now = m_link.clock().now();
    if (m_state == Preparing) {
        m_timer.start(int(std::clamp<qint64>(m_limit - now, 0, kQuietMs)));
        return;
    }
    State next = Answered;
    if (m_answers.contains("NO DIAL")) {
        setStatus("No Dial Tone", true);
        next = NoDialTone;
    } else if (m_answers.contains("BUSY")) {
        setStatus("Line is busy.", true);
        next = Busy;
    } else if (m_answers.contains("CARRIER")) {
        setStatus("No carrier.", true);
        next = NoCarrier;
    }
    if (next != Answered) {
        // Nobody listens until the redial, which drops what came meanwhile.
        m_state = next;
        m_receiving = false;
        m_timer.start(kFailureWaitMs);
        return;
    }
    const int wait = waitAfterDial();
    // The first answer after dialling sets the limit; later ones leave it, so a modem that keeps
    // talking can't put off the prompt for ever.
    if (m_state != Answered)
        m_limit = now + wait + kTalkingLimitMs;
    m_state = Answered;
    // With a wait of 4000 ms and 1500 ms left to the limit, the timer gets 1500; past the limit it
    // gets 0.
    m_timer.start(int(std::clamp<qint64>(m_limit - now, 0, wait)));
}

void CallDialogModel::timerFired() {
    if (m_busy)
        return;
    // Stopped before the switch, because several cases start it again for the next step.
    m_timer.stop();
    m_receiving = false;
    switch (m_state) {
    case Preparing:
        setStatus("Dialing: " + m_number);
        dialAgain();
        break;
    case HungUp:
        setStatus("Redialing: " + m_number);
        dialAgain();
        break;
    case Answered:
    case Dialled: {
        // The scope covers the prompt, so a cancel or close that arrives while it is open is held
        // until the message returns.
        BusyScope busy(*this);
        m_state = Idle;
        m_messages.show(kPickUp, "INFO", MsgStyle::IconInformation | MsgStyle::Ok,
                        MsgOwner::ActiveDialog);
        // The scope's end hangs up, closes the port and saves through finishClose().
        if (m_closeRequested)
            return;
        m_link.hangUp();
        m_link.close();
        m_status.clear();
        m_statusNews = false;
        m_cancelEnabled = false;
        m_dialEnabled = true;
        break;
    }
    case Busy:
    case NoDialTone:
    case NoCarrier: {
        BusyScope busy(*this);
        // Hangs up but keeps the port open, since dialAgain() dials on the same connection. The
        // failure wait runs twice, once before the hang-up and once after it. Attempts are not
        // counted: the cycle goes on while the line keeps reporting a failure and nobody cancels
        // or closes.
        m_link.hangUp();
        if (m_link.pausesAborted() || m_cancelRequested || m_closeRequested)
            return;
        m_state = HungUp;
        m_timer.start(kFailureWaitMs);
        break;
    }
    case Idle:
        break;
    }
}

void CallDialogModel::lineLost() {
    if (m_busy) {
        // The running command still uses the link, so the loss is kept for the end of its
        // BusyScope.
        m_lineLost = true;
        return;
    }
    endLostAttempt();
}

void CallDialogModel::endLostAttempt() {
    m_lineLost = false;
    // Only an attempt still running has something to end: after the pick-up
    // prompt, a failure or Cancel the line was released already.
    if (!m_cancelEnabled)
        return;
    setStatus(m_state == Preparing ? kInitError : kDialError, true);
    release();
}

void CallDialogModel::cancel() {
    if (!m_cancelEnabled)
        return;
    if (m_busy) {
        m_cancelRequested = true;
        // Turned off at once, so a second Cancel does nothing while the command winds down;
        // abortPauses() makes it give up its waiting.
        m_cancelEnabled = false;
        m_link.abortPauses();
        changed();
        return;
    }
    finishCancel();
}

void CallDialogModel::finishCancel() {
    m_timer.stop();
    m_receiving = false;
    m_cancelEnabled = false;
    // Runs as the end of a command, so it keeps the command's guard itself.
    const bool outer = m_busy;
    m_busy = true;
    changed();
    // When a close is pending too, this hang-up gets the same argument as the one in
    // finishClose().
    m_link.hangUp(m_closeRequested);
    m_link.close();
    m_busy = outer;
    m_dialEnabled = true;
    setStatus("Dial Cancelled.", true);
}

// ---- closing

bool CallDialogModel::ok() {
    if (m_busy)
        return false;
    m_timer.stop();
    m_receiving = false;
    m_cancelEnabled = false;
    m_dialEnabled = true;
    {
        BusyScope busy(*this);
        m_link.hangUp();
        m_link.close();
    }
    // A closeNow() during the hang-up was carried out as the scope ended, and the prefixes are
    // saved already.
    if (m_closed)
        return true;
    // On No the dialog stays open with the line already released, and ok() can be tried again. On
    // Yes it closes without the changes on disk.
    if (!m_prefixes.save(m_prefixPath, m_faults) &&
        m_messages.show(MessageService::lines({"Error Saving Prefixes to a file!",
                                               "Do you still want to close Call Dialog Box?"}),
                        "WARNING", MsgStyle::IconQuestion | MsgStyle::YesNo,
                        MsgOwner::ActiveDialog) == MsgResult::No)
        return false;
    m_closed = true;
    return true;
}

bool CallDialogModel::closeNow() {
    if (m_closed)
        return true;
    // False means not closed yet: the close follows when the command ends, and onCloseReady
    // reports it.
    if (m_busy) {
        m_closeRequested = true;
        m_link.abortPauses();
        return false;
    }
    finishClose();
    return true;
}

void CallDialogModel::finishClose() {
    m_closeRequested = false;
    m_closed = true;
    m_timer.stop();
    m_receiving = false;
    // Events may no longer be handled on the way out, so nothing waits on them.
    m_link.hangUp(true);
    m_link.close();
    // Unlike ok(), a failed save raises no question here; the old file stays and the close goes
    // on.
    m_prefixes.save(m_prefixPath, m_faults);
}

} // namespace vb
