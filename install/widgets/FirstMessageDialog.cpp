/*
 * Ends exec() with the id of the button pressed; Esc and closing arrive through reject() and give
 * kExit, not QDialog's own 0.
 */
#include "install/widgets/FirstMessageDialog.h"

#include "install/widgets/CyanLook.h"
#include "ui_FirstMessageDialog.h"

namespace vb {

FirstMessageDialog::FirstMessageDialog(QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::FirstMessageDialog>()) {
    m_ui->setupUi(this);
    applyCyanLook(this);
    connect(m_ui->firstTimeButton, &QPushButton::clicked, this, [this] { done(kFirstTime); });
    connect(m_ui->upgradeButton, &QPushButton::clicked, this, [this] { done(kUpgrade); });
    connect(m_ui->exitButton, &QPushButton::clicked, this, [this] { done(kExit); });
    m_ui->firstTimeButton->setFocus();
}

// Defined here, where the Ui class that unique_ptr deletes is complete.
FirstMessageDialog::~FirstMessageDialog() = default;

} // namespace vb
