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
    // The frame goes only once everything is saved (finish()).
    e->setAccepted(m_saved);
    if (m_saved || m_ending)
        return;
    m_closing = true;
    if (!m_page->closeDetailFirst()) {
        // The detail page kept its record open: so does the program.
        m_closing = false;
        return;
    }
    requestEnd();
}

void BookWindow::endForSession() {
    if (m_ending || m_saved)
        return;
    m_closing = true;
    m_sessionEnding = true;
    // First, so that a question a dialog asks on its way out (its file could
    // not be written) returns at once instead of waiting for an answer.
    requestEnd();
    // Dismissing one dialog may destroy other windows (a help popup takes its
    // shadows with it), so the list is held through guarded pointers.
    QList<QPointer<QDialog>> dialogs;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* d = qobject_cast<QDialog*>(w))
            dialogs.append(d);
    }
    for (const QPointer<QDialog>& d : dialogs) {
        if (d && d->isVisible())
            d->reject();
    }
}

void BookWindow::requestEnd() {
    // The request may come from deep inside nested loops: a message box over
    // a dialog over the detail page. Saving there would close the book under
    // the code those loops return into. So every loop is told to return
    // instead, innermost first, each taking its way out; a loop started on
    // the way returns at once. Only then, back in run(), is the book saved.
    m_ending = true;
    QCoreApplication::exit(0);
}

int BookWindow::run() {
    const int status = QCoreApplication::exec();
    finish();
    return status;
}

void BookWindow::finish() {
    if (m_saved)
        return;
    m_closing = true;
    m_ending = true;
    m_saved = true;
    m_page->saveAtExit(m_sessionEnding);
    hide();
}

} // namespace vb
