/*
 * Converts, cleans and checks the texts of contacts on their way between files and records. Text
 * is held in Windows-1252 inside the book, so one half turns it to and from UTF-8, with shortcuts
 * for plain ASCII. The other half tidies control characters and line breaks, splits streets,
 * recognises tel URIs and brings a contact into the state in which it can be filed. Records are
 * written out through one buffer in large pieces. The functions share no state but a conversion
 * table built at first use.
 */
#include "settings/ContactText.h"

#include "platform/Codec.h"

#include <algorithm>

namespace vb {

namespace {

// Writes one to three bytes, which is enough for code points up to 0xFFFF; the table below passes
// it nothing higher, as a QChar holds 16 bits. The euro sign 0x20AC becomes E2 82 AC.
void putUtf8(char32_t cp, QByteArray& out) {
    if (cp < 0x80) {
        out.append(char(cp));
    } else if (cp < 0x800) {
        out.append(char(0xC0 | (cp >> 6)));
        out.append(char(0x80 | (cp & 0x3F)));
    } else {
        out.append(char(0xE0 | (cp >> 12)));
        out.append(char(0x80 | ((cp >> 6) & 0x3F)));
        out.append(char(0x80 | (cp & 0x3F)));
    }
}

// The next character of valid UTF-8 at p, or 0xFFFFFFFF when the bytes there
// are not UTF-8. Overlong forms and surrogates are not valid.
char32_t nextUtf8(const unsigned char*& p, const unsigned char* end) {
    // The caller must make sure that p is before end. p moves on only when a character was read,
    // and need counts the bytes that follow the first.
    const unsigned char b = *p;
    int need;
    char32_t cp;
    char32_t min;
    if (b < 0x80) {
        ++p;
        return b;
    } else if ((b & 0xE0) == 0xC0) {
        need = 1, cp = b & 0x1F, min = 0x80;
    } else if ((b & 0xF0) == 0xE0) {
        need = 2, cp = b & 0x0F, min = 0x800;
    } else if ((b & 0xF8) == 0xF0) {
        need = 3, cp = b & 0x07, min = 0x10000;
    } else {
        return 0xFFFFFFFF;
    }
    if (end - p <= need)
        return 0xFFFFFFFF;
    for (int i = 1; i <= need; ++i) {
        if ((p[i] & 0xC0) != 0x80)
            return 0xFFFFFFFF;
        cp = (cp << 6) | (p[i] & 0x3F);
    }
    // min is the smallest value that needs this many bytes, so C0 80, which would give 0, is
    // turned down as overlong.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0xFFFFFFFF;
    p += need + 1;
    return cp;
}

// The UTF-8 forms of the bytes 0x80..0xFF, made once.
struct HighHalf {
    std::array<std::array<char, 4>, 128> bytes{};
    HighHalf() {
        for (int b = 0x80; b <= 0xFF; ++b) {
            QByteArray u;
            putUtf8(Codec::toUnicode(static_cast<unsigned char>(b)).unicode(), u);
            std::array<char, 4>& slot = bytes[size_t(b - 0x80)];
            // The first byte of a slot holds the length, the others the UTF-8 bytes themselves.
            slot[0] = char(u.size());
            std::copy(u.begin(), u.end(), slot.begin() + 1);
        }
    }
};

const HighHalf& highHalf() {
    static const HighHalf table;
    return table;
}

bool isAscii(QByteArrayView text) {
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

} // namespace

IncludedFields ContactText::allFields() {
    IncludedFields all;
    all.fill(true);
    return all;
}

// high must be 0x80 or more, as it is turned into a table index by subtraction. Nothing checks the
// room at out; the return value is where the next byte goes.
char* ContactText::putUtf8(unsigned char high, char* out) {
    const std::array<char, 4>& slot = highHalf().bytes[size_t(high - 0x80)];
    for (int i = 1; i <= slot[0]; ++i)
        *out++ = slot[size_t(i)];
    return out;
}

void ContactText::appendUtf8(QByteArrayView cp1252, QByteArray& out) {
    if (isAscii(cp1252)) {
        out.append(cp1252);
        return;
    }
    const qsizetype start = out.size();
    // Grows out once for the longest possible result and cuts it to the bytes really written at
    // the end. The write pointer is taken only after this, since resizing may move the data.
    out.resize(start + kUtf8Max * cp1252.size());
    char* o = out.data() + start;
    for (char c : cp1252) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80)
            *o++ = c;
        else
            o = putUtf8(b, o);
    }
    out.truncate(o - out.constData());
}

