/*
 * Shows the help pages in a text browser under a row of three buttons. The constructor only builds
 * the window and loads no page; showContents() loads the contents page, both for a caller opening
 * the help and for the Contents button. Back is driven by the browser's own history.
 */
#include "book/widgets/HelpWindow.h"

#include "book/widgets/Artwork.h"
#include "book/widgets/Resources.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace vb {

const QUrl& HelpWindow::contentsUrl() {
    static const QUrl url(QStringLiteral("qrc:/help/index.html"));
    return url;
}

HelpWindow::HelpWindow(QWidget* owner) : QWidget(owner, Qt::Window) {
    // Must come before a page is loaded, since qrc: addresses and the :/help search path find only
    // registered resources.
    initResources();
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QStringLiteral("Vellumark Book Help"));
    setWindowIcon(Artwork::programIcon());
    m_browser = new QTextBrowser(this);
    m_browser->setOpenExternalLinks(true);
    m_browser->setSearchPaths({QStringLiteral(":/help")});

    auto* contents = new QPushButton(QStringLiteral("&Contents"), this);
    auto* back = new QPushButton(QStringLiteral("&Back"), this);
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    connect(contents, &QPushButton::clicked, this, &HelpWindow::showContents);
    connect(back, &QPushButton::clicked, m_browser, &QTextBrowser::backward);
    connect(m_browser, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    // The browser reports only changes of its history, so the starting state is set by hand.
    back->setEnabled(false);

    auto* row = new QHBoxLayout;
    row->addWidget(contents);
    row->addWidget(back);
    row->addStretch();
    row->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(m_browser);
    resize(620, 520);
}

void HelpWindow::showContents() {
    m_browser->setSource(contentsUrl());
    show();
    raise();
    activateWindow();
}

} // namespace vb
