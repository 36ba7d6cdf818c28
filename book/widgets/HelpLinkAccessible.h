#pragma once
// The link of a help page that Tab has reached, as a screen reader reads
// it: a link named by its text that a reader can follow, a child of the
// help window.
// Qt 6.4 reads a text browser as one text and tells a reader nothing when
// Tab moves from link to link; the help window makes one of these for each
// link the keyboard reaches and gives it the reader's focus.

#include <QAccessibleInterface>
#include <QPointer>
#include <QUrl>

class QTextBrowser;

namespace vb {

class HelpLinkAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    HelpLinkAccessible(QWidget* window, QTextBrowser* browser, const QString& text,
                       const QUrl& target);

    bool isValid() const override { return m_window && m_browser; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::Link; }
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType t) override;

    // QAccessibleActionInterface: following the link.
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString& actionName) const override;

private:
    QPointer<QWidget> m_window;
    QPointer<QTextBrowser> m_browser;
    QString m_text;
    QUrl m_target;
};

} // namespace vb
