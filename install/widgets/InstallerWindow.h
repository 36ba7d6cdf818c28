#pragma once
// The installer's main window: the welcome, OK to install, Cancel to leave.

#include <QDialog>
#include <memory>

namespace Ui {
class InstallerWindow;
}

namespace vb {

class InstallerWindow : public QDialog {
    Q_OBJECT
public:
    explicit InstallerWindow(QWidget* parent = nullptr);
    ~InstallerWindow() override;

Q_SIGNALS:
    void installRequested();

private:
    std::unique_ptr<Ui::InstallerWindow> m_ui;
};

} // namespace vb
