#include "controls/ScreenReader.h"

#include <QLabel>

namespace vb {

namespace {

constexpr const char* kLiveProperty = "vbLive";
constexpr const char* kAnnouncingProperty = "vbAnnouncing";

} // namespace

void ScreenReader::changed(QObject* control, QAccessible::Event what) {
    QAccessibleEvent e(control, what);
    QAccessible::updateAccessibility(&e);
}

void ScreenReader::refocus(QWidget* control) {
    if (!control || !control->hasFocus() || !QAccessible::isActive())
        return;
    // Qt's bridge names the object, not its new name, when a name changes,
    // and a reader hears nothing; a focus event for the object it already
    // has as its focus it drops. A fresh interface is a new object on the
    // bus.
    if (QAccessibleInterface* i = QAccessible::queryAccessibleInterface(control))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(i));
    changed(control, QAccessible::Focus);
}

void ScreenReader::setLive(QLabel* status) {
    status->setProperty(kLiveProperty, true);
    // An interface made while the label was built reads it as plain text.
    if (QAccessibleInterface* i = QAccessible::queryAccessibleInterface(status);
        i && i->role() != QAccessible::Notification)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(i));
}

void ScreenReader::announce(QLabel* status) {
    if (!isLive(status) || status->text().isEmpty())
        return;
    status->setProperty(kAnnouncingProperty, true);
    changed(status, QAccessible::ObjectShow);
    status->setProperty(kAnnouncingProperty, false);
}

bool ScreenReader::isLive(const QObject* control) {
    return control && control->property(kLiveProperty).toBool();
}

bool ScreenReader::isAnnouncing(const QObject* control) {
    return control && control->property(kAnnouncingProperty).toBool();
}

} // namespace vb
