/*
 * Shows the help pages in a browser under a row of buttons, and keeps a screen reader in step with
 * the keyboard. When the browser says that Tab has reached a link, an accessible object for that
 * link is registered and given the reader's focus. A change of page drops that object and sends
 * the reader back to the page. At most one link object is held at a time, under the id in m_link.
 */
#include "book/widgets/HelpWindow.h"

#include "book/widgets/HelpBrowser.h"
#include "book/widgets/HelpLinkAccessible.h"
#include "controls/Artwork.h"
#include "controls/Resources.h"
#include "controls/ScreenReader.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QShortcut>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace vb {

const QUrl& HelpWindow::contentsUrl() {
    static const QUrl url(QStringLiteral("qrc:/help/index.html"));
    return url;
}

HelpWindow::HelpWindow(QWidget* owner) : QWidget(owner, Qt::Window) {
    initResources();
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QStringLiteral("Vellumark Book Help"));
    setWindowIcon(Artwork::programIcon());
    m_browser = new HelpBrowser(this);
    m_browser->setOpenExternalLinks(true);
    m_browser->setSearchPaths({QStringLiteral(":/help")});

    auto* contents = new QPushButton(QStringLiteral("&Contents"), this);
    auto* back = new QPushButton(QStringLiteral("&Back"), this);
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    connect(contents, &QPushButton::clicked, this, &HelpWindow::showContents);
    connect(back, &QPushButton::clicked, m_browser, &QTextBrowser::backward);
    connect(m_browser, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    // backwardAvailable comes with later navigation, so the button's first state is set by hand.
    back->setEnabled(false);
    connect(m_browser, &HelpBrowser::linkReached, this, &HelpWindow::linkReached);
    connect(m_browser, &QTextBrowser::sourceChanged, this, &HelpWindow::pageShown);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);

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

QTextBrowser* HelpWindow::browser() const {
    return m_browser;
}

HelpWindow::~HelpWindow() {
    // The browser is a child and is destroyed later, by the QWidget base, so the link goes while
    // its browser still lives.
    dropLink();
}

void HelpWindow::dropLink() {
    if (m_link)
        QAccessible::deleteAccessibleInterface(m_link);
    // Zero stands for no link, which makes a second call harmless.
    m_link = 0;
}

void HelpWindow::linkReached() {
    const QTextCursor cursor = m_browser->textCursor();
    const QString href = cursor.charFormat().anchorHref();
    // Without an active accessibility client no object is made.
    if (!cursor.hasSelection() || href.isEmpty() || !m_browser->hasFocus() ||
        !QAccessible::isActive())
        return;
    dropLink();
    auto* link = new HelpLinkAccessible(this, m_browser, cursor.selectedText(),
                                        m_browser->source().resolved(QUrl(href)));
    // Registration hands the object to Qt's accessibility cache, which deletes it in dropLink();
    // it must not be deleted directly.
    m_link = QAccessible::registerAccessibleInterface(link);
    // The link has no QObject, so the event is built from the interface itself.
    QAccessibleEvent e(link, QAccessible::Focus);
    QAccessible::updateAccessibility(&e);
}

void HelpWindow::pageShown() {
    // The old link belongs to the page just left, so it goes before the reader's focus moves.
    dropLink();
    // The browser shows another page: a reader hears it from its top.
    ScreenReader::refocus(m_browser);
}

void HelpWindow::showContents() {
    m_browser->setSource(contentsUrl());
    show();
    raise();
    activateWindow();
}

} // namespace vb