QByteArray ContactText::fromUtf8(QByteArrayView utf8, int& replaced) {
    if (isAscii(utf8))
        return utf8.toByteArray();
    QByteArray out;
    out.reserve(utf8.size());
    // Counted apart and added only on success: if a later byte proves that the text is not UTF-8,
    // it is returned unchanged and the replacements so far must not count. C3 A9 becomes E9, while
    // a text with a lone E9 at its end comes back as it was.
    int bad = 0;
    auto p = reinterpret_cast<const unsigned char*>(utf8.data());
    const auto end = p + utf8.size();
    while (p < end) {
        const char32_t cp = nextUtf8(p, end);
        if (cp == 0xFFFFFFFF)
            return utf8.toByteArray(); // Windows-1252 already
        if (cp < 0x80) {
            out.append(char(cp));
            continue;
        }
        // A QChar holds no more than 0xFFFF, so characters beyond that go straight to the "?"
        // branch, one mark for each character and not for each byte.
        const std::optional<unsigned char> b =
            cp <= 0xFFFF ? Codec::encode(QChar(char16_t(cp))) : std::nullopt;
        if (b) {
            out.append(char(*b));
        } else {
            out.append('?');
            ++bad;
        }
    }
    replaced += bad;
    return out;
}

QByteArray ContactText::fromUtf8(const QByteArray& utf8, int& replaced) {
    // Returning the QByteArray itself shares its data, where the view version would have to copy
    // it.
    return isAscii(utf8) ? utf8 : fromUtf8(QByteArrayView(utf8), replaced);
}

QByteArray ContactText::crlf(QByteArrayView text) {
    QByteArray out;
    out.reserve(text.size() + 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // A CR takes a following LF with it, so that "\r\n" stays one break; a lone CR or LF
        // becomes a full one.
        if (c == '\r') {
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            out.append("\r\n");
        } else if (c == '\n') {
            out.append("\r\n");
        } else {
            out.append(c);
        }
    }
    return out;
}

bool ContactText::writeRecords(const RecordList& records, QIODevice& device, QByteArrayView head,
                               const AppendRecord& append) {
    constexpr qsizetype kChunk = 256 * 1024;
    QByteArray buffer;
    // The spare 64 KB lets the record that crosses the limit fit, as a rule, without a new
    // allocation. resize(0) further down keeps the memory for the next piece. append must add to
    // the buffer and leave what it already holds.
    buffer.reserve(kChunk + 64 * 1024);
    buffer.append(head);
    const int n = records.count();
    for (int i = 0; i < n; ++i) {
        append(records.at(i), buffer);
        if (buffer.size() >= kChunk) {
            if (device.write(buffer) != buffer.size())
                return false;
            buffer.resize(0);
        }
    }
    // Writes what is left, which is at least the head when there are no records. A short write
    // counts as a failure, here as in the loop.
    return device.write(buffer) == buffer.size();
}

void ContactText::placeStreet(ContactTexts& texts, QByteArrayView street, QByteArrayView extended) {
    // Unifying the breaks first lets the split look for "\r\n" alone. Without an extended address,
    // "1 High St", "Flat 2" and "Rear" on three lines give Address 1 "1 High St" and Address 2
    // "Flat 2, Rear".
    const QByteArray lines = crlf(street);
    const qsizetype brk = lines.indexOf("\r\n");
    if (brk < 0) {
        texts[FieldId::Address1] = lines;
        texts[FieldId::Address2] = extended.toByteArray();
        return;
    }
    texts[FieldId::Address1] = lines.left(brk);
    const QByteArray rest = lines.mid(brk + 2).replace("\r\n", ", ");
    texts[FieldId::Address2] = extended.isEmpty() ? rest : extended.toByteArray();
}

namespace {

bool isPlain(QByteArrayView text) {
    // The cast matters: where char is signed, letters from 0x80 up would be negative and pass for
    // control characters.
    for (char c : text)
        if (static_cast<unsigned char>(c) < 32)
            return false;
    return text.isEmpty() || (text.front() != ' ' && text.back() != ' ');
}

} // namespace

QByteArray ContactText::clean(const QByteArray& text, bool notes) {
    // Most texts need no change, and those are returned shared, without a copy.
    return isPlain(text) ? text : clean(QByteArrayView(text), notes);
}

QByteArray ContactText::clean(QByteArrayView text, bool notes) {
    qsizetype i = 0;
    // Looks for the first control character; if there is none, trimming is all that is needed.
    // Otherwise the part before it is copied in one go.
    while (i < text.size() && static_cast<unsigned char>(text[i]) >= 32)
        ++i;
    if (i == text.size())
        return text.trimmed().toByteArray();
    QByteArray out;
    out.reserve(text.size());
    out.append(text.first(i));
    for (; i < text.size(); ++i) {
        const char c = text[i];
        // A tab becomes a blank and a line break a blank or, in notes, "\r\n". Any other control
        // character is dropped without a trace, so "a", 0x01, "b" gives "ab".
        if (static_cast<unsigned char>(c) >= 32) {
            out.append(c);
        } else if (c == '\t') {
            out.append(' ');
        } else if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            out.append(notes ? QByteArrayView("\r\n") : QByteArrayView(" "));
        }
    }
    return out.trimmed();
}

