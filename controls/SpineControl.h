#pragma once
// The book's spine between the two pages: the spine bitmap, the part of it
// as large as the gap the page gives the control.

#include <QPixmap>
#include <QWidget>

namespace vb {

class SpineControl : public QWidget {
    Q_OBJECT
public:
    explicit SpineControl(int id, QWidget* parent = nullptr);

    // Sizes the control to the gap between the pages.
    void setSpineSize(const QSize& size);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QPixmap m_bitmap;
    QSize m_size;
};

} // namespace vb
