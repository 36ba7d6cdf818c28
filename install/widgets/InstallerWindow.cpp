/*
 * Turns OK into installRequested() without closing the window, and Cancel into reject(). The
 * resources are registered before setupUi(), so that the form can find compiled-in artwork as it
 * is built.
 */
#include "install/widgets/InstallerWindow.h"

#include "install/widgets/CyanLook.h"
#include "ui_InstallerWindow.h"

namespace vb {

InstallerWindow::InstallerWindow(QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::InstallerWindow>()) {
    initInstallResources();
    m_ui->setupUi(this);
    applyCyanLook(this);
    connect(m_ui->okButton, &QPushButton::clicked, this, &InstallerWindow::installRequested);
    connect(m_ui->cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    m_ui->okButton->setFocus();
}

InstallerWindow::~InstallerWindow() = default;

} // namespace vb
