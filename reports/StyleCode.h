#pragma once
// A control character at the start of a report line (or of a row's first
// cell) that prints the line in a variant of the report font; it is never
// printed or written to a file. A line of one form feed breaks the page.

#include "reports/FontRecord.h"

#include <QByteArrayView>

namespace vb {

enum class StyleCode : char {
    None = 0,
    Underlined = 14,
    Italic = 15,
    Bold = 16,
    BoldUnderlined = 17,
    ItalicUnderlined = 18,
};

inline constexpr char kFormFeed = 12;

// The code a text starts with, or None.
inline StyleCode styleCodeOf(QByteArrayView text) {
    if (text.isEmpty())
        return StyleCode::None;
    const char c = text.front();
    return c >= 14 && c <= 18 ? static_cast<StyleCode>(c) : StyleCode::None;
}

// The text without its leading code.
inline QByteArrayView withoutStyleCode(QByteArrayView text) {
    return styleCodeOf(text) == StyleCode::None ? text : text.sliced(1);
}

// The variant of font that a code selects.
inline FontRecord styledFont(FontRecord font, StyleCode code) {
    switch (code) {
    case StyleCode::Underlined:
        font.underline = 1;
        break;
    case StyleCode::Italic:
        font.italic = 1;
        break;
    case StyleCode::Bold:
        font.weight = FontRecord::kBold;
        break;
    case StyleCode::BoldUnderlined:
        font.weight = FontRecord::kBold;
        font.underline = 1;
        break;
    case StyleCode::ItalicUnderlined:
        font.italic = 1;
        font.underline = 1;
        break;
    case StyleCode::None:
        break;
    }
    return font;
}

// Code prefixed to a text.
inline QByteArray styled(StyleCode code, QByteArrayView text) {
    QByteArray out;
    out.reserve(text.size() + 1);
    out.append(static_cast<char>(code));
    out.append(text);
    return out;
}

} // namespace vb
