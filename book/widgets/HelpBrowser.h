#pragma once
// The page view of the help window. Tab and Shift+Tab move from link to
// link inside the page before they leave it, as Qt's text browser does; this
// one tells when they have reached a link, which Qt's does not.

#include <QTextBrowser>

namespace vb {

class HelpBrowser : public QTextBrowser {
    Q_OBJECT
public:
    explicit HelpBrowser(QWidget* parent = nullptr);

Q_SIGNALS:
    // The selection is on a link now.
    void linkReached();

protected:
    bool focusNextPrevChild(bool next) override;
};

} // namespace vb
