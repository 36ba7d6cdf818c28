#pragma once
// The choice between a first-time installation and an upgrade.

#include <QDialog>
#include <memory>

namespace Ui {
class FirstMessageDialog;
}

namespace vb {

class FirstMessageDialog : public QDialog {
    Q_OBJECT
public:
    // exec() answers the id of the pressed button: 101 first time,
    // 102 upgrade, 2 exit.
    static constexpr int kFirstTime = 101;
    static constexpr int kUpgrade = 102;
    static constexpr int kExit = 2;

    explicit FirstMessageDialog(QWidget* parent = nullptr);
    ~FirstMessageDialog() override;

    void reject() override { done(kExit); }

private:
    std::unique_ptr<Ui::FirstMessageDialog> m_ui;
};

} // namespace vb
