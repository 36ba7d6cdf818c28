/*
 * Presents one link of a help page to assistive technology as an object with a name, a target, a
 * place on screen and a press action. It has no QObject of its own; it leans on the window as
 * parent and on the browser for position, focus and navigation. Both are held by QPointer, so the
 * methods can test whether either has been destroyed.
 */
#include "book/widgets/HelpLinkAccessible.h"

#include <QTextBrowser>

namespace vb {

HelpLinkAccessible::HelpLinkAccessible(QWidget* window, QTextBrowser* browser, const QString& text,
                                       const QUrl& target)
    : m_window(window), m_browser(browser), m_text(text), m_target(target) {}

QWindow* HelpLinkAccessible::window() const {
    QAccessibleInterface* p = parent();
    return p ? p->window() : nullptr;
}

QAccessibleInterface* HelpLinkAccessible::parent() const {
    return m_window ? QAccessible::queryAccessibleInterface(m_window.data()) : nullptr;
}

QString HelpLinkAccessible::text(QAccessible::Text t) const {
    switch (t) {
    case QAccessible::Name:
        return m_text;
    case QAccessible::Value:
        return m_target.toString();
    default:
        return {};
    }
}

QRect HelpLinkAccessible::rect() const {
    if (!m_browser)
        return {};
    // The selection Tab made is the link.
    const QRect local = m_browser->cursorRect(m_browser->textCursor());
    // cursorRect() answers in the viewport's coordinates, not the browser's, so the viewport does
    // the mapping to the screen.
    return QRect(m_browser->viewport()->mapToGlobal(local.topLeft()), local.size());
}

QAccessible::State HelpLinkAccessible::state() const {
    QAccessible::State s;
    if (!m_browser) {
        // A client may still hold this object after the browser is gone; it is then told that the
        // link is invalid.
        s.invalid = true;
        return s;
    }
    s.focusable = true;
    s.linked = true;
    s.focused = m_browser->hasFocus();
    return s;
}

void* HelpLinkAccessible::interface_cast(QAccessible::InterfaceType t) {
    // The cast to the exact base matters: with two base classes, a void pointer made from plain
    // this would point at the wrong one.
    return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                             : nullptr;
}

QStringList HelpLinkAccessible::actionNames() const {
    return {pressAction()};
}

void HelpLinkAccessible::doAction(const QString& actionName) {
    // Setting the source makes the browser emit sourceChanged, as a followed link does.
    if (actionName == pressAction() && m_browser)
        m_browser->setSource(m_target);
}

QStringList HelpLinkAccessible::keyBindingsForAction(const QString& actionName) const {
    return actionName == pressAction() ? QStringList{QStringLiteral("Return")} : QStringList{};
}

} // namespace vb
