#pragma once
// The user's preferences that outlive a run, kept in quorvan.opt: the nine
// radio-button words of the Options dialog, the sort key and the three
// table-of-contents columns, the envelope sender lines, the dial delay and the
// modem texts. Also holds the date format in force, which follows the date
// words only when the file is read or the Options dialog is confirmed.
//
// The file: nine 16-bit radio words, four 16-bit codes, five counted sender
// lines, the 16-bit dial delay and four counted modem texts, little-endian.

#include "core/SafeSave.h"
#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

namespace vb {

class ProgramOptions {
public:
    static const QString kFileName; // quorvan.opt

    // The radio words in file order; each is 1 for a selected button.
    enum Radio : int {
        DateDdMmYy = 0,
        DateMmDdYy = 1,
        DateYyMmDd = 2,
        Com1 = 3,
        Com2 = 4,
        Com3 = 5,
        Com4 = 6,
        DialTone = 7,
        DialPulse = 8,
        RadioCount = 9,
    };
    using RadioWords = std::array<uint16_t, RadioCount>;

    static constexpr int kSenderLineCount = 5;
    static constexpr int kSenderLineCapacity = 41;
    static constexpr int kModemTextCapacity = 129;
    static constexpr int16_t kDefaultDialDelay = 5000;
    static const QByteArray kDefaultInitString;   // ATZ^M
    static const QByteArray kDefaultHangUpString; // ~~~+++ATH0^M
    static const QByteArray kDefaultConfigString; // ATE1Q0M1X1V1^M
    static const QByteArray kDefaultModemName;    // Default
    static const QByteArray kDamagedModemName;    // Custom, after a damaged file

    ProgramOptions();

    static RadioWords defaultRadioWords();
    const RadioWords& radioWords() const { return m_radio; }
    void setRadioWords(const RadioWords& words) { m_radio = words; }
    uint16_t radio(int which) const { return m_radio[size_t(which)]; }
    void setRadio(int which, uint16_t word) { m_radio[size_t(which)] = word; }

    // A field code (Company Name 0, …).
    int16_t sortKey() const { return m_sortKey; }
    void setSortKey(int16_t code) { m_sortKey = code; }
    // 0 company name, 1 first-then-last, 2 last-then-first.
    int16_t firstColumn() const { return m_firstColumn; }
    void setFirstColumn(int16_t choice) { m_firstColumn = choice; }
    int16_t secondColumn() const { return m_secondColumn; }
    void setSecondColumn(int16_t code) { m_secondColumn = code; }
    int16_t thirdColumn() const { return m_thirdColumn; }
    void setThirdColumn(int16_t code) { m_thirdColumn = code; }

    const QByteArray& senderLine(int line) const { return m_sender[size_t(line)]; }
    // Cut to kSenderLineCapacity.
    void setSenderLine(int line, const QByteArray& text);

    int16_t dialDelay() const { return m_dialDelay; }
    void setDialDelay(int16_t ms) { m_dialDelay = ms; }
    // The modem texts are cut to kModemTextCapacity.
    const QByteArray& initString() const { return m_init; }
    void setInitString(const QByteArray& text);
    const QByteArray& hangUpString() const { return m_hangUp; }
    void setHangUpString(const QByteArray& text);
    const QByteArray& configString() const { return m_config; }
    void setConfigString(const QByteArray& text);
    const QByteArray& modemName() const { return m_modemName; }
    void setModemName(const QByteArray& text);

    // The format the date words choose: MM/DD/YY before DD/MM/YY before
    // YY/MM/DD; nothing when none of them is 1.
    static std::optional<int16_t> dateFormatOf(const RadioWords& words);
    std::optional<int16_t> chosenDateFormat() const { return dateFormatOf(m_radio); }
    // The format dates are shown in (a DateFormat value).
    int16_t dateFormatInForce() const { return m_dateFormat; }
    void setDateFormatInForce(int16_t format) { m_dateFormat = format; }
    // Takes the chosen format when there is one; true when the format in force changed.
    bool updateDateFormat();

    // COM port 1..4 for the call dialog: the first of COM1..COM3 set, else 4.
    int portNumber() const;
    // "ATDP" with the Pulse word set, "ATDT" otherwise.
    QByteArray dialCommand() const;

    enum class ReadResult { Ok, Damaged };
    // Reads every field the stream holds in full and derives the date format.
    // A short stream leaves the fixed-width values it could not read at 0 and
    // the texts it could not read as they were, and resets the modem fields
    // (modem name "Custom").
    ReadResult read(QIODevice& device);
    bool write(QIODevice& device) const;

    enum class LoadResult { Missing, Ok, Damaged };
    // A missing file keeps every field and shows dates in the default choice.
    LoadResult load(const QString& fileName = kFileName);
    // False when the file could not be written; nothing is shown.
    bool save(const QString& fileName = kFileName, const SaveFaults& faults = {}) const;

    bool operator==(const ProgramOptions&) const = default;

private:
    RadioWords m_radio;
    int16_t m_sortKey = 0;
    int16_t m_firstColumn = 0;
    int16_t m_secondColumn = 1;
    int16_t m_thirdColumn = 2;
    std::array<QByteArray, kSenderLineCount> m_sender;
    int16_t m_dialDelay = kDefaultDialDelay;
    QByteArray m_init;
    QByteArray m_hangUp;
    QByteArray m_config;
    QByteArray m_modemName;
    int16_t m_dateFormat = 0;
};

} // namespace vb
