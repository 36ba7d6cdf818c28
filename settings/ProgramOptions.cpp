/*
 * Holds the program's options and moves them through a binary file whose fields have no names,
 * only a fixed order that read() and write() must share. Reading decides at the end, from the
 * stream's state, whether the file was whole, and a damaged one resets the modem part alone. The
 * date format in force is kept apart from the radio words and follows them when updateDateFormat()
 * runs.
 */
#include "settings/ProgramOptions.h"

#include "core/DateFormat.h"
#include "core/InputFile.h"
#include "core/StreamReader.h"
#include "core/StreamWriter.h"

namespace vb {

namespace {

// A counted text replaces the current value only when it is read in full and
// is not empty; the bytes beyond the field's capacity are read and dropped.
void readText(StreamReader& in, QByteArray& value, int capacity) {
    if (!in.ok())
        return;
    // Reading comes before the test for emptiness, so an empty text is passed over and the next
    // field starts in its place.
    const QByteArray text = in.readCountedText();
    if (in.ok() && !text.isEmpty())
        value = text.left(capacity);
}

} // namespace

const QString ProgramOptions::kFileName = QStringLiteral("quorvan.opt");
const QByteArray ProgramOptions::kDefaultInitString = QByteArrayLiteral("ATZ^M");
const QByteArray ProgramOptions::kDefaultHangUpString = QByteArrayLiteral("~~~+++ATH0^M");
const QByteArray ProgramOptions::kDefaultConfigString = QByteArrayLiteral("ATE1Q0M1X1V1^M");
const QByteArray ProgramOptions::kDefaultModemName = QByteArrayLiteral("Default");
// Names the modem after read() has put back the default strings, which tells a damaged file from a
// fresh ProgramOptions.
const QByteArray ProgramOptions::kDamagedModemName = QByteArrayLiteral("Custom");

ProgramOptions::ProgramOptions()
    : m_radio(defaultRadioWords()), m_init(kDefaultInitString), m_hangUp(kDefaultHangUpString),
      m_config(kDefaultConfigString), m_modemName(kDefaultModemName) {}

ProgramOptions::RadioWords ProgramOptions::defaultRadioWords() {
    // MM/DD/YY, COM2, Tone.
    return {0, 1, 0, 0, 1, 0, 0, 1, 0};
}

// line indexes m_sender unchecked, so the caller keeps it in range; longer text is cut to the
// capacity read() also applies.
void ProgramOptions::setSenderLine(int line, const QByteArray& text) {
    m_sender[size_t(line)] = text.left(kSenderLineCapacity);
}

void ProgramOptions::setInitString(const QByteArray& text) {
    m_init = text.left(kModemTextCapacity);
}

void ProgramOptions::setHangUpString(const QByteArray& text) {
    m_hangUp = text.left(kModemTextCapacity);
}

void ProgramOptions::setConfigString(const QByteArray& text) {
    m_config = text.left(kModemTextCapacity);
}

void ProgramOptions::setModemName(const QByteArray& text) {
    m_modemName = text.left(kModemTextCapacity);
}

// Only the value 1 counts as checked. Should several words be set, MM/DD/YY wins, then DD/MM/YY;
// with none, there is no format to give.
std::optional<int16_t> ProgramOptions::dateFormatOf(const RadioWords& words) {
    if (words[DateMmDdYy] == 1)
        return DateFormat::MmDdYy;
    if (words[DateDdMmYy] == 1)
        return DateFormat::DdMmYy;
    if (words[DateYyMmDd] == 1)
        return DateFormat::YyMmDd;
    return std::nullopt;
}

bool ProgramOptions::updateDateFormat() {
    const std::optional<int16_t> chosen = chosenDateFormat();
    if (!chosen || *chosen == m_dateFormat)
        return false;
    m_dateFormat = *chosen;
    return true;
}

// COM4 is also the answer when no port word is 1, as after a file too short for the radio block.
int ProgramOptions::portNumber() const {
    if (m_radio[Com1] == 1)
        return 1;
    if (m_radio[Com2] == 1)
        return 2;
    if (m_radio[Com3] == 1)
        return 3;
    return 4;
}

QByteArray ProgramOptions::dialCommand() const {
    return m_radio[DialPulse] != 0 ? QByteArrayLiteral("ATDP") : QByteArrayLiteral("ATDT");
}

ProgramOptions::ReadResult ProgramOptions::read(QIODevice& device) {
    StreamReader in(device);

    // The radio words are one block, as the dialog exchanges them: a file too
    // short for all nine leaves every one at 0.
    unsigned char radio[2 * RadioCount];
    in.readBytes(reinterpret_cast<char*>(radio), sizeof radio);
    // Low byte first: bytes 01 00 give 1, whatever the machine's own byte order.
    for (int i = 0; i < RadioCount; ++i)
        m_radio[size_t(i)] = uint16_t(radio[2 * i] | (radio[2 * i + 1] << 8));
    m_sortKey = in.readInt16();
    m_firstColumn = in.readInt16();
    m_secondColumn = in.readInt16();
    m_thirdColumn = in.readInt16();

    for (QByteArray& line : m_sender)
        readText(in, line, kSenderLineCapacity);

    // Runs before the modem fields are read, so a file damaged after this point still puts its
    // date format in force.
    updateDateFormat();

    m_dialDelay = in.readInt16();
    readText(in, m_init, kModemTextCapacity);
    readText(in, m_hangUp, kModemTextCapacity);
    readText(in, m_config, kModemTextCapacity);
    readText(in, m_modemName, kModemTextCapacity);

    if (in.ok())
        return ReadResult::Ok;
    // Some modem texts may have been read in full, yet the set is replaced as a whole; radio
    // words, columns and sender lines keep what was read.
    m_dialDelay = kDefaultDialDelay;
    m_init = kDefaultInitString;
    m_hangUp = kDefaultHangUpString;
    m_config = kDefaultConfigString;
    m_modemName = kDamagedModemName;
    return ReadResult::Damaged;
}

// Write errors are not looked at per field; flush() gives the one result, which save() passes on
// to SafeSave.
bool ProgramOptions::write(QIODevice& device) const {
    StreamWriter out(device);
    for (uint16_t w : m_radio)
        out.writeWord(w);
    out.writeInt16(m_sortKey);
    out.writeInt16(m_firstColumn);
    out.writeInt16(m_secondColumn);
    out.writeInt16(m_thirdColumn);
    for (const QByteArray& line : m_sender)
        out.writeCountedText(line);
    out.writeInt16(m_dialDelay);
    out.writeCountedText(m_init);
    out.writeCountedText(m_hangUp);
    out.writeCountedText(m_config);
    out.writeCountedText(m_modemName);
    return out.flush();
}

ProgramOptions::LoadResult ProgramOptions::load(const QString& fileName) {
    InputFile f(fileName, InputFile::kSettingsLimit);
    if (!f.isOpen()) {
        // A fresh installation shows dates the way its Options dialog says.
        updateDateFormat();
        return LoadResult::Missing;
    }
    return read(f) == ReadResult::Ok ? LoadResult::Ok : LoadResult::Damaged;
}

bool ProgramOptions::save(const QString& fileName, const SaveFaults& faults) const {
    return SafeSave::save(
        fileName, [this](QIODevice& d) { return write(d); }, faults);
}

} // namespace vb
