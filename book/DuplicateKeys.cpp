#include "book/DuplicateKeys.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace vb {

namespace {

// What a Windows-1252 byte folds to: up to two lower-case letters or a digit,
// nothing for blanks, punctuation and symbols.
struct Fold {
    char text[2] = {};
    char length = 0;
};

constexpr std::array<Fold, 256> kFolds = [] {
    std::array<Fold, 256> t{};
    for (int c = '0'; c <= '9'; ++c)
        t[size_t(c)] = {{char(c)}, 1};
    for (int c = 'a'; c <= 'z'; ++c) {
        t[size_t(c)] = {{char(c)}, 1};
        t[size_t(c - 'a' + 'A')] = {{char(c)}, 1};
    }
    const auto set = [&t](unsigned char from, unsigned char to, const char* folded) {
        for (int c = from; c <= to; ++c)
            t[size_t(c)] = {{folded[0], folded[1]}, char(folded[1] ? 2 : 1)};
    };
    set(0x83, 0x83, "f");  // ƒ
    set(0x8A, 0x8A, "s");  // Š
    set(0x8C, 0x8C, "oe"); // Œ
    set(0x8E, 0x8E, "z");  // Ž
    set(0x9A, 0x9A, "s");  // š
    set(0x9C, 0x9C, "oe"); // œ
    set(0x9E, 0x9E, "z");  // ž
    set(0x9F, 0x9F, "y");  // Ÿ
    set(0xC0, 0xC5, "a");
    set(0xC6, 0xC6, "ae");
    set(0xC7, 0xC7, "c");
    set(0xC8, 0xCB, "e");
    set(0xCC, 0xCF, "i");
    set(0xD0, 0xD0, "d"); // Ð
    set(0xD1, 0xD1, "n");
    set(0xD2, 0xD6, "o");
    set(0xD8, 0xD8, "o");
    set(0xD9, 0xDC, "u");
    set(0xDD, 0xDD, "y");
    set(0xDE, 0xDE, "th"); // Þ
    set(0xDF, 0xDF, "ss");
    set(0xE0, 0xE5, "a");
    set(0xE6, 0xE6, "ae");
    set(0xE7, 0xE7, "c");
    set(0xE8, 0xEB, "e");
    set(0xEC, 0xEF, "i");
    set(0xF0, 0xF0, "d");
    set(0xF1, 0xF1, "n");
    set(0xF2, 0xF6, "o");
    set(0xF8, 0xF8, "o");
    set(0xF9, 0xFC, "u");
    set(0xFD, 0xFD, "y");
    set(0xFE, 0xFE, "th");
    set(0xFF, 0xFF, "y");
    return t;
}();

// Windows-1252 upper-case letters to lower case; every other byte as it is.
constexpr std::array<char, 256> kLower = [] {
    std::array<char, 256> t{};
    for (int c = 0; c < 256; ++c)
        t[size_t(c)] = char(c);
    for (int c = 'A'; c <= 'Z'; ++c)
        t[size_t(c)] = char(c + 0x20);
    for (int c = 0xC0; c <= 0xDE; ++c) {
        if (c != 0xD7) // ×
            t[size_t(c)] = char(c + 0x20);
    }
    t[0x8A] = char(0x9A);
    t[0x8C] = char(0x9C);
    t[0x8E] = char(0x9E);
    t[0x9F] = char(0xFF);
    return t;
}();

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isLetter(char c) {
    return (c | 0x20) >= 'a' && (c | 0x20) <= 'z';
}

// The blanks QByteArrayView::trimmed() takes away.
bool isBlank(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// The keys are made for every record of the book each time the dialog
// opens, so they are read with pointers, each text once where it can be.
struct Span {
    const char* begin;
    const char* end;
};

Span trimmed(QByteArrayView text) {
    const char* b = text.data();
    const char* e = b + text.size();
    while (b < e && isBlank(*b))
        ++b;
    while (e > b && isBlank(e[-1]))
        --e;
    return {b, e};
}

const char* trimmedRight(const char* b, const char* e) {
    while (e > b && (e[-1] == ' ' || e[-1] == '\t'))
        --e;
    return e;
}

// Digits and commas in front of the number: the way out of a private
// exchange and its pauses ("9,", "0,,", "9,1,"). Such codes are short; a
// longer run of digits before a comma is the number itself, with a pause
// behind it.
constexpr int kPrefixDigits = 4;

const char* afterPausePrefix(const char* b, const char* e) {
    for (;;) {
        const char* p = b;
        while (p < e && p - b < kPrefixDigits && isDigit(*p))
            ++p;
        if (p >= e || *p != ',')
            return b;
        while (p < e && (*p == ',' || *p == ' '))
            ++p;
        b = p;
    }
}

// Whether [b, e) ends with the marker, letters in either case.
bool endsWith(const char* b, const char* e, std::string_view marker) {
    if (e - b < qsizetype(marker.size()))
        return false;
    const char* p = e - marker.size();
    for (size_t i = 0; i < marker.size(); ++i) {
        if ((isLetter(p[i]) ? p[i] | 0x20 : p[i]) != marker[i])
            return false;
    }
    return true;
}

// Where the number ends, before an extension if it has one.
const char* beforeExtension(const char* b, const char* e) {
    const char* digits = e;
    while (digits > b && isDigit(digits[-1]))
        --digits;
    if (digits == e)
        return e;
    const char* before = trimmedRight(b, digits);
    if (before == b)
        return e;
    // Every marker ends in one of these; most numbers have none of them.
    switch (before[-1]) {
    case 'x':
    case 'X':
    case 't':
    case 'T':
    case '.':
    case '=':
        break;
    default:
        return e;
    }
    for (const std::string_view marker : {";ext=", "ext.", "ext", "x"}) {
        if (!endsWith(b, before, marker))
            continue;
        const char* main = trimmedRight(b, before - marker.size());
        // A letter in front makes the marker part of a word ("FAX 12").
        if (main == b || (isLetter(marker[0]) && isLetter(main[-1])) ||
            std::none_of(b, main, isDigit))
            continue;
        return main;
    }
    return e;
}

// Writes what text folds to at o; answers the end.
char* fold(QByteArrayView text, char* o) {
    for (char c : text) {
        // Both bytes are written whatever a byte folds to, and kept by moving on.
        const Fold& f = kFolds[static_cast<unsigned char>(c)];
        o[0] = f.text[0];
        o[1] = f.text[1];
        o += f.length;
    }
    return o;
}

} // namespace

bool DuplicateKeys::isPlaceholder(int field, QByteArrayView text) {
    return (field == FieldId::CompanyName && text == "Unknown") ||
           (field == FieldId::Date && text == "9999/99/99");
}

QByteArrayView DuplicateKeys::value(const AddressRecord& rec, int field) {
    const QByteArrayView text = rec.field(field);
    return isPlaceholder(field, text) ? QByteArrayView() : text;
}

void DuplicateKeys::appendEmail(QByteArrayView email, std::string& out) {
    const size_t start = out.size();
    out.resize(start + size_t(email.size()));
    out.resize(size_t(writeEmail(email, out.data() + start) - out.data()));
}

char* DuplicateKeys::writeEmail(QByteArrayView email, char* out) {
    const Span address = trimmed(email);
    for (const char* p = address.begin; p < address.end; ++p)
        *out++ = kLower[static_cast<unsigned char>(*p)];
    return out;
}

int DuplicateKeys::phoneTail(QByteArrayView number) {
    // Most records leave some of their number fields empty.
    if (number.size() < kPhoneDigits)
        return -1;
    Span s = trimmed(number);
    if (s.end - s.begin < kPhoneDigits)
        return -1;
    s.begin = afterPausePrefix(s.begin, s.end);
    s.end = beforeExtension(s.begin, s.end);
    int tail = 0;
    int digits = 0;
    int scale = 1;
    for (const char* p = s.end; p > s.begin && digits < kPhoneDigits;) {
        const char c = *--p;
        if (isDigit(c)) {
            tail += (c - '0') * scale;
            scale *= 10;
            ++digits;
        }
    }
    return digits == kPhoneDigits ? tail : -1;
}

void DuplicateKeys::appendFolded(QByteArrayView text, std::string& out) {
    const size_t start = out.size();
    out.resize(start + 2 * size_t(text.size()) + 1);
    out.resize(size_t(fold(text, out.data() + start) - out.data()));
}

bool DuplicateKeys::appendPerson(const AddressRecord& rec, std::string& out) {
    const size_t start = out.size();
    out.resize(start + personRoom(rec));
    char* const o = out.data() + start;
    out.resize(size_t(writePerson(rec, o) - out.data()));
    return out.size() > start;
}

size_t DuplicateKeys::personRoom(const AddressRecord& rec) {
    return 2 * size_t(rec.field(FieldId::FirstName).size() + rec.field(FieldId::LastName).size() +
                      value(rec, FieldId::CompanyName).size()) +
           2;
}

char* DuplicateKeys::writePerson(const AddressRecord& rec, char* const out) {
    char* o = fold(rec.field(FieldId::FirstName), out);
    *o++ = '\x1f';
    char* const lastAt = o;
    o = fold(rec.field(FieldId::LastName), o);
    const bool hasLast = o > lastAt;
    *o++ = '\x1f';
    char* const companyAt = o;
    o = fold(value(rec, FieldId::CompanyName), o);
    return !hasLast && o == companyAt ? out : o;
}

} // namespace vb
