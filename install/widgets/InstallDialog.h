#pragma once
// The installer's dialog: the target directory, Continue and Exit
// Installation, and the progress of the copy. Everything it decides is the
// session's; the dialog shows the session's texts and drives its timer.

#include <QDialog>
#include <QTimer>
#include <memory>

namespace Ui {
class InstallDialog;
}

namespace vb {

class InstallSession;

class InstallDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int kTickMs = 1000;

    InstallDialog(InstallSession& session, QWidget* parent = nullptr, int tickMs = kTickMs);
    ~InstallDialog() override;

    // Exit Installation, Esc and the window's close: the dialog ends as
    // failed, except while files are being copied.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void refresh();
    void searchSoon();
    void onContinue();
    void onTick();

    InstallSession& m_session;
    std::unique_ptr<Ui::InstallDialog> m_ui;
    QTimer m_timer;
    bool m_started = false;
};

} // namespace vb
