/*
 * Checks edits to a date text against a picture of digit slots and literals. type() and erase()
 * both build the complete resulting text first and pass it through fits(), so an edit is taken
 * whole or refused whole and the caller's text stays untouched. check() applies the stricter
 * isComplete() and shows the message.
 */
#include "record/DatePicture.h"

#include "platform/MessageService.h"
#include "record/DateText.h"

#include <algorithm>
#include <utility>

namespace vb {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Orders a selection and keeps it inside the text.
std::pair<int, int> clampSelection(QByteArrayView text, int a, int b) {
    const int n = int(text.size());
    a = std::clamp(a, 0, n);
    b = std::clamp(b, 0, n);
    // A selection made backwards, such as 7 to 5, comes out as 5 to 7.
    return a <= b ? std::pair{a, b} : std::pair{b, a};
}

} // namespace

DatePicture::DatePicture(QByteArray picture) : m_picture(std::move(picture)) {}

DatePicture DatePicture::forFormat(int format) {
    return DatePicture(DateText::picture(format));
}

bool DatePicture::fits(QByteArrayView text) const {
    // The length test comes first so that the loop stays inside the picture.
    if (text.size() > m_picture.size())
        return false;
    for (int i = 0; i < int(text.size()); ++i) {
        if (isSlot(i) ? !isDigit(text[i]) : text[i] != m_picture[i])
            return false;
    }
    return true;
}

bool DatePicture::isComplete(QByteArrayView text) const {
    return text.isEmpty() || (text.size() == m_picture.size() && fits(text));
}

void DatePicture::fillLiterals(QByteArray& text) const {
    // Under "####/##/##" the text "1997" becomes "1997/", while "199" stays as it is because its
    // next place is a slot.
    while (text.size() < m_picture.size() && !isSlot(int(text.size())))
        text.append(m_picture[text.size()]);
}

std::optional<DatePicture::Edit> DatePicture::type(QByteArrayView text, int selStart, int selEnd,
                                                   QByteArrayView input) const {
    if (input.isEmpty())
        return std::nullopt;
    const auto [start, end] = clampSelection(text, selStart, selEnd);
    QByteArray head = text.first(start).toByteArray();
    const QByteArrayView tail = text.sliced(end);
    for (const char c : input) {
        const int pos = int(head.size());
        if (pos >= length())
            return std::nullopt;
        // A slash given in its own place is taken as it is, so pasting "1997/05/02" does not
        // double the slashes.
        if (!isSlot(pos) && c == m_picture[pos]) {
            head.append(c);
            continue;
        }
        if (!isDigit(c))
            return std::nullopt;
        // A digit where a slash belongs: the slash goes in first.
        fillLiterals(head);
        if (head.size() >= m_picture.size())
            return std::nullopt;
        head.append(c);
    }
    // Slashes are filled in ahead only at the end of the text; before a tail they would push it
    // out of place.
    if (tail.isEmpty())
        fillLiterals(head);
    Edit out{head + tail.toByteArray(), int(head.size())};
    // The tail may have shifted: a digit inserted at 2 into "1997/05/02" makes eleven characters
    // and is refused.
    if (!fits(out.text))
        return std::nullopt;
    return out;
}

std::optional<DatePicture::Edit> DatePicture::erase(QByteArrayView text, int selStart, int selEnd,
                                                    bool forward) const {
    auto [start, end] = clampSelection(text, selStart, selEnd);
    if (start == end) {
        if (forward)
            end = std::min(end + 1, int(text.size()));
        else
            start = std::max(start - 1, 0);
    }
    if (start == end)
        return std::nullopt;
    Edit out{text.first(start).toByteArray() + text.sliced(end).toByteArray(), start};
    // Backspace at 5 in "1997/05" leaves "199705", where '0' stands in the slash's place, so it is
    // refused.
    if (!fits(out.text))
        return std::nullopt;
    return out;
}

QByteArray DatePicture::message() const {
    return QByteArrayLiteral("Input does not conform to picture:") + "\n    " + m_picture;
}

bool DatePicture::check(QByteArrayView text, MessageService& messages) const {
    if (isComplete(text))
        return true;
    messages.show(message(), QByteArrayLiteral("Validator"),
                  MsgStyle::IconExclamation | MsgStyle::Ok, MsgOwner::ActiveDialog);
    return false;
}

} // namespace vb
