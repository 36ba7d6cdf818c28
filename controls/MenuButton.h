#pragma once
// A text button that opens a menu, drawn like the page's bitmap buttons
// around it: the raised grey face with its black border, sunken while
// pressed or while its menu is open, the heavy border while focused, and a
// small arrow that tells it opens a menu.

#include <QToolButton>

namespace vb {

class MenuButton : public QToolButton {
    Q_OBJECT
public:
    explicit MenuButton(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent*) override;
};

} // namespace vb
