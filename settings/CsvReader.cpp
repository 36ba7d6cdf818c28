/*
 * Turns CSV bytes into contacts. feed() runs a four-state machine over the bytes, endValue() moves
 * a finished value into m_row, and endRow() settles what the columns mean from the first row that
 * is not blank. contact() then maps a data row to fields and hands the result to the sink. The
 * parser's state lives in members, so a piece may end anywhere, even inside a quoted value or the
 * byte-order mark. finish() has to follow the last feed(), or a last row without a line end is
 * lost.
 */
#include "settings/CsvReader.h"

#include <QList>
#include <array>
#include <cstring>

namespace vb {

namespace {

constexpr char kMark[] = "\xEF\xBB\xBF";

// The web mail puts several values into one cell: "a ::: b".
QByteArrayView firstOfSeveral(QByteArrayView v) {
    const qsizetype sep = v.indexOf(":::");
    return sep < 0 ? v : v.first(sep).trimmed();
}

} // namespace

CsvReader::CsvReader(const IncludedFields& included, Sink sink)
    : m_included(included), m_sink(std::move(sink)) {}

void CsvReader::feed(QByteArrayView bytes) {
    const char* p = bytes.data();
    const char* const end = p + bytes.size();
    // m_markSeen remembers across calls how much of the mark has matched, so a mark split between
    // two pieces is still skipped.
    while (!m_started && p < end) {
        if (*p == kMark[m_markSeen]) {
            ++p;
            if (++m_markSeen == 3)
                m_started = true;
            continue;
        }
        // Not a mark after all: what matched of it is text.
        m_started = true;
        // With EF BB followed by A, the two matched bytes go into the value and A is left for the
        // loop below. The value has then begun, so the state must be Plain, where a quote is
        // ordinary text.
        if (m_markSeen > 0) {
            m_value.append(kMark, m_markSeen);
            m_state = State::Plain;
        }
    }
    auto add = [&](char c) {
        if (m_value.size() < ContactText::kValueLimit)
            m_value.append(c);
    };
    auto addRun = [&](const char* from, const char* to) {
        // Bytes past the limit are dropped while the scan goes on, so an overlong value does not
        // shift the columns after it.
        const qsizetype room = ContactText::kValueLimit - m_value.size();
        if (room > 0)
            m_value.append(from, std::min<qsizetype>(room, to - from));
    };
    while (p < end) {
        const char c = *p;
        switch (m_state) {
        case State::ValueStart:
            // A quote opens a quoted value only as its first byte; the one in 5" pipe is text.
            if (c == '"') {
                m_state = State::Quoted;
                ++p;
                break;
            }
            m_state = State::Plain;
            [[fallthrough]];
        case State::Plain: {
            // The ordinary characters up to the next comma or line end at once.
            const char* q = p;
            while (q < end && *q != ',' && *q != '\n' && *q != '\r')
                ++q;
            addRun(p, q);
            p = q;
            if (p == end)
                break;
            if (*p == ',')
                endValue();
            else if (*p == '\n')
                endRow();
            // Steps over the comma, line feed or carriage return. The carriage return ends nothing
            // itself, so CR LF ends one row, not two.
            ++p;
            break;
        }
        case State::Quoted: {
            const char* q = static_cast<const char*>(std::memchr(p, '"', size_t(end - p)));
            addRun(p, q ? q : end);
            if (!q) {
                p = end;
                break;
            }
            // Whether this quote closes the value or begins a doubled one depends on the next
            // byte, which may come with the next feed(): "a""b" reads as a"b.
            m_state = State::QuoteInQuoted;
            p = q + 1;
            break;
        }
        case State::QuoteInQuoted:
            if (c == '"') {
                add(c);
                m_state = State::Quoted;
            } else if (c == ',') {
                endValue();
            } else if (c == '\n') {
                endRow();
            } else if (c != '\r') {
                // Text after a closing quote: kept, as spreadsheets do.
                add(c);
                m_state = State::Plain;
            }
            ++p;
            break;
        }
    }
}

void CsvReader::finish() {
    // Input ending in "a," has left a in m_row, so the empty last column is still added. Input
    // ending in a line feed outside quotes has left nothing, and no further row is made.
    if (!m_value.isEmpty() || !m_row.empty() || m_state == State::Quoted ||
        m_state == State::QuoteInQuoted)
        endRow();
}

void CsvReader::endValue() {
    if (m_row.size() < kColumnLimit)
        m_row.push_back(std::move(m_value));
    // A value beyond kColumnLimit was not moved out above, so it has to be dropped here or it
    // would run into the next one.
    m_value = QByteArray();
    m_state = State::ValueStart;
}

void CsvReader::endRow() {
    endValue();
    std::vector<QByteArray> row = std::move(m_row);
    m_row.clear();
    bool blank = true;
    for (const QByteArray& v : row)
        blank = blank && v.isEmpty();
    // Rows of empty values go before the header test, so blank lines at the top do not count as
    // the first row.
    if (blank)
        return;
    if (!m_columns) {
        m_columns = CsvHeader::recognise(row);
        if (m_columns)
            return;
        // No header: this row is data and goes on to contact() like those after it.
        m_columns = CsvHeader::fieldOrder(m_included);
    }
    m_row = std::move(row);
    contact(*m_columns);
    m_row.clear();
}

void CsvReader::contact(const std::vector<CsvColumn>& columns) {
    using Kind = CsvColumn::Kind;
    constexpr int kGroups = CsvColumn::kGroups;
    ContactTexts t;
    std::array<int, FieldCatalog::kFieldCount> rankOf;
    rankOf.fill(kGroups);
    std::array<std::array<QByteArray, 6>, kGroups> address;
    std::array<QByteArray, kGroups> phoneType;
    std::array<QByteArray, kGroups> phoneValue;
    std::vector<QByteArray> categories;
    QByteArray fullName;

    // A short row leaves its missing columns empty; values beyond the known columns are ignored.
    const size_t n = std::min(columns.size(), m_row.size());
    for (size_t i = 0; i < n; ++i) {
        const CsvColumn& c = columns[i];
        if (c.kind == Kind::Skip || m_row[i].isEmpty())
            continue;
        const QByteArray v =
            c.kind == Kind::FullName ? QByteArray() : ContactText::fromUtf8(m_row[i], m_replaced);
        switch (c.kind) {
        case Kind::Field:
            // Empty cells were skipped above, so when the rank 0 column is empty, a rank 1 column
            // supplies the field. Of two columns with equal rank the first one stays.
            if (c.rank < rankOf[size_t(c.field)]) {
                rankOf[size_t(c.field)] = c.rank;
                t[size_t(c.field)] = c.field == FieldId::Notes   ? ContactText::crlf(v)
                                     : c.field == FieldId::Email ? firstOfSeveral(v).toByteArray()
                                                                 : v;
            }
            break;
        case Kind::Address:
            address[size_t(c.rank)][size_t(c.field)] = v;
            break;
        case Kind::FullName:
            fullName = m_row[i]; // converted below if it is used
            break;
        case Kind::Categories:
            for (const QByteArray& item : v.split(c.listSeparator[0])) {
                // ":::" splits into empty pieces between its colons.
                const QByteArray label = item.trimmed();
                // The web mail's own groups ("* myContacts") are no categories.
                if (!label.isEmpty() && !label.startsWith('*'))
                    categories.push_back(label);
            }
            break;
        case Kind::PhoneType:
            phoneType[size_t(c.rank)] = v;
            break;
        case Kind::PhoneValue:
            phoneValue[size_t(c.rank)] = v;
            break;
        case Kind::Skip:
            break;
        }
    }

    // The rank is the index here, so the first group with any part filled is the best-ranked one,
    // and the break keeps later groups from mixing in.
    for (const auto& group : address) {
        bool any = false;
        for (const QByteArray& part : group)
            any = any || !part.isEmpty();
        if (!any)
            continue;
        ContactText::placeStreet(t, group[0], group[1]);
        t[FieldId::City] = group[2];
        t[FieldId::State] = group[3];
        t[FieldId::Zip] = group[4];
        t[FieldId::Country] = group[5];
        break;
    }
    for (int g = 0; g < kGroups; ++g) {
        if (phoneValue[size_t(g)].isEmpty())
            continue;
        const ContactText::PhoneKind kind = ContactText::phoneKind(phoneType[size_t(g)]);
        // A cell "1 ::: 2" splits into "1 ", two empty pieces and " 2", and placePhone() gets all
        // four.
        for (const QByteArray& number : phoneValue[size_t(g)].split(':'))
            ContactText::placePhone(t, number, kind);
    }
    // The categories fill only what no column of its own gave.
    size_t next = 0;
    // With Type already filled and the categories A, B and C, A goes to Category 1, B to Category
    // 2, and C is dropped.
    for (int f : {FieldId::Type, FieldId::Category1, FieldId::Category2}) {
        if (next < categories.size() && t[size_t(f)].isEmpty())
            t[size_t(f)] = categories[next++];
    }
    // The full name is passed on only when no included company name was read, and it is converted
    // only then.
    if (!t[FieldId::CompanyName].isEmpty() && m_included[FieldId::CompanyName])
        fullName.clear();
    else
        fullName = ContactText::fromUtf8(fullName, m_replaced);
    if (ContactText::complete(t, m_included, fullName))
        m_sink(t);
}

} // namespace vb
