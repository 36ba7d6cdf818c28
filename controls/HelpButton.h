#pragma once
// A push button of a page: shows its three bitmap faces (normal, pressed,
// focused), takes the default button's heavy border while it has the focus,
// and opens its help dialog on a right click.

#include <QPushButton>

namespace vb {

class HelpService;

class HelpButton : public QPushButton {
    Q_OBJECT
public:
    // The help resource starts as the button's own id.
    HelpButton(int id, const QString& text, QWidget* parent = nullptr);

    int id() const;
    // 0: a right click does nothing.
    int helpResource() const { return m_help; }
    void setHelpResource(int help);
    void setHelpService(HelpService* help) { m_service = help; }
    HelpService* helpService() const { return m_service; }

    // Which face is shown now: 1000, 3000 or 5000 plus the id.
    int faceNumber() const;

protected:
    bool event(QEvent*) override;
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void keyPressEvent(QKeyEvent*) override;
    void focusInEvent(QFocusEvent*) override;
    void focusOutEvent(QFocusEvent*) override;

    // The right-click: help, or (summary buttons) the page's record menu.
    virtual void rightClicked(const QPoint& globalPos);
    void openHelp();

private:
    int m_help;
    HelpService* m_service = nullptr;
};

} // namespace vb
