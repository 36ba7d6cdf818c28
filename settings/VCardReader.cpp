/*
 * Builds contact records from bytes that arrive in pieces of any size. Bytes become physical
 * lines, folded lines are joined into a logical line, and each logical line either opens or closes
 * a card or adds a property to it; a closed card is completed and handed to a sink. A logical line
 * is known to be whole only when the next physical line does not continue it, so the last one is
 * held back and finish() must follow the last feed(). The partial line, the held line and the open
 * card with its nesting depth carry over between calls.
 */
#include "settings/VCardReader.h"

#include "settings/VCardSyntax.h"
#include "settings/VCardWriter.h"

namespace vb {

namespace {

bool startsWithNoCase(QByteArrayView text, QByteArrayView word) {
    return text.size() >= word.size() &&
           text.first(word.size()).compare(word, Qt::CaseInsensitive) == 0;
}

bool equalsNoCase(QByteArrayView a, QByteArrayView b) {
    return VCardSyntax::equalsNoCase(a, b);
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// "=41" gives 4 * 16 + 1 = 65, the letter A. An equals sign without two hex digits after it stays
// as written, except at the very end, where it is dropped: "=41=" also gives "A".
QByteArray quotedPrintable(QByteArrayView raw) {
    QByteArray out;
    out.reserve(raw.size());
    for (qsizetype i = 0; i < raw.size(); ++i) {
        if (raw[i] == '=' && i + 2 < raw.size() && hexDigit(raw[i + 1]) >= 0 &&
            hexDigit(raw[i + 2]) >= 0) {
            out.append(char(hexDigit(raw[i + 1]) * 16 + hexDigit(raw[i + 2])));
            i += 2;
        } else if (raw[i] == '=' && i + 1 == raw.size()) {
            // a soft break at the very end
        } else {
            out.append(raw[i]);
        }
    }
    return out;
}

bool containsNoCase(QByteArrayView text, QByteArrayView word) {
    for (qsizetype i = 0; i + word.size() <= text.size(); ++i)
        if (text.sliced(i, word.size()).compare(word, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QByteArrayView unquoted(QByteArrayView v) {
    // The size check keeps a lone quote character from counting as both ends.
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"')
        return v.sliced(1, v.size() - 2);
    return v;
}

} // namespace

VCardReader::VCardReader(const IncludedFields& included, Sink sink)
    : m_included(included), m_sink(std::move(sink)) {}

// Keeps what fits under m_lineLimit and drops the rest: with a limit of 10 and 8 bytes held, 5
// more add only 2 and set m_truncated. As the joined line grows through here too, folding cannot
// get round the limit.
void VCardReader::appendCapped(QByteArray& to, QByteArrayView bytes) {
    const qsizetype room = m_lineLimit - to.size();
    if (room < bytes.size())
        m_truncated = true;
    if (room > 0)
        to.append(bytes.first(std::min(room, bytes.size())));
}

// The count runs even without a source sink, because property() derives its line numbers from it;
// the text is stored only when someone will receive it.
void VCardReader::keepLine(QByteArrayView line) {
    ++m_card.lineCount;
    if (m_sourceSink)
        m_card.lines.push_back(line.toByteArray());
}

void VCardReader::feed(QByteArrayView bytes) {
    qsizetype start = 0;
    while (start < bytes.size()) {
        const qsizetype lf = bytes.indexOf('\n', start);
        if (lf < 0) {
            appendCapped(m_physical, bytes.sliced(start));
            return;
        }
        QByteArrayView piece = bytes.sliced(start, lf - start);
        start = lf + 1;
        // A line lying whole in this piece is passed on as a view, without a copy. The limit is
        // applied to it when physicalLine() copies it into m_logical.
        if (m_physical.isEmpty()) {
            if (piece.endsWith('\r'))
                piece.chop(1);
            physicalLine(piece);
            continue;
        }
        appendCapped(m_physical, piece);
        // Looked for on the joined line, because the pieces may part between CR and LF: "abc\r"
        // and then "\n" still give "abc".
        if (m_physical.endsWith('\r'))
            m_physical.chop(1);
        const QByteArray line = std::move(m_physical);
        // A moved-from array has no promised content, and the next feed must find it empty.
        m_physical.clear();
        physicalLine(line);
    }
}

void VCardReader::finish() {
    if (!m_physical.isEmpty()) {
        const QByteArray line = std::move(m_physical);
        m_physical.clear();
        physicalLine(line);
    }
    // The held line may be the END that closes the card, so it is handled before the depth is
    // checked.
    flushLogical();
    // A card the file ends without closing is still delivered, with what was read of it.
    if (m_depth > 0) {
        m_depth = 0;
        endCard();
    }
}

void VCardReader::physicalLine(QByteArrayView line) {
    if (m_atStart) {
        m_atStart = false;
        if (line.startsWith("\xEF\xBB\xBF"))
            line = line.sliced(3);
    }
    if (m_pending) {
        // Tested before the fold rule, since after a soft break a leading blank belongs to the
        // text: "ab=" and " cd" give "ab cd", where unfolding would drop the blank.
        if (m_pendingQp && m_logical.endsWith('=')) {
            m_logical.chop(1);
            appendCapped(m_logical, line);
            return;
        }
        // Only one blank marks the fold and is removed; a second one is part of the value.
        if (!line.isEmpty() && (line.front() == ' ' || line.front() == '\t')) {
            appendCapped(m_logical, line.sliced(1));
            return;
        }
        flushLogical();
    }
    if (line.isEmpty())
        return;
    m_logical.resize(0);
    appendCapped(m_logical, line);
    m_pending = true;
    // Settled as soon as the line starts, because the very next line must already be joined by the
    // right rule.
    const qsizetype colon = VCardSyntax::valueColon(m_logical);
    m_pendingQp =
        colon > 0 && containsNoCase(QByteArrayView(m_logical).first(colon), "QUOTED-PRINTABLE");
}

void VCardReader::flushLogical() {
    if (!m_pending)
        return;
    m_pending = false;
    contentLine(m_logical);
}

void VCardReader::contentLine(QByteArrayView line) {
    const qsizetype colon = VCardSyntax::valueColon(line);
    const QByteArrayView value = colon > 0 ? line.sliced(colon + 1) : QByteArrayView();
    const QByteArrayView nameAndParams = colon > 0 ? line.first(colon) : QByteArrayView();
    const qsizetype semicolon = nameAndParams.indexOf(';');
    const QByteArrayView name = VCardSyntax::name(nameAndParams);
    // BEGIN and END change the depth only with the value VCARD; with another value they are
    // treated like ordinary properties.
    const bool vcard = colon > 0 && equalsNoCase(value.trimmed(), "VCARD");

    if (vcard && equalsNoCase(name, "BEGIN")) {
        // Only an outermost BEGIN starts a new card. One inside a card just raises the depth, so
        // the outer card's data survives.
        if (m_depth++ == 0) {
            m_card = Card();
            m_truncated = false;
        }
        keepLine(line);
        return;
    }
    if (m_depth == 0)
        return;
    // Comes before the END test so that the closing line is part of the kept source too.
    keepLine(line);
    if (vcard && equalsNoCase(name, "END")) {
        if (--m_depth == 0)
            endCard();
        return;
    }
    // Properties of a nested card are kept as source lines but must not fill the outer card's
    // fields.
    if (colon <= 0 || m_depth != 1)
        return;

    Params params;
    const std::vector<QByteArrayView> head =
        semicolon < 0 ? std::vector<QByteArrayView>()
                      : VCardSyntax::split(nameAndParams.sliced(semicolon + 1), ';', true);
    for (QByteArrayView param : head) {
        const QByteArrayView p = param.trimmed();
        const qsizetype eq = p.indexOf('=');
        const QByteArrayView key = eq < 0 ? QByteArrayView() : p.first(eq).trimmed();
        const QByteArrayView v = unquoted(eq < 0 ? p : p.sliced(eq + 1).trimmed());
        // A parameter without an equals sign may be an encoding or a type, so it is tried as an
        // encoding first and otherwise joins the types: ";HOME;TYPE=cell" collects "HOME,cell,".
        if (eq < 0 || equalsNoCase(key, "ENCODING")) {
            if (equalsNoCase(v, "QUOTED-PRINTABLE")) {
                params.quotedPrintable = true;
                continue;
            }
            if (equalsNoCase(v, "BASE64") || equalsNoCase(v, "B")) {
                params.binary = true;
                continue;
            }
        }
        if (eq < 0 || equalsNoCase(key, "TYPE")) {
            params.types.append(v).append(',');
        } else if (equalsNoCase(key, "PREF")) {
            bool ok = false;
            const int pref = v.toInt(&ok);
            if (ok)
                params.pref = pref;
        } else if (equalsNoCase(key, "VALUE")) {
            params.value = equalsNoCase(v, "uri")    ? Params::Value::Uri
                           : equalsNoCase(v, "text") ? Params::Value::Text
                                                     : Params::Value::Unset;
        } else if (equalsNoCase(key, "CHARSET")) {
            params.utf8 = equalsNoCase(v, "UTF-8") || equalsNoCase(v, "UTF8");
        }
    }
    // In a Unicode file plain values count as UTF-8 whatever CHARSET says. Quoted-printable bytes
    // stand for their own character set, so for them CHARSET alone decides.
    if (m_unicodeFile && !params.quotedPrintable)
        params.utf8 = true;
    if (!params.binary)
        property(name, params, value);
}

// Adds to m_replaced, so call it only for a value that is kept; otherwise the user is told of lost
// characters in text that never arrives.
QByteArray VCardReader::text(QByteArrayView raw, const Params& params) {
    QByteArray t = VCardSyntax::unescape(raw);
    if (params.utf8)
        t = ContactText::fromUtf8(t, m_replaced);
    return t;
}

// Leaves the bytes unconverted and notes their encoding, because which entries are used is settled
// only by place() in endCard().
ContactChoice::Text VCardReader::choiceText(QByteArrayView raw, const Params& params) {
    return {VCardSyntax::unescape(raw), params.utf8};
}

// VALUE=text keeps the value even if it begins with "tel:"; VALUE=uri needs that prefix, and
// without a usable VALUE isTelUri() decides.
QByteArray VCardReader::telNumber(QByteArray value, const Params& params) {
    const bool link = params.value == Params::Value::Uri     ? startsWithNoCase(value, "tel:")
                      : params.value == Params::Value::Unset ? ContactText::isTelUri(value)
                                                             : false;
    return link ? ContactText::telUriNumber(value) : value;
}

void VCardReader::property(QByteArrayView name, const Params& params, QByteArrayView rawValue) {
    // Named here because value, and the parts split from it, point into this array and need it
    // until the property is stored.
    const QByteArray decoded = params.quotedPrintable ? quotedPrintable(rawValue) : QByteArray();
    const QByteArrayView value = params.quotedPrintable ? QByteArrayView(decoded) : rawValue;
    ContactTexts& t = m_card.texts;
    // The line of this property within its card, BEGIN being line 0.
    const int line = m_card.lineCount - 1;
    // The first value that is not empty wins: a second ORG is ignored, but one after an empty ORG
    // still counts. Testing before text() keeps ignored values out of the replacement count.
    auto setOnce = [&](int f, QByteArrayView raw) {
        if (t[size_t(f)].isEmpty())
            t[size_t(f)] = text(raw, params);
    };

    if (equalsNoCase(name, "FN")) {
        // Converted only if it is used, so that its characters are counted
        // only then.
        if (m_card.fullName.isEmpty()) {
            m_card.fullName = VCardSyntax::unescape(value);
            m_card.fullNameUtf8 = params.utf8;
        }
    } else if (equalsNoCase(name, "N")) {
        if (m_card.haveName)
            return;
        const std::vector<QByteArrayView> parts = VCardSyntax::split(value, ';');
        // Relies on split() giving at least one part, even for an empty value.
        setOnce(FieldId::LastName, parts[0]);
        if (parts.size() > 1)
            setOnce(FieldId::FirstName, parts[1]);
        // Set even when both parts are empty; endCard() then does not take the names from FN.
        m_card.haveName = true;
    } else if (equalsNoCase(name, "ORG")) {
        setOnce(FieldId::CompanyName, VCardSyntax::split(value, ';')[0]);
    } else if (equalsNoCase(name, "ADR")) {
        std::vector<QByteArrayView> parts = VCardSyntax::split(value, ';');
        // A short address gets empty parts and a long one loses its surplus, so the indexes up to
        // 6 are valid: ";;1 Main St;Springfield" has four parts and gains three.
        parts.resize(7);
        // A post office box stands in for an extended address.
        const QByteArrayView extended = parts[1].isEmpty() ? parts[0] : parts[1];
        m_card.choice.addAddress(ContactChoice::kindOf(params.types, params.pref),
                                 {choiceText(parts[2], params), choiceText(extended, params),
                                  choiceText(parts[3], params), choiceText(parts[4], params),
                                  choiceText(parts[5], params), choiceText(parts[6], params)},
                                 line);
    } else if (equalsNoCase(name, "TEL")) {
        ContactChoice::Text number = choiceText(value, params);
        number.bytes = telNumber(std::move(number.bytes), params);
        m_card.choice.addPhone(ContactChoice::kindOf(params.types, params.pref), std::move(number),
                               line);
    } else if (equalsNoCase(name, "EMAIL")) {
        m_card.choice.addEmail(ContactChoice::kindOf(params.types, params.pref),
                               choiceText(value, params), line);
    } else if (equalsNoCase(name, "CATEGORIES")) {
        for (QByteArrayView c : VCardSyntax::split(value, ',')) {
            // endCard() has three fields for categories. The limit spans several CATEGORIES lines,
            // and stopping before text() leaves surplus values uncounted.
            if (m_card.categories.size() == 3)
                break;
            m_card.categories.push_back(text(c, params));
        }
    } else if (equalsNoCase(name, "NOTE")) {
        QByteArray& notes = t[FieldId::Notes];
        // Looks at the length so far, so one note may run past the limit; those after it are
        // ignored.
        if (notes.size() >= ContactText::kValueLimit)
            return;
        const QByteArray note = ContactText::crlf(text(value, params));
        if (!notes.isEmpty() && !note.isEmpty())
            notes += "\r\n";
        notes += note;
    } else if (equalsNoCase(name, VCardWriter::kDateProperty)) {
        setOnce(FieldId::Date, value);
    }
}

void VCardReader::endCard() {
    Card card = std::move(m_card);
    m_card = Card();
    ContactTexts& t = card.texts;
    CardSource source;
    card.choice.place(t, m_replaced, &source.origins);
    // FN is needed without N, or when no included company name stands for the contact. Otherwise
    // it is cleared unconverted, and complete() gets an empty name.
    const bool fullNameUsed =
        !card.haveName || t[FieldId::CompanyName].isEmpty() || !m_included[FieldId::CompanyName];
    if (!fullNameUsed)
        card.fullName.clear();
    else if (card.fullNameUtf8)
        card.fullName = ContactText::fromUtf8(card.fullName, m_replaced);
    // Without N, the names come from FN, unless FN names the company.
    if (!card.haveName && !card.fullName.isEmpty() && card.fullName != t[FieldId::CompanyName]) {
        // "First Middle Last" splits at the last space into "First Middle" and "Last"; a single
        // word goes whole into the last name.
        const qsizetype space = card.fullName.lastIndexOf(' ');
        if (space > 0) {
            t[FieldId::FirstName] = card.fullName.left(space).trimmed();
            t[FieldId::LastName] = card.fullName.mid(space + 1);
        } else {
            t[FieldId::LastName] = card.fullName;
        }
    }
    // Fills up to three consecutive fields from Type on; property() stores no more than three
    // categories, so the index stays within them.
    for (size_t i = 0; i < card.categories.size(); ++i)
        t[FieldId::Type + i] = card.categories[i];
    // A card that complete() turns down reaches neither sink.
    if (!ContactText::complete(t, m_included, card.fullName))
        return;
    // A card goes to one sink only: with m_sourceSink set, m_sink is not called.
    if (m_sourceSink) {
        source.lines = std::move(card.lines);
        source.cut = m_truncated;
        m_sourceSink(t, source);
    } else {
        m_sink(t);
    }
}

} // namespace vb
