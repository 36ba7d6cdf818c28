#pragma once
// The many-line Notes field of the record page. Records keep its line breaks
// as CR LF, which counts two characters against the field's limit; the
// control shows each as one line break. It scrolls along as lines are added,
// Enter starts a new line (after the selection, never over it), and the
// colours, the right-click help and the caret at the front on focus are
// those of the one-line fields.

#include <QByteArray>
#include <QColor>
#include <QPlainTextEdit>

namespace vb {

class HelpService;

class NotesEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    NotesEdit(int id, int maxLength, QWidget* parent = nullptr);

    int id() const;
    int maxLength() const { return m_maxLength; }

    void setColors(const QColor& text, const QColor& background);
    QColor textColor() const { return m_text; }
    QColor backgroundColor() const { return m_background; }

    void setHelp(int helpId, HelpService* service);
    int helpId() const { return m_helpId; }

    // The text as records keep it: Windows-1252 with CR LF line breaks.
    QByteArray bytes() const;
    // Replaces the text without counting as the user's edit; the same text
    // is left alone.
    void showBytes(const QByteArray& text);
    // Selects characters given as offsets in bytes() and takes the focus.
    void focusAndSelect(int start, int length);

    // Where an offset into the kept text lies in the control, and back.
    static int controlPosition(QByteArrayView stored, int offset);
    static QString toControl(QByteArrayView stored);
    static QByteArray fromControl(const QString& shown);

Q_SIGNALS:
    void edited(const QByteArray& text);

protected:
    bool event(QEvent*) override;
    void keyPressEvent(QKeyEvent*) override;
    void focusInEvent(QFocusEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void insertFromMimeData(const QMimeData* source) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;

private:
    // Room left for more characters, a line break counting two.
    int room() const;
    void onChanged();

    int m_maxLength;
    QColor m_text;
    QColor m_background;
    int m_helpId = 0;
    HelpService* m_service = nullptr;
    bool m_showing = false;
    QString m_lastGood;
    int m_lastCursor = 0;
    int m_pendingStart = -1;
    int m_pendingLength = 0;
};

} // namespace vb
