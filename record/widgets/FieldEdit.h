#pragma once
// A one-line text field of the record page: painted in its own pair of
// colours, taking at most its field's number of characters and only what the
// code page can hold, opening its help dialog on a right click, and starting
// with the caret at the front and nothing selected whenever it gets the focus.

#include <QByteArray>
#include <QColor>
#include <QLineEdit>

namespace vb {

class HelpService;

class FieldEdit : public QLineEdit {
    Q_OBJECT
public:
    FieldEdit(int id, int maxLength, QWidget* parent = nullptr);

    int id() const;

    // Repaints only when the pair changes.
    void setColors(const QColor& text, const QColor& background);
    QColor textColor() const { return m_text; }
    QColor backgroundColor() const { return m_background; }

    void setHelp(int helpId, HelpService* service);
    int helpId() const { return m_helpId; }

    // The text as the program keeps it (Windows-1252).
    QByteArray bytes() const;
    // Replaces the text without counting as the user's edit; a text that
    // is already shown is left alone, so the caret stays where it is.
    void showBytes(const QByteArray& text);
    // Takes the focus with these characters selected instead of the caret
    // at the front (a search hit).
    void focusAndSelect(int start, int length);

    // Alt with a character: the key of a button, never text for a field.
    // AltGr, which some systems report as Ctrl+Alt, still types.
    static bool isButtonKey(const QKeyEvent* e);

Q_SIGNALS:
    // The user changed the text: typed, erased, pasted or cut.
    void edited(const QByteArray& text);

protected:
    void focusInEvent(QFocusEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void keyPressEvent(QKeyEvent*) override;

private:
    QColor m_text;
    QColor m_background;
    int m_helpId = 0;
    HelpService* m_service = nullptr;
    int m_pendingStart = -1;
    int m_pendingLength = 0;
};

} // namespace vb
