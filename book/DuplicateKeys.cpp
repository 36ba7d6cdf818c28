#include "book/DuplicateKeys.h"

#include <cstdint>

namespace vb {

namespace {

// What a Windows-1252 byte folds to: up to two lower-case letters or a digit,
// nothing for blanks, punctuation and symbols.
struct Fold {
    char first = 0;
    char second = 0;
};

constexpr std::array<Fold, 256> kFolds = [] {
    std::array<Fold, 256> t{};
    for (int c = '0'; c <= '9'; ++c)
        t[size_t(c)] = {char(c)};
    for (int c = 'a'; c <= 'z'; ++c) {
        t[size_t(c)] = {char(c)};
        t[size_t(c - 'a' + 'A')] = {char(c)};
    }
    const auto set = [&t](unsigned char from, unsigned char to, const char* folded) {
        for (int c = from; c <= to; ++c)
            t[size_t(c)] = {folded[0], folded[1]};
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

bool hasDigit(QByteArrayView s) {
    for (char c : s) {
        if (isDigit(c))
            return true;
    }
    return false;
}

QByteArrayView trimmedRight(QByteArrayView s) {
    while (!s.isEmpty() && (s.back() == ' ' || s.back() == '\t'))
        s.chop(1);
    return s;
}

// Digits and commas in front of the number: the way out of a private
// exchange and its pauses ("9,", "0,,", "9,1,"). Such codes are short; a
// longer run of digits before a comma is the number itself, with a pause
// behind it.
constexpr int kPrefixDigits = 4;

QByteArrayView withoutPausePrefix(QByteArrayView s) {
    qsizetype number = 0;
    for (;;) {
        qsizetype i = number;
        while (i < s.size() && i - number < kPrefixDigits && isDigit(s[i]))
            ++i;
        if (i >= s.size() || s[i] != ',')
            return s.sliced(number);
        while (i < s.size() && (s[i] == ',' || s[i] == ' '))
            ++i;
        number = i;
    }
}

// The number without an extension at its end.
QByteArrayView withoutExtension(QByteArrayView s) {
    qsizetype start = s.size();
    while (start > 0 && isDigit(s[start - 1]))
        --start;
    if (start == s.size())
        return s;
    const QByteArrayView before = trimmedRight(s.first(start));
    for (const QByteArrayView marker : {";ext=", "ext.", "ext", "x"}) {
        if (before.size() < marker.size() ||
            before.last(marker.size()).compare(marker, Qt::CaseInsensitive) != 0)
            continue;
        const QByteArrayView main = trimmedRight(before.chopped(marker.size()));
        // A letter in front makes the marker part of a word ("FAX 12").
        if (!hasDigit(main) || (isLetter(marker[0]) && isLetter(main.back())))
            continue;
        return main;
    }
    return s;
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
    for (char c : email.trimmed())
        out.push_back(kLower[static_cast<unsigned char>(c)]);
}

int DuplicateKeys::phoneTail(QByteArrayView number) {
    const QByteArrayView s = withoutExtension(withoutPausePrefix(number.trimmed()));
    int tail = 0;
    int digits = 0;
    int scale = 1;
    for (qsizetype i = s.size(); i-- > 0 && digits < kPhoneDigits;) {
        if (isDigit(s[i])) {
            tail += (s[i] - '0') * scale;
            scale *= 10;
            ++digits;
        }
    }
    return digits == kPhoneDigits ? tail : -1;
}

void DuplicateKeys::appendFolded(QByteArrayView text, std::string& out) {
    for (char c : text) {
        const Fold f = kFolds[static_cast<unsigned char>(c)];
        if (f.first)
            out.push_back(f.first);
        if (f.second)
            out.push_back(f.second);
    }
}

bool DuplicateKeys::appendPerson(const AddressRecord& rec, std::string& out) {
    const size_t start = out.size();
    appendFolded(rec.field(FieldId::FirstName), out);
    out.push_back('\x1f');
    const size_t last = out.size();
    appendFolded(rec.field(FieldId::LastName), out);
    const bool hasLast = out.size() > last;
    out.push_back('\x1f');
    const size_t company = out.size();
    appendFolded(value(rec, FieldId::CompanyName), out);
    if (hasLast || out.size() > company)
        return true;
    out.resize(start);
    return false;
}

} // namespace vb
