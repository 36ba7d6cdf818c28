#pragma once
// The Date field of the record page: a field whose input follows the date
// picture of the format in force when the page was set up. Digits go into
// the '#' places, slashes come by themselves, every other keystroke is
// refused. A date left half-typed is reported when Tab is pressed in the
// field and when the focus moves to another control of the program, once
// that control has done what the click asked of it; the focus comes back.

#include "record/DatePicture.h"
#include "record/widgets/FieldEdit.h"

namespace vb {

class MessageService;

class DateEdit : public FieldEdit {
    Q_OBJECT
public:
    DateEdit(int id, int format, MessageService& messages, QWidget* parent = nullptr);

    const DatePicture& picture() const { return m_picture; }
    bool isComplete() const;
    // Shows the picture's message when the date is half-typed; true when it
    // is complete (or empty).
    bool checkComplete();

protected:
    bool event(QEvent*) override;
    void keyPressEvent(QKeyEvent*) override;
    void inputMethodEvent(QInputMethodEvent*) override;
    void focusOutEvent(QFocusEvent*) override;

private:
    // Applies an edit the picture accepted; false (and a beep) when refused.
    bool apply(const std::optional<DatePicture::Edit>& edit);
    bool typeText(const QString& text);
    bool eraseSelection(bool forward);
    std::pair<int, int> selection() const;
    void checkAfterFocusLeft();

    DatePicture m_picture;
    MessageService& m_messages;
    bool m_checking = false;
};

} // namespace vb
