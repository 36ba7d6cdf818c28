/*
 * Reads a CSV file in chunks of bytes and hands its contacts to a sink one by one. feed runs a
 * state machine over the bytes; endValue moves a finished value into m_row, and endRow uses a
 * finished row either to settle the columns or to make a contact. contact gathers the cells into
 * groups, lets ContactChoice pick among them and passes the completed texts on. All progress is
 * kept in members, so a chunk may end at any byte. finish must follow the last chunk, or a last
 * row without a line end is lost.
 */
#include "settings/CsvReader.h"

#include "settings/ContactChoice.h"

#include <QList>
#include <array>
#include <cstring>

namespace vb {

namespace {

// The UTF-8 byte order mark. Left in the text, it would stick to the first column name and keep
// that from being recognised.
constexpr char kMark[] = "\xEF\xBB\xBF";

// The web mail puts several values into one cell: "a ::: b".
QList<QByteArray> severalValues(const QByteArray& v) {
    if (!v.contains(":::"))
        return {v};
    // Blanks around the separator stay, so "a ::: b" gives "a " and " b".
    QList<QByteArray> values;
    qsizetype start = 0;
    while (true) {
        const qsizetype sep = v.indexOf(":::", start);
        values.append(v.sliced(start, (sep < 0 ? v.size() : sep) - start));
        if (sep < 0)
            return values;
        start = sep + 3;
    }
}

} // namespace

CsvReader::CsvReader(const IncludedFields& included, Sink sink)
    : m_included(included), m_sink(std::move(sink)) {}

void CsvReader::feed(QByteArrayView bytes) {
    const char* p = bytes.data();
    const char* const end = p + bytes.size();
    // The mark itself may be split between chunks, so m_markSeen remembers how many of its bytes
    // have matched. A byte that does not match is left unread for the main loop.
    while (!m_started && p < end) {
        if (*p == kMark[m_markSeen]) {
            ++p;
            if (++m_markSeen == 3)
                m_started = true;
            continue;
        }
        // Not a mark after all: what matched of it is text.
        m_started = true;
        // The matched bytes are already consumed and have to be put back from kMark. The value has
        // thereby begun, so a quote that follows is ordinary text.
        if (m_markSeen > 0) {
            m_value.append(kMark, m_markSeen);
            m_state = State::Plain;
        }
    }
    // Characters past the limit are dropped but still scanned, so the comma or line end after an
    // overlong value is found as usual.
    auto add = [&](char c) {
        if (m_value.size() < ContactText::kValueLimit)
            m_value.append(c);
    };
    auto addRun = [&](const char* from, const char* to) {
        const qsizetype room = ContactText::kValueLimit - m_value.size();
        if (room > 0)
            m_value.append(from, std::min<qsizetype>(room, to - from));
    };
    while (p < end) {
        const char c = *p;
        switch (m_state) {
        case State::ValueStart:
            if (c == '"') {
                m_state = State::Quoted;
                ++p;
                break;
            }
            // The character is not consumed yet: a comma here goes on to endValue below with
            // nothing stored, which gives an empty value.
            m_state = State::Plain;
            [[fallthrough]];
        case State::Plain: {
            // The ordinary characters up to the next comma or line end at once.
            const char* q = p;
            // Quotes do not stop the run; inside an unquoted value they are ordinary text.
            while (q < end && *q != ',' && *q != '\n' && *q != '\r')
                ++q;
            addRun(p, q);
            p = q;
            // The chunk has ended, not the value; the next chunk goes on in the same state.
            if (p == end)
                break;
            if (*p == ',')
                endValue();
            else if (*p == '\n')
                endRow();
            // A CR matches neither test and is passed over here, so CR LF ends the row once, at
            // the LF.
            ++p;
            break;
        }
        case State::Quoted: {
            // Commas and line breaks before the next quote belong to the value.
            const char* q = static_cast<const char*>(std::memchr(p, '"', size_t(end - p)));
            addRun(p, q ? q : end);
            if (!q) {
                p = end;
                break;
            }
            // Whether this quote closes the value or begins a doubled one shows only in the next
            // character, which may come with the next chunk. "a""b" is read as a"b.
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
    // After a final line end there is nothing pending and no row is made. A quote that was never
    // closed ends here, with what followed it as its value.
    if (!m_value.isEmpty() || !m_row.empty() || m_state == State::Quoted ||
        m_state == State::QuoteInQuoted)
        endRow();
}

void CsvReader::endValue() {
    if (m_row.size() < kColumnLimit)
        m_row.push_back(std::move(m_value));
    // Needed in both cases: a moved-from value has unspecified content, and a full row leaves the
    // dropped text in it.
    m_value = QByteArray();
    m_state = State::ValueStart;
}

void CsvReader::endRow() {
    // The line end closes a value too; in the row "a," that is the empty second one.
    endValue();
    std::vector<QByteArray> row = std::move(m_row);
    m_row.clear();
    bool blank = true;
    for (const QByteArray& v : row)
        blank = blank && v.isEmpty();
    // Blank rows are passed over before the header as well, so the first row with a value decides
    // the columns.
    if (blank)
        return;
    if (!m_columns) {
        m_columns = CsvHeader::recognise(row);
        if (m_columns)
            return;
        // Without a header this row is data already, so it goes on to become the first contact.
        m_columns = CsvHeader::fieldOrder(m_included);
    }
    // contact keeps pointers and views into m_row, so the row must stay unchanged until it
    // returns.
    m_row = std::move(row);
    contact(*m_columns);
    m_row.clear();
}

void CsvReader::contact(const std::vector<CsvColumn>& columns) {
    using Kind = CsvColumn::Kind;
    // All 32 groups, not the ten numbered ones that CsvColumn::kGroups stands for.
    constexpr size_t kGroups = CsvColumn::kAllGroups;
    ContactTexts t;
    std::vector<QByteArray> categories;
    QByteArray fullName;
    // The groups' parts and kinds, as the file gives them.
    std::array<std::array<const QByteArray*, 6>, kGroups> address{};
    std::array<const QByteArray*, kGroups> phone{};
    std::array<const QByteArray*, kGroups> email{};
    std::array<std::array<QByteArrayView, kGroups>, 3> words; // address, phone, e-mail
    auto sortOf = [](Kind k) {
        return k == Kind::Address || k == Kind::AddressType ? 0
               : k == Kind::Phone || k == Kind::PhoneType   ? 1
                                                            : 2;
    };

    // A row may be shorter or longer than the header; surplus values are ignored.
    const size_t n = std::min(columns.size(), m_row.size());
    for (size_t i = 0; i < n; ++i) {
        const CsvColumn& c = columns[i];
        const size_t g = size_t(c.group);
        if (c.words && (c.kind == Kind::Address || c.kind == Kind::Phone || c.kind == Kind::Email))
            words[size_t(sortOf(c.kind))][g] = c.words;
        const QByteArray& v = m_row[i];
        if (c.kind == Kind::Skip || v.isEmpty())
            continue;
        switch (c.kind) {
        case Kind::Field:
            // A later column for the same field is not even converted, so its replaced characters
            // are not counted.
            if (t[size_t(c.field)].isEmpty())
                t[size_t(c.field)] = ContactText::fromUtf8(v, m_replaced);
            break;
        case Kind::FullName:
            fullName = v; // converted below if it is used
            break;
        case Kind::Categories:
            for (const QByteArray& item :
                 ContactText::fromUtf8(v, m_replaced).split(c.listSeparator[0])) {
                // ":::" splits into empty pieces between its colons.
                const QByteArray label = item.trimmed();
                // The web mail's own groups ("* myContacts") are no categories.
                if (!label.isEmpty() && !label.startsWith('*'))
                    categories.push_back(label);
            }
            break;
        case Kind::Address:
            address[g][size_t(c.field)] = &v;
            break;
        case Kind::Phone:
            phone[g] = &v;
            break;
        case Kind::Email:
            email[g] = &v;
            break;
        case Kind::AddressType:
        case Kind::PhoneType:
        case Kind::EmailType:
            words[size_t(sortOf(c.kind))][g] = v;
            break;
        case Kind::Skip:
            break;
        }
    }

    // Each group in the order of its first column.
    ContactChoice choice;
    std::array<std::array<bool, kGroups>, 3> offered{};
    // A second pass is needed because a group's kind or other parts may stand after its first
    // column. With Home City, Home Phone, Home Street, the whole home address is offered first,
    // then the phone.
    for (size_t i = 0; i < n; ++i) {
        const CsvColumn& c = columns[i];
        if (c.kind != Kind::Address && c.kind != Kind::Phone && c.kind != Kind::Email)
            continue;
        const size_t g = size_t(c.group);
        const int sort = sortOf(c.kind);
        if (offered[size_t(sort)][g])
            continue;
        offered[size_t(sort)][g] = true;
        const ContactChoice::Kind kind = ContactChoice::kindOf(words[size_t(sort)][g]);
        if (sort == 0) {
            ContactChoice::Address parts;
            for (size_t k = 0; k < parts.size(); ++k)
                if (address[g][k])
                    parts[k] = {*address[g][k], true};
            choice.addAddress(kind, std::move(parts));
            continue;
        }
        const QByteArray* value = sort == 1 ? phone[g] : email[g];
        if (!value)
            continue;
        // Each number or address in the cell is offered on its own, with the kind of its group.
        for (const QByteArray& one : severalValues(*value)) {
            if (sort == 1)
                choice.addPhone(kind, {one, true});
            else
                choice.addEmail(kind, {one, true});
        }
    }
    choice.place(t, m_replaced);

    // The categories fill only what no column of its own gave.
    size_t next = 0;
    // With "Friend" in a Type column and the categories A and B, Type stays, Category 1 becomes A
    // and Category 2 becomes B. Categories left over after that are dropped.
    for (int f : {FieldId::Type, FieldId::Category1, FieldId::Category2}) {
        if (next < categories.size() && t[size_t(f)].isEmpty())
            t[size_t(f)] = categories[next++];
    }
    // The full name only stands in for a missing company. Clearing it unconverted keeps its
    // replaced characters out of the count when it is not used.
    if (!t[FieldId::CompanyName].isEmpty() && m_included[FieldId::CompanyName])
        fullName.clear();
    else
        fullName = ContactText::fromUtf8(fullName, m_replaced);
    if (ContactText::complete(t, m_included, fullName))
        m_sink(t);
}

} // namespace vb
