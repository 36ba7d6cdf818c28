#pragma once
// The about box: the program's picture, its name and version, a few lines
// about it, and OK.

#include <QDialog>

namespace vb {

class AboutBox : public QDialog {
    Q_OBJECT
public:
    static constexpr int kPicture = 1244;
    explicit AboutBox(QWidget* owner = nullptr);
};

} // namespace vb
