/*
 * Turns the stored modem strings and a phone number into bytes on the serial line, with the waits
 * between them. A call runs open, configure, initialize, dial, hangUp, close, and the commands go
 * out through send, which stops at the first pause or write that fails. One abort flag ties them
 * together: once abortPauses or a cut wait sets it, pauses that handle events fail until open or
 * hangUp clears it.
 */
#include "dial/ModemLink.h"

#include "settings/ProgramOptions.h"

namespace vb {

ModemLink::ModemLink(SerialLine& line, ModemClock& clock, const DriveMap& drives,
                     const ProgramOptions& options)
    : m_line(line), m_clock(clock), m_drives(drives), m_options(options) {}

ModemLink::~ModemLink() {
    close();
}

bool ModemLink::open() {
    if (m_line.isOpen())
        return false;
    m_aborted = false;
    // The name must be exactly four characters, so COM10, which setPortName keeps whole at five,
    // is refused and not taken for COM1.
    const QByteArray name = m_portName.toUpper();
    if (name.size() != 4 || !name.startsWith("COM") || name[3] < '1' || name[3] > '4')
        return false;
    const std::optional<QString> device = m_drives.comPort(name[3] - '0');
    return device && m_line.open(*device);
}

bool ModemLink::pause(int ms, bool processEvents) {
    if (!processEvents) {
        m_clock.pauseBlocking(ms);
        return true;
    }
    if (m_aborted)
        return false;
    if (!m_clock.pauseProcessing(ms)) {
        m_aborted = true;
        return false;
    }
    // abortPauses may have set the flag during the wait, so a pause that ran its full time can
    // still count as cut short.
    return !m_aborted;
}

void ModemLink::abortPauses() {
    m_aborted = true;
    m_clock.interrupt();
}

bool ModemLink::send(QByteArrayView command, bool blocking) {
    for (qsizetype i = 0; i < command.size(); ++i) {
        const char c = command[i];
        if (c == '~') {
            if (!pause(kTildePauseMs, !blocking))
                return false;
            continue;
        }
        char out = c;
        if (c == '^' && i + 1 < command.size()) {
            // ^M and ^m both give 77 - 64 = 13. In ^1 the code 49 is out of range, so the caret
            // goes out as it is and the 1 follows on the next round.
            const int upper = QChar::toUpper(static_cast<unsigned char>(command[i + 1]));
            if (upper >= 64 && upper <= 95) {
                out = char(upper - 64);
                ++i;
            }
        }
        if (!m_line.isOpen() || !m_line.writeByte(out))
            return false;
    }
    return true;
}

// Waits at most 6 x 200 ms. Silence also returns true, so a modem that does not answer delays the
// configuration but does not fail it.
bool ModemLink::waitForAnswer() {
    // Collected over the reads, so that a word split between two of them
    // still counts.
    QByteArray answer;
    for (int i = 0; i < kAnswerReads; ++i) {
        if (!pause(kAnswerPauseMs, true))
            return false;
        answer += read(kAnswerReadMax);
        answer = answer.right(kAnswerReadMax);
        if (answer.contains("OK") || answer.contains("ERROR"))
            break;
    }
    return true;
}

bool ModemLink::configure() {
    const QByteArray& config = m_options.configString();
    if (!m_line.isOpen() || config.isEmpty())
        return false;
    if (m_sentConfig == config && m_sentPort == m_portName)
        return true;
    // Forgotten before the first byte goes out, so that a configuration that fails halfway is sent
    // in full the next time.
    m_sentConfig = QByteArray();
    const QList<QByteArray> segments = config.split('|');
    for (qsizetype i = 0; i + 1 < segments.size(); ++i) {
        // A failed segment does not stop the ones after it; only the last
        // one's result counts. A cancelled wait does.
        send(segments[i]);
        if (!waitForAnswer())
            return false;
    }
    if (!send(segments.back()))
        return false;
    m_sentConfig = config;
    m_sentPort = m_portName;
    return true;
}

bool ModemLink::initialize() {
    const QByteArray& init = m_options.initString();
    if (!m_line.isOpen() || init.isEmpty())
        return false;
    return send(init);
}

char ModemLink::keypadDigit(char letter) {
    static const char keypad[] = "22233344455566670778889990"; // A..Z, 0 = none
    if ((letter < 'A' || letter > 'Z') && (letter < 'a' || letter > 'z'))
        return 0;
    const char digit = keypad[(letter | 0x20) - 'a'];
    return digit == '0' ? 0 : digit;
}

QByteArray ModemLink::dialDigits(QByteArrayView number) {
    QByteArray out;
    for (const char c : number) {
        if ((c >= '0' && c <= '9') || c == ',') {
            out += c;
        } else if (const char digit = keypadDigit(c)) {
            out += digit;
        }
    }
    return out;
}

bool ModemLink::dial(QByteArrayView number) {
    if (!m_line.isOpen())
        return false;
    // Only digits and commas are left (1-800-FLOWERS gives 18003569377), so send finds no ~ or ^
    // in the number to act on.
    const QByteArray digits = dialDigits(number);
    if (digits.isEmpty())
        return false;
    return send(m_dialPrefix + digits + '\r');
}

void ModemLink::discardInput() {
    if (m_line.isOpen())
        m_line.discardInput();
}

void ModemLink::hangUp(bool blocking) {
    if (!m_line.isOpen())
        return;
    // Hanging up must work after a cancel: with the flag still set, a ~ in a hang-up string sent
    // without blocking would fail at once.
    m_aborted = false;
    pause(kHangUpPauseMs, false);
    const QByteArray& how = m_options.hangUpString();
    if (how.isEmpty() || how.compare("DTR", Qt::CaseInsensitive) == 0) {
        m_line.setDtr(false);
        pause(kDtrDropMs, false);
        m_line.setDtr(true);
    } else {
        send(how, blocking);
    }
}

void ModemLink::close() {
    if (m_line.isOpen())
        m_line.close();
}

} // namespace vb
