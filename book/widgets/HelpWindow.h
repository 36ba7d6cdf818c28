#pragma once
// The program's help: its HTML pages, shown in a window of their own that
// opens at the contents page.

#include <QUrl>
#include <QWidget>

class QTextBrowser;

namespace vb {

class HelpWindow : public QWidget {
    Q_OBJECT
public:
    static const QUrl& contentsUrl();

    explicit HelpWindow(QWidget* owner = nullptr);

    // Shows the contents page and brings the window up.
    void showContents();
    QTextBrowser* browser() const { return m_browser; }

private:
    QTextBrowser* m_browser;
};

} // namespace vb
