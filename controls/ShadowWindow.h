#pragma once
// A grey, borderless, disabled window that lies beside a help popup as its
// drop shadow, stacked with the popup. It never takes the focus or the mouse.

#include <QWidget>

namespace vb {

class ShadowWindow : public QWidget {
    Q_OBJECT
public:
    explicit ShadowWindow(const QRect& screenRect, QWidget* owner = nullptr);
    static const QColor& shadowColor();

protected:
    void paintEvent(QPaintEvent*) override;
};

} // namespace vb
