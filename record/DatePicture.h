#pragma once
// The input picture of the date field: "####/##/##" or "##/##/####", where
// each '#' takes one digit and the slashes come by themselves. The rules work
// on a text, a selection and the caret, so the edit control only forwards
// keystrokes and shows the outcome. Ranges are not checked: 99/99/9999 fits.

#include <QByteArray>
#include <QByteArrayView>
#include <optional>

namespace vb {

class MessageService;

class DatePicture {
public:
    explicit DatePicture(QByteArray picture);
    // The picture of a DateFormat value.
    static DatePicture forFormat(int format);

    const QByteArray& picture() const { return m_picture; }
    int length() const { return int(m_picture.size()); }

    // A text and its caret after an edit the picture accepted.
    struct Edit {
        QByteArray text;
        int cursor = 0;
        bool operator==(const Edit&) const = default;
    };

    // Typing (or pasting) input over the selection [selStart, selEnd) of text.
    // A digit typed where a slash belongs brings the slash with it, and a slash
    // that follows the last typed character is filled in at once. Nothing when
    // the result would not fit the picture: the keystroke is refused.
    std::optional<Edit> type(QByteArrayView text, int selStart, int selEnd,
                             QByteArrayView input) const;
    // Backspace and Delete: the selection, or the character before or after
    // the caret when nothing is selected. Refused when what is left no longer
    // fits, as when a digit in the middle would pull a slash into its place.
    std::optional<Edit> erase(QByteArrayView text, int selStart, int selEnd, bool forward) const;

    // Every character matches its place; the text may stop early.
    bool fits(QByteArrayView text) const;
    // Empty, or the whole picture filled.
    bool isComplete(QByteArrayView text) const;

    // "Input does not conform to picture:" and the picture below it.
    QByteArray message() const;
    // Shows the message when text is incomplete; true when it is complete.
    bool check(QByteArrayView text, MessageService& messages) const;

private:
    bool isSlot(int pos) const { return m_picture[pos] == '#'; }
    // Appends the literals that follow the end of text.
    void fillLiterals(QByteArray& text) const;

    QByteArray m_picture;
};

} // namespace vb