namespace {

bool isHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool isAlnum(char c) {
    return (c >= '0' && c <= '9') || ((c | 0x20) >= 'a' && (c | 0x20) <= 'z');
}

// An escape "%" HEX HEX at i.
bool escapeAt(QByteArrayView s, qsizetype i) {
    // The length is tested before the two digits are read, so a "%" near the end is no escape and
    // reads nothing beyond the text.
    return s[i] == '%' && i + 2 < s.size() && isHex(s[i + 1]) && isHex(s[i + 2]);
}

// The digits of a global number, or of a local one (hex digits, "*" and
// "#" as well), with their visual separators; at least one digit.
bool isNumberPart(QByteArrayView s, bool global) {
    // Separators alone do not make a number: "(-)" ends with digit still false and is refused.
    bool digit = false;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '-' || c == '.' || c == '(' || c == ')')
            continue;
        if (c >= '0' && c <= '9') {
            digit = true;
        } else if (!global && (isHex(c) || c == '*' || c == '#')) {
            digit = true;
        } else if (!global && escapeAt(s, i)) {
            digit = true;
            i += 2;
        } else {
            return false;
        }
    }
    return digit;
}

// ";" name ["=" value], the names letters, digits and "-", the values the
// characters RFC 3966 lets stand unescaped there, or escapes.
bool isParameter(QByteArrayView p) {
    const qsizetype eq = p.indexOf('=');
    // A name may stand without a value, but "=" must be followed by one: "ext=5" and "isub" pass,
    // "ext=" does not.
    const QByteArrayView name = eq < 0 ? p : p.first(eq);
    if (name.isEmpty())
        return false;
    for (char c : name)
        if (!isAlnum(c) && c != '-')
            return false;
    if (eq < 0)
        return true;
    const QByteArrayView value = p.sliced(eq + 1);
    if (value.isEmpty())
        return false;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const char c = value[i];
        if (escapeAt(value, i))
            i += 2;
        else if (!isAlnum(c) && !QByteArrayView("[]/:&+$-_.!~*'()").contains(c))
            return false;
    }
    return true;
}

} // namespace

bool ContactText::isTelUri(QByteArrayView text) {
    // Five characters is the scheme and at least one more, which also makes the slices below
    // valid.
    if (text.size() < 5 || text.first(4).compare("tel:", Qt::CaseInsensitive) != 0)
        return false;
    const QByteArrayView rest = text.sliced(4);
    qsizetype semicolon = rest.indexOf(';');
    const QByteArrayView number = semicolon < 0 ? rest : rest.first(semicolon);
    // A leading "+" marks a global number and is cut off before the check, which would not accept
    // it as a digit.
    const bool global = number.startsWith('+');
    if (!isNumberPart(global ? number.sliced(1) : number, global))
        return false;
    // Each round checks the text between one semicolon and the next, or the end. An empty piece,
    // as in ";;" or after a final semicolon, has no name and makes the whole text invalid.
    while (semicolon >= 0) {
        const qsizetype start = semicolon + 1;
        semicolon = rest.indexOf(';', start);
        if (!isParameter(semicolon < 0 ? rest.sliced(start)
                                       : rest.sliced(start, semicolon - start)))
            return false;
    }
    return true;
}

QByteArray ContactText::telUriNumber(QByteArrayView uri) {
    // Drops the first four characters without looking at them, so isTelUri() should have accepted
    // the text before. Parameters stay: "tel:70%23;ext=5" gives "70#;ext=5".
    return QByteArray::fromPercentEncoding(
        uri.sliced(std::min<qsizetype>(4, uri.size())).toByteArray());
}

bool ContactText::complete(ContactTexts& texts, const IncludedFields& included,
                           QByteArrayView fullName) {
    // Fields that are not included are emptied before any is worked out, so a contact with nothing
    // but such fields and no full name returns false. Only the notes keep their line breaks.
    bool any = false;
    for (int f = 0; f < FieldCatalog::kFieldCount; ++f) {
        QByteArray& t = texts[size_t(f)];
        if (!included[size_t(f)])
            t.clear();
        else if (!t.isEmpty())
            t = clean(t, f == FieldId::Notes);
        any = any || !t.isEmpty();
    }
    const QByteArray name = clean(fullName, false);
    if (!any && name.isEmpty())
        return false;
    // Also when Company is not included: filing would drop the contact.
    QByteArray& company = texts[FieldId::CompanyName];
    // An empty company is filled from the full name, else from first and last name with a blank
    // between them if both are there, else with "Unknown", as for a contact that has just a
    // telephone number. Names that are not included were emptied above and do not return this way.
    if (company.isEmpty()) {
        company = name;
        if (company.isEmpty()) {
            company = texts[FieldId::FirstName];
            if (!company.isEmpty() && !texts[FieldId::LastName].isEmpty())
                company += ' ';
            company += texts[FieldId::LastName];
        }
        if (company.isEmpty())
            company = "Unknown";
    }
    // The lengths are cut last, because the company may only now have received a full name that is
    // too long.
    for (int f = 0; f < FieldCatalog::kFieldCount; ++f) {
        QByteArray& t = texts[size_t(f)];
        if (t.size() <= FieldCatalog::maxLength(f))
            continue;
        // The cut leaves neither half a line break nor a blank at the end,
        // so that the text reads back as it is kept.
        t.truncate(FieldCatalog::maxLength(f));
        t = t.trimmed();
    }
    return true;
}

} // namespace vb
