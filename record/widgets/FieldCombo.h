#pragma once
// A drop-down field of the record page: any text may be typed, the list
// offers its pick list's values. Edit part and list take the field colours;
// a right click on any part of it opens its help once, however often it is
// clicked while the help is up. The mouse wheel scrolls an open list but
// never changes the value.

#include <QByteArray>
#include <QColor>
#include <QComboBox>
#include <vector>

namespace vb {

class HelpService;

class FieldCombo : public QComboBox {
    Q_OBJECT
public:
    FieldCombo(int id, int maxLength, QWidget* parent = nullptr);

    int id() const;

    void setColors(const QColor& text, const QColor& background);
    QColor textColor() const { return m_text; }
    QColor backgroundColor() const { return m_background; }

    void setHelp(int helpId, HelpService* service);
    int helpId() const { return m_helpId; }

    QByteArray bytes() const;
    // Sets the edit part without counting as the user's edit.
    void showBytes(const QByteArray& text);
    // Appends the values of items beyond the ones the list already has.
    void appendNew(const std::vector<QByteArray>& items);
    QByteArray item(int index) const;

Q_SIGNALS:
    // The user typed or chose from the list.
    void edited(const QByteArray& text);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void mousePressEvent(QMouseEvent*) override;
    void keyPressEvent(QKeyEvent*) override;
    void wheelEvent(QWheelEvent*) override;

private:
    void openHelp();

    QColor m_text;
    QColor m_background;
    int m_helpId = 0;
    HelpService* m_service = nullptr;
    bool m_helpOpen = false;
    bool m_showing = false;
};

} // namespace vb
