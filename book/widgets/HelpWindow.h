#pragma once
// The program's help: its HTML pages, shown in a window of their own that
// opens at the contents page. Tab walks the links of a page and Enter
// follows one, also with a screen reader, which hears each link and each
// page it opens; Esc closes the window.

#include <QAccessible>
#include <QUrl>
#include <QWidget>

class QTextBrowser;

namespace vb {

class HelpBrowser;

class HelpWindow : public QWidget {
    Q_OBJECT
public:
    static const QUrl& contentsUrl();

    explicit HelpWindow(QWidget* owner = nullptr);
    ~HelpWindow() override;

    // Shows the contents page and brings the window up.
    void showContents();
    QTextBrowser* browser() const;
    // The link Tab reached last, as a screen reader has it; 0 for none.
    QAccessible::Id linkInterface() const { return m_link; }

private:
    // Tab has put the browser's selection on a link: the reader's focus
    // goes to it.
    void linkReached();
    void pageShown();
    void dropLink();

    HelpBrowser* m_browser;
    QAccessible::Id m_link = 0;
};

} // namespace vb
