/*
 * Paints a window cyan through its palette and registers the installer's compiled-in resources.
 */
#include "install/widgets/CyanLook.h"

#include <QLineEdit>
#include <QPalette>
#include <QWidget>

// Q_INIT_RESOURCE must be used outside any namespace, so the vb function calls through this one.
static void initResourcesOutsideNamespace() {
    Q_INIT_RESOURCE(install);
}

namespace vb {

void initInstallResources() {
    initResourcesOutsideNamespace();
}

void applyCyanLook(QWidget* window) {
    QPalette p = window->palette();
    p.setColor(QPalette::Window, QColor(0, 255, 255));
    p.setColor(QPalette::WindowText, Qt::black);
    window->setPalette(p);
    window->setAutoFillBackground(true);
    // Finds only edits that exist already, so call this after setupUi().
    for (QLineEdit* edit : window->findChildren<QLineEdit*>()) {
        QPalette e = edit->palette();
        e.setColor(QPalette::Base, Qt::white);
        e.setColor(QPalette::Text, Qt::black);
        edit->setPalette(e);
    }
}

} // namespace vb
