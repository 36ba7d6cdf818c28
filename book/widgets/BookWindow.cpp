#include "book/widgets/BookWindow.h"

#include "book/BookDialog.h"
#include "book/widgets/TocPage.h"
#include "controls/Artwork.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QPointer>
#include <QShortcut>

namespace vb {

BookWindow::BookWindow(AppState& state, HelpService& help, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("BookWindow"));
    setWindowTitle(QString::fromLatin1(kTitle));
    setWindowIcon(Artwork::programIcon());

    m_page = new TocPage(state, help, this);
    m_page->makeBook();
    // The frame is as large as its page and cannot be resized or maximised.
    m_page->move(0, 0);
    setFixedSize(m_page->size());
    move(0, 0);
    m_page->setUpWindow();

    // The accelerators page the book from anywhere in the frame.
    const struct {
        QKeySequence key;
        int command;
    } keys[] = {
        {QKeySequence(Qt::Key_PageUp), BookDialog::kPgUp},
        {QKeySequence(Qt::Key_PageDown), BookDialog::kPgDn},
        {QKeySequence(Qt::CTRL | Qt::Key_PageUp), BookDialog::kFirst},
        {QKeySequence(Qt::CTRL | Qt::Key_PageDown), BookDialog::kLast},
    };
    for (const auto& k : keys) {
        auto* s = new QShortcut(k.key, this);
        s->setContext(Qt::WindowShortcut);
        const int command = k.command;
        connect(s, &QShortcut::activated, this, [this, command] {
            if (m_page->isEnabled())
                m_page->command(command);
        });
    }
}

BookWindow::~BookWindow() = default;

void BookWindow::closeEvent(QCloseEvent* e) {
    if (m_saved) {
        e->accept();
        return;
    }
    m_closing = true;
    if (!m_page->closeDetailFirst()) {
        // The detail page kept its record open: so does the program.
        m_closing = false;
        e->ignore();
        return;
    }
    m_saved = true;
    m_page->saveAtExit();
    e->accept();
    Q_EMIT finished();
}

bool BookWindow::closeForSession() {
    if (m_saved)
        return true;
    // Dialogs still open are dismissed as by Cancel; the detail page closes
    // through its own checks on the way out.
    // Dismissing one dialog may destroy other windows (a help popup takes its
    // shadows with it), so the list is held through guarded pointers.
    QList<QPointer<QDialog>> dialogs;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* d = qobject_cast<QDialog*>(w))
            dialogs.append(d);
    }
    for (const QPointer<QDialog>& d : dialogs) {
        if (d && d->isVisible() && !d->property("closesWithFrame").toBool())
            d->reject();
    }
    close();
    return m_saved;
}

} // namespace vb
