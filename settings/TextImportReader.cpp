/*
 * A state machine that turns bytes into records, one state for each place in a line. feed()
 * dispatches on the state; the bytes of a value gather in one buffer, assign() moves it to the
 * field of the current column, and store() trims the texts and passes them to the sink. All
 * progress lives in members, so input may be cut anywhere, even between two doubled delimiters.
 * finish() must follow the last feed().
 */
#include "settings/TextImportReader.h"

#include "record/PickList.h"

#include <cstring>

namespace vb {

namespace {

// Returns end rather than null when c is absent, so callers can assign the result to their
// position and test it against end.
const char* find(const char* p, const char* end, char c) {
    const void* hit = std::memchr(p, c, size_t(end - p));
    return hit ? static_cast<const char*>(hit) : end;
}

// The unsigned parameter matters: as a signed char, bytes from 128 up would be negative and
// accented letters would be dropped as control characters.
bool isPlain(unsigned char c) {
    return c >= 32;
}

} // namespace

TextImportReader::TextImportReader(const ExchangeSettings& settings, Sink sink)
    : m_columns(settings.columns()), m_separator(settings.separator()),
      m_delimiter(settings.delimiter()), m_sink(std::move(sink)) {
    startRecord();
}

// Texts are emptied with resize(0) rather than clear(): they keep their
// buffers from record to record.
void TextImportReader::startRecord() {
    for (QByteArray& t : m_texts)
        t.resize(0);
    m_column = 0;
    m_value.resize(0);
    m_state = m_delimiter ? State::SeekOpen : State::Plain;
}

bool TextImportReader::collectingNotes() const {
    return m_column < m_columns.size() && m_columns[m_column] == FieldId::Notes;
}

void TextImportReader::collect(const char* from, const char* to) {
    // Bytes beyond the limit are discarded while the scan goes on. With 1,020 bytes held, a run of
    // 20 adds only its first 9.
    const qsizetype room = kValueLimit - m_value.size();
    if (room > 0)
        m_value.append(from, std::min<qsizetype>(to - from, room));
}

bool TextImportReader::collectRun(const char*& p, const char* end, char stop) {
    const char* run = p;
    while (run < end && isPlain(static_cast<unsigned char>(*run)) && *run != stop)
        ++run;
    if (run == p)
        return false;
    collect(p, run);
    p = run;
    return true;
}

bool TextImportReader::assign() {
    if (m_column >= m_columns.size())
        return false;
    // Swapping hands the text over without copying and gives m_value the field's old buffer, which
    // is then emptied for the next column.
    m_texts[size_t(m_columns[m_column])].swap(m_value);
    m_value.resize(0);
    return ++m_column == m_columns.size();
}

void TextImportReader::store() {
    for (int k = 0; k < FieldCatalog::kFieldCount; ++k) {
        QByteArray& t = m_texts[size_t(k)];
        const int cut = k == FieldId::Notes ? kNotesCut : kFieldCut;
        if (t.size() > cut) {
            t.truncate(cut);
            // Half a line break at the cut is no line break.
            if (k == FieldId::Notes && t.endsWith('\r'))
                t.chop(1);
        }
    }
    if (m_texts[FieldId::CompanyName].isEmpty())
        m_texts[FieldId::CompanyName] = PickList::kUnknown;
    if (m_texts[FieldId::Date].isEmpty())
        m_texts[FieldId::Date] = kNoDate;
    m_sink(m_texts);
}

void TextImportReader::feedPlain(const char*& p, const char* end) {
    const char sep = m_separator;
    if (collectRun(p, end, sep))
        return;
    const char c = *p++;
    if (c == sep) {
        if (assign()) {
            store();
            startRecord();
            // Must come after startRecord(), which sets the state for a new record and would
            // otherwise have the rest of this line read as one.
            m_state = State::SkipLine;
        }
    } else if (c == '\n') {
        // Text after the last separator belongs to the column it stands in.
        if (!m_value.isEmpty() && assign()) {
            store();
        } else if (!m_texts[FieldId::CompanyName].isEmpty()) {
            // A line with fewer values than columns still counts as a record if it gave a company
            // name; the columns it lacks stay empty.
            store();
        }
        startRecord();
    } else if (c == '\t') {
        collect(p - 1, p);
    }
    // Any other control character, the carriage return among them, is dropped.
}

void TextImportReader::feedQuoted(const char*& p, const char* end) {
    const char delim = *m_delimiter;
    if (collectRun(p, end, delim))
        return;
    const char c = *p++;
    if (c == delim) {
        m_state = State::MaybeClose;
    } else if (c == '\t') {
        collect(p - 1, p);
    } else if (c == '\n' && collectingNotes()) {
        // The pair goes in whole or not at all, so the limit never splits a line break.
        if (m_value.size() + 2 <= kValueLimit)
            m_value.append("\r\n", 2);
    }
}

void TextImportReader::feed(QByteArrayView bytes) {
    const char* p = bytes.data();
    const char* end = p + bytes.size();
    while (p < end) {
        switch (m_state) {
        case State::Plain:
            feedPlain(p, end);
            break;
        case State::SeekOpen:
            p = find(p, end, *m_delimiter);
            if (p < end) {
                ++p;
                m_state = State::Quoted;
            }
            break;
        case State::Quoted:
            feedQuoted(p, end);
            break;
        case State::MaybeClose:
            // The decision waits for the byte after the delimiter, which may arrive only with the
            // next feed().
            if (*p == *m_delimiter) {
                // A doubled delimiter stands for one, unless it is a
                // control character, which no value keeps.
                if (isPlain(static_cast<unsigned char>(*p)) || *p == '\t')
                    collect(p, p + 1);
                ++p;
                m_state = State::Quoted;
            } else if (assign()) {
                store();
                startRecord();
                m_state = State::SkipLine; // this byte may already end the line
            } else {
                m_state = State::AfterValue;
            }
            break;
        case State::AfterValue:
            // A line feed serves like a separator here, so the next column's value may stand on a
            // later line.
            while (p < end && *p != m_separator && *p != '\n')
                ++p;
            if (p < end) {
                ++p;
                m_state = State::SeekOpen;
            }
            break;
        case State::SkipLine:
            p = find(p, end, '\n');
            if (p < end) {
                ++p;
                m_state = m_delimiter ? State::SeekOpen : State::Plain;
            }
            break;
        }
    }
}

void TextImportReader::finish() {
    // A closing delimiter at the very end still closes its value.
    if (m_state == State::MaybeClose && assign())
        store();
    startRecord();
}

} // namespace vb
